#pragma once
// `tavlo-cli import-legacy`: takes over a predecessor installation's
// database without a window, as the offer at start does, for the IT of a
// practice moving many workstations.

#include <QStringList>

class QIODevice;

// Runs `import-legacy SOURCE.db [--kind SENDRA|MORLEN]` (the arguments after
// "import-legacy") into the user's patient database, in one transaction.
// The source file is only read. What was taken over goes to `output`; the
// status is 0 when all was imported, 2 with the reason on `errors` when the
// import was refused or failed (the patient database is then unchanged).
int RunImportLegacyCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors);

QString ImportLegacyCommandUsage();
