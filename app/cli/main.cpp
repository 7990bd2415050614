// The headless command: what an administrator or a model author scripts, without a window.

#include "CalcCommand.h"
#include "CheckModelCommand.h"
#include "ExprRunner.h"
#include "ImportLegacyCommand.h"
#include "PatientCommand.h"
#include "ReportCommand.h"
#include "RisksCommand.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// One row per command: its name, its usage text and how it runs. A new
// command is one row here.
struct TCliCommand {
    // Compared exactly, case included, with the first program argument. When no row matches, main
    // prints every row's usage instead.
    const char* Name;
    bool Draws; // lays out pages with fonts, so needs a (headless) GUI application
    // Called only when no command matches, once per row in table order, and each text goes on its
    // own line of standard error.
    std::function<QString()> Usage;
    // Takes the arguments after the command name and the standard streams opened as files. Its
    // return value becomes the exit status. Commands that never read input still take the
    // parameter, and their lambda ignores it.
    std::function<int(const QStringList&, QFile& input, QFile& output, QFile& errors)> Run;
};

// Built on first call as a function-local static and shared by NewCliApplication and main, so both
// see the same rows in the same order.
const std::vector<TCliCommand>& CliCommands() {
    static const std::vector<TCliCommand> commands = {
        {"expr", false, ExprCommandUsage,
         [](const QStringList& a, QFile& in, QFile& out, QFile& err) { return RunExprCommand(a, in, out, err); }},
        {"check-model", false, CheckModelCommandUsage,
         [](const QStringList& a, QFile&, QFile& out, QFile& err) { return RunCheckModelCommand(a, out, err); }},
        {"calc", false, CalcCommandUsage,
         [](const QStringList& a, QFile& in, QFile& out, QFile& err) { return RunCalcCommand(a, in, out, err); }},
        {"risks", false, RisksCommandUsage,
         [](const QStringList& a, QFile&, QFile& out, QFile& err) { return RunRisksCommand(a, out, err); }},
        {"report", true, ReportCommandUsage,
         [](const QStringList& a, QFile&, QFile& out, QFile& err) { return RunReportCommand(a, out, err); }},
        {"export-patients", false, ExportPatientsCommandUsage,
         [](const QStringList& a, QFile&, QFile& out, QFile& err) { return RunExportPatientsCommand(a, out, err); }},
        {"import-patients", false, ImportPatientsCommandUsage,
         [](const QStringList& a, QFile&, QFile& out, QFile& err) { return RunImportPatientsCommand(a, out, err); }},
        {"export-all", false, ExportAllCommandUsage,
         [](const QStringList& a, QFile&, QFile& out, QFile& err) { return RunExportAllCommand(a, out, err); }},
        {"update", false, UpdateCommandUsage,
         [](const QStringList& a, QFile&, QFile& out, QFile& err) { return RunUpdateCommand(a, out, err); }},
        {"import-legacy", false, ImportLegacyCommandUsage,
         [](const QStringList& a, QFile&, QFile& out, QFile& err) { return RunImportLegacyCommand(a, out, err); }},
    };
    return commands;
}

std::unique_ptr<QCoreApplication> NewCliApplication(int& argc, char** argv) {
    const auto& commands = CliCommands();
    // Only argv[1] is checked, before Qt has parsed any arguments. With no command given (argc 1),
    // the lighter QCoreApplication is made.
    const bool draws = argc > 1 && std::any_of(commands.begin(), commands.end(), [&](const TCliCommand& c) {
                           return c.Draws && qstrcmp(argv[1], c.Name) == 0;
                       });
    if (!draws)
        return std::make_unique<QCoreApplication>(argc, argv);
    // No window is shown: the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing commands get a full QApplication for font-based layout. Returning the base type lets
    // main handle both kinds alike.
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    // The application object must exist before QCoreApplication::arguments is read below.
    const std::unique_ptr<QCoreApplication> app = NewCliApplication(argc, argv);
    QCoreApplication::setOrganizationName("Brovik");
    QCoreApplication::setApplicationName("Tavlo");

    const QStringList arguments = QCoreApplication::arguments();
    // value(1) gives an empty string when no command is given. That matches no row, so the usage
    // listing is printed.
    const QString name = arguments.value(1);
    const auto& commands = CliCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const TCliCommand& c) { return name == QLatin1String(c.Name); });
    if (command == commands.end()) {
        for (const TCliCommand& c : commands)
            std::fprintf(stderr, "%s\n", qPrintable(c.Usage()));
        // Exit status 2 marks an unknown or missing command.
        return 2;
    }
    QFile input, output, errors;
    // These QFile objects wrap the standard streams, which are already open, rather than opening
    // named files.
    input.open(stdin, QIODevice::ReadOnly);
    // Unbuffered, so QFile keeps no write buffer of its own. The flushes after Run push out
    // anything still pending.
    output.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errors.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    // mid(2) drops the program path and the command name, so a command sees only its own
    // arguments.
    const int status = command->Run(arguments.mid(2), input, output, errors);
    output.flush();
    errors.flush();
    return status;
}
