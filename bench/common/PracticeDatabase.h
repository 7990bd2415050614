#pragma once
// The benches' practices, all made by one builder: the program's own two
// databases, made by its loader from the seed scripts beside the executable
// and then filled by prepared inserts in one transaction per file.
//   - patients: patients with common Danish names (a few beyond ASCII, a few
//     with a prefix), birth date and sequence id unique together; each has
//     a number of examinations by the practice's doctors, the chosen base
//     values and the chosen examination values with their goals, in the
//     store units;
//   - application: the seed, plus (as chosen) drug links (ItemLink) on every
//     tenth examination, picked from the seed's catalogue, and model rows in
//     the variant tables the calculation module switches.
// Each practice is kept in the temporary folder under its name and a key
// made of the scripts' content, the generator's version and the options: a
// rerun reuses it, a change makes it anew (and removes the stale files of
// that name).

#include <QList>
#include <QString>

inline constexpr int PracticePatients = 100000;

// The one patient name no generated name comes near, carried only by the
// last RarePatients of a practice; and a name many patients carry.
inline const QString RareLastName = QStringLiteral("Wichmann-Thorsen");
inline const QString CommonLastName = QStringLiteral("Hansen");

struct TPracticeOptions {
    // Names the cached files: practices of other options need other names,
    // or each would remove the other's files as stale.
    QString Name = QStringLiteral("practice");
    int Patients = PracticePatients;
    // Examinations per patient, drawn evenly from the range.
    int FewestExaminations = 1;
    int MostExaminations = 4;
    // The base factors (Base rows of every patient), from 5 sex, 6 family
    // history, 7 diabetes, 8 height, 9 previous heart disease; and the
    // examination factors (Exam rows of every examination), from 1 blood
    // pressure, 2 cholesterol, 3 smoking, 4 weight, 19 HDL, 33 BMI.
    QList<int> BaseRisks = {5, 6, 7, 8, 9};
    QList<int> ExamRisks = {1, 2, 3, 4, 19, 33};
    // How many of the last patients carry RareLastName.
    int RarePatients = 0;
    bool DrugLinks = true;
    // Coefficient and baseline rows of the ExamRisks in Values_P/_D and
    // Baseline_P/_D.
    bool ModelVariants = false;
};

struct TPracticeDatabase {
    QString PatientFile;
    QString ApplicationFile;
    // How long making them took; 0 when the cached files were reused.
    double BuildMs = 0;
};

// The cached files, made when missing. Exception when they cannot be made.
TPracticeDatabase PracticeDatabase(const TPracticeOptions& options = {});

// Copies the cached files to the given names (the originals stay as
// generated, whatever a run writes), private and writable.
void CopyPracticeDatabase(const TPracticeDatabase& practice, const QString& patientFile,
                          const QString& applicationFile);

// A run's own copy of the practice, folder/patients.db and
// folder/TavloCalc.db, behind the program's patient alias and the given
// application alias, so a mediator connects to it.
void UsePracticeCopy(const TPracticeDatabase& practice, const QString& folder, const QString& applicationAlias);
