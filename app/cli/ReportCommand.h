#pragma once
// `tavlo-cli report`: the patient report of a stored patient's examination,
// made as the print dialog makes it (with the user's print choices) and
// written as PDF.

#include <QStringList>

class QIODevice;

// Runs `report --patient YYYY-MM-DD:SEQ [--examination YYYY-MM-DD]
// [--language CODE] --pdf FILE` (the arguments after "report"). Returns 0,
// or 2 with a message on `errors` for a bad option, an unknown patient or
// examination, or a report that cannot be made.
int RunReportCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors);
QString ReportCommandUsage();
