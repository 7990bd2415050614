#pragma once
// The patient export and import dialogs, and the work window's way to them.

#include "StdExchangeFM.h"

#include <QList>
#include <functional>

class QLabel;
class QCheckBox;
class QRadioButton;
class TBvDBGrid;
class TDataSet;
class TQuery;
class TTvWorkForm;

class TPatientExportForm : public TStandardExportForm {
    Q_OBJECT
public:
    // `journal` gives the current patient, `grid` the selected rows of the
    // query `query`; each may be missing.
    TPatientExportForm(QWidget* owner, TDataSet* journalPatient, TBvDBGrid* grid, TQuery* query);

    enum TChoice { AllPatients, AllMarkedPatients, AllPatientsFromQuery, AllSelectedPatientsFromQuery, CurrentPatient };
    QRadioButton* AllPatientsCheckBox = nullptr;
    QRadioButton* AllMarkedPatientsCheckBox = nullptr;
    QRadioButton* AllPatientsFromQueryCheckBox = nullptr;
    QRadioButton* AllSelectedPatientsFromQueryCheckBox = nullptr;
    QRadioButton* CurrentPatientCheck = nullptr;
    QLabel* ExportIndicatorLabel = nullptr;
    QLabel* SecurityLabel = nullptr;
    QCheckBox* RemoveMarkCheck = nullptr; // hidden, always set

    void SelectChoice(int choice);
    int Choice() const { return FChoice; }
    // The patients of a choice, in the order they are written.
    QList<int> PatientsOf(int choice);

    void InitNames() override;
    bool CheckFile() override;
    void Execute() override;

private:
    void CheckClick();
    QRadioButton* ButtonOf(int choice) const;
    TDataSet* FJournalPatient;
    TBvDBGrid* FGrid;
    TQuery* FQuery;
    int FChoice = -1;
};

class TPatientImportForm : public TStandardImportForm {
    Q_OBJECT
public:
    explicit TPatientImportForm(QWidget* owner);
    void InitNames() override;
    // After a new patient's row got its key, before its other fields.
    std::function<void(int patientId)> OnInsertPatient;
};

// The work window's Patient import and Patient export: post what is being
// typed, show the dialog, refresh the journal's tables.
void ShowPatientImportDialog(TTvWorkForm* window);
void ShowPatientExportDialog(TTvWorkForm* window, bool currentPatient);
