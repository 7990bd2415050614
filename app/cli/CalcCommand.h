#pragma once
// Batch scoring behind `tavlo-cli calc`: every row of a CSV file goes
// through the journal and the calculation of the work window, on a patient
// database of its own in a temporary folder, so the figures are those the
// window would show for the same values.

#include <QStringList>
#include <functional>

class QIODevice;

// Runs `calc [--model N] [--country ID] [--years N] [--diabetes] [FILE|-]`
// (the arguments after "calc"). The rows with their results go to `output`,
// messages to `errors`. Returns the exit status: 0 every row calculated,
// 1 some row did not, 2 a bad option or unreadable input.
int RunCalcCommand(const QStringList& arguments, QIODevice& input, QIODevice& output, QIODevice& errors);

// The usage lines of the command.
QString CalcCommandUsage();

// What a scoring run calculates with.
struct TCalcSetup {
    QString ApplicationAlias; // the application database's alias; the installation's when empty
    int Model = 0;            // 0: the one the installation starts with
    int Country = 1;          // Country id
    int Years = 0;            // 0: the country's period
    bool Diabetes = false;    // every row diabetic
    bool EmptyIsAbsent = false; // an empty value is no value, not the factor's default
};

// The rows `calc` would score, given as fields under the header by next
// (false at the end), on the databases the user folders' aliases name: each
// row with its results (Examination risk, Treatment risk, NNT, Calculated,
// Error) to onRow, which returns false to stop. The number of rows not
// calculated; Exception when the run cannot be set up.
int ScoreRows(const TCalcSetup& setup, const QStringList& header, const std::function<bool(QStringList&)>& next,
              const std::function<bool(const QStringList&)>& onRow, QIODevice& errors);
