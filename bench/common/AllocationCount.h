#pragma once
// Heap allocations of the process so far. A bench that asks for them links
// the counting in: Qt allocates its texts with malloc, not operator new, so
// the count is taken at malloc (which operator new uses too), whose
// definitions here take the place of the C library's for every library of
// the process.
long long AllocationCount();
