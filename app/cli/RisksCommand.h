#pragma once
// `tavlo-cli risks`: the practice's own patients scored as the work window
// scores them, one CSV row per examination, for a recall list or a check of
// the stored journals.

#include <QStringList>

class QIODevice;

// Runs `risks [--all-examinations] [--min-risk P] [--years N]` (the
// arguments after "risks") on the installation's databases in the user's
// folders (made at first start as the program makes them), which it only
// reads. Rows go to `output`, messages to `errors`. Returns 0 when every row
// was calculated, 1 when some was not, 2 for a bad option or databases that
// cannot be read.
int RunRisksCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors);

QString RisksCommandUsage();
