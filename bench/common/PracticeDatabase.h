#pragma once
// The benches' practice: the program's own two databases, made by its
// loader from the seed scripts beside the executable and then filled by
// prepared inserts in one transaction per file.
//   - patients: PracticePatients patients with common Danish names (a few
//     beyond ASCII, a few with a prefix), birth date and sequence id unique
//     together; each has 1 to 4 examinations (2.5 on average) by the
//     practice's doctors, the base values of every base factor and the
//     values and goals of every examination factor, in the store units;
//   - application: the seed, plus drug links (ItemLink) on every tenth
//     examination, picked from the seed's catalogue.
// Both are kept in the temporary folder under a name made of the scripts'
// content and the generator's version: a rerun reuses them, a changed
// script or generator makes them anew (and removes the stale ones).

#include <QString>

inline constexpr int PracticePatients = 100000;

// The base factors (Base rows of every patient) and the examination
// factors (Exam rows of every examination), by risk id.
inline constexpr int PracticeBaseRisks[] = {5, 6, 7, 8, 9};
inline constexpr int PracticeExamRisks[] = {1, 2, 3, 4, 19, 33};

struct TPracticeDatabase {
    QString PatientFile;
    QString ApplicationFile;
    // How long making them took; 0 when the cached files were reused.
    double BuildMs = 0;
};

// The cached files, made when missing. Exception when they cannot be made.
TPracticeDatabase PracticeDatabase();

// Copies the cached files to the given names (the originals stay as
// generated, whatever a run writes), private and writable.
void CopyPracticeDatabase(const TPracticeDatabase& practice, const QString& patientFile,
                          const QString& applicationFile);
