#pragma once
// The most resident memory the process has held so far (VmHWM), in KiB;
// -1 where the system does not tell.
long PeakMemoryKb();
