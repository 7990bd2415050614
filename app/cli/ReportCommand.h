#pragma once
// `tavlo-cli report`: the patient report of a stored patient's examination,
// made as the print dialog makes it (with the user's print choices) and
// written as PDF.

#include <QStringList>
#include <memory>

class QCoreApplication;
class QIODevice;

// Runs `report --patient YYYY-MM-DD:SEQ [--examination YYYY-MM-DD]
// [--language CODE] --pdf FILE` (the arguments after "report"). Returns 0,
// or 2 with a message on `errors` for a bad option, an unknown patient or
// examination, or a report that cannot be made.
int RunReportCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors);
QString ReportCommandUsage();

// The application object of a command: the report draws text and charts
// and needs the GUI application (on the offscreen platform when no other
// is asked for); the other commands do with the core one.
std::unique_ptr<QCoreApplication> NewCliApplication(int& argc, char** argv);
