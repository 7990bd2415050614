/*
 * Builds the patient export and import dialogs on top of the standard exchange forms. On the
 * export form, five Source choices each resolve to a list of patient ids, taken from the data
 * module, the open query or the journal's current patient. That list goes to a TPatientExport run
 * and shapes the proposed file name. The import form only creates its run and forwards the
 * module's new-patient hook to its own. Two functions open the dialogs from the work window. The
 * export one selects a source before exec, so the buttons, the total and the file name are filled
 * on opening.
 */
#include "PatientExchangeFM.h"

#include "BuildMediatorDM.h"
#include "BvDBGrid.h"
#include "BvDictionary.h"
#include "BvUtils.h"
#include "DBTables.h"
#include "DataSet.h"
#include "TvWorkFM.h"
#include "TvWorkJournalDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- export

TPatientExportForm::TPatientExportForm(QWidget* owner, TDataSet* journalPatient, TBvDBGrid* grid, TQuery* query)
    : TStandardExportForm(owner), FJournalPatient(journalPatient), FGrid(grid), FQuery(query) {
    setObjectName(QStringLiteral("PatientExportForm"));
    setWindowTitle(QStringLiteral("Patient export"));
    OkButton->setToolTip(QStringLiteral("Serves out data to the current path"));
    CancelButton->setToolTip(QStringLiteral("Close without exporting"));
    // One format: the remembered one or the first; nothing to choose.
    FormatLabel->hide();
    FormatComboBox->hide();
    DescriptionLabel->hide();
    // The run shares the form's data module, so the ids PatientsOf finds are the ones the run
    // exports from the same databases.
    FRun = std::make_unique<TPatientExport>(FModule.get());

    auto* volume = new QVBoxLayout(VolumeSheet);
    auto* source = new QGroupBox(QStringLiteral("Source"), VolumeSheet);
    source->setObjectName(QStringLiteral("SourceGroup"));
    auto* sourceLayout = new QVBoxLayout(source);
    // Every source button calls CheckClick on click, so a change of source at once updates the
    // run's ids, the total and the proposed file name.
    auto choice = [&](const char* name, const QString& text) {
        auto* button = new QRadioButton(text, source);
        button->setObjectName(QString::fromLatin1(name));
        sourceLayout->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this] { CheckClick(); });
        return button;
    };
    AllPatientsCheckBox = choice("AllPatientsCheckBox", QStringLiteral("All patients"));
    AllMarkedPatientsCheckBox = choice("AllMarkedPatientsCheckBox", QStringLiteral("All marked patients"));
    AllPatientsFromQueryCheckBox = choice("AllPatientsFromQueryCheckBox", QStringLiteral("All patients from query"));
    AllSelectedPatientsFromQueryCheckBox = choice("AllSelectedPatientsFromQueryCheckBox", QStringLiteral("All selected patients from query"));
    CurrentPatientCheck = choice("CurrentPatientCheck", QStringLiteral("Current patient"));
    auto* total = new QHBoxLayout;
    auto* totalLabel = new QLabel(QStringLiteral("Total patients to export:"), VolumeSheet);
    totalLabel->setObjectName(QStringLiteral("TotalLabel"));
    ExportIndicatorLabel = new QLabel(QStringLiteral("0"), VolumeSheet);
    ExportIndicatorLabel->setObjectName(QStringLiteral("ExportIndicatorLabel"));
    total->addWidget(totalLabel);
    total->addWidget(ExportIndicatorLabel, 1);
    // The box starts checked and hidden. Execute reads it whatever its visibility, so ClearMarks
    // is true unless the box is shown and unchecked.
    RemoveMarkCheck = new QCheckBox(QStringLiteral("Remove export mark when done"), VolumeSheet);
    RemoveMarkCheck->setObjectName(QStringLiteral("RemoveMarkCheck"));
    RemoveMarkCheck->setChecked(true);
    RemoveMarkCheck->hide();
    // The cipher keeps a file from being read by chance, not from being read.
    SecurityLabel = new QLabel(QStringLiteral("The file is enciphered only against casual reading: anyone who has the program can read it. "
                                              "Send it through the health network's secure mail, never by ordinary e-mail."),
                               VolumeSheet);
    SecurityLabel->setObjectName(QStringLiteral("SecurityLabel"));
    SecurityLabel->setWordWrap(true);
    volume->addWidget(source);
    volume->addLayout(total);
    volume->addWidget(SecurityLabel);
    volume->addStretch();
}

void TPatientExportForm::InitNames() {
    Category = QStringLiteral("PATIENT");
    Section = QStringLiteral("ExportPatient");
}

QRadioButton* TPatientExportForm::ButtonOf(int choice) const {
    switch (choice) {
    case AllPatients: return AllPatientsCheckBox;
    case AllMarkedPatients: return AllMarkedPatientsCheckBox;
    case AllPatientsFromQuery: return AllPatientsFromQueryCheckBox;
    case AllSelectedPatientsFromQuery: return AllSelectedPatientsFromQueryCheckBox;
    default: return CurrentPatientCheck;
    }
}

// An empty list is what disables a choice in SelectChoice and refuses the file in CheckFile.
QList<int> TPatientExportForm::PatientsOf(int choice) {
    QList<int> ids;
    switch (choice) {
    case AllPatients: return FModule->AllPatientIds();
    case AllMarkedPatients: return FModule->MarkedPatientIds();
    case AllPatientsFromQuery:
    case AllSelectedPatientsFromQuery: {
        if (!FQuery || !FQuery->Active())
            return ids;
        QList<int> rows;
        if (choice == AllPatientsFromQuery) {
            for (int i = 0; i < FQuery->RecordCount(); ++i)
                rows << i;
        } else if (FGrid && FGrid->selectionModel()) {
            for (const QModelIndex& index : FGrid->selectionModel()->selectedRows())
                rows << index.row();
        }
        // Without a Patient ID field the query choices yield nothing, even when rows are selected.
        TField* id = FQuery->FindField(QStringLiteral("Patient ID"));
        if (!id)
            return ids;
        // Rows are visited in list order, and a patient is added only at its first row, so the
        // order is that of first appearance. For example, rows with ids 7, 7, 9 give [7, 9].
        // Indexes outside the record count are passed over.
        for (const int row : rows)
            if (row >= 0 && row < FQuery->RecordCount())
                FQuery->WithRecord(row, [&] {
                    if (!ids.contains(id->AsInteger()))
                        ids << id->AsInteger();
                });
        return ids;
    }
    // Covers CurrentPatient and any other value. Only a positive id counts, so a closed, empty or
    // at-end journal dataset yields no patient.
    default:
        if (FJournalPatient && FJournalPatient->Active() && !FJournalPatient->Eof() && FJournalPatient->RecordCount() > 0) {
            const int id = FJournalPatient->FieldByName(QStringLiteral("Patient id"))->AsInteger();
            if (id > 0)
                ids << id;
        }
        return ids;
    }
}

// Each call runs PatientsOf for all five choices, queries included. A choice with no patients is
// disabled. If the requested one is disabled, the first enabled choice in enum order replaces it.
// For example, CurrentPatient with no journal patient falls to AllPatients when the database has
// any. With every choice disabled, the requested one is still checked.
void TPatientExportForm::SelectChoice(int choice) {
    for (int c = AllPatients; c <= CurrentPatient; ++c)
        ButtonOf(c)->setEnabled(!PatientsOf(c).isEmpty());
    if (!ButtonOf(choice)->isEnabled())
        for (int c = AllPatients; c <= CurrentPatient; ++c)
            if (ButtonOf(c)->isEnabled()) {
                choice = c;
                break;
            }
    FChoice = choice;
    ButtonOf(choice)->setChecked(true);
    CheckClick();
}

// A click on a source: its patients, the indicator and a proposed file name.
void TPatientExportForm::CheckClick() {
    // The checked button decides the choice. With none checked, the previous FChoice stays, and a
    // negative one gives an empty list.
    for (int c = AllPatients; c <= CurrentPatient; ++c)
        if (ButtonOf(c)->isChecked())
            FChoice = c;
    const QList<int> ids = FChoice < 0 ? QList<int>() : PatientsOf(FChoice);
    ExportRun()->PatientIds = ids;
    QString first, last;
    TDateTime birth = 0;
    // Only a single patient that is found supplies a name for the total and initials and a birth
    // date for the proposed file name. Any other count leaves these empty and shows the number
    // instead.
    if (ids.size() == 1)
        if (const auto patient = FModule->PatientById(ids.first())) {
            first = patient->FirstName;
            last = patient->LastName;
            birth = patient->BirthDate;
            ExportIndicatorLabel->setText((first + QLatin1Char(' ') + last).trimmed());
        }
    if (ids.size() != 1)
        ExportIndicatorLabel->setText(QString::number(ids.size()));
    QString current = GetFileName();
    // With no name yet, the proposal is placed in the home directory; the trailing slash marks it
    // as a directory.
    if (current.isEmpty())
        current = QDir::homePath() + QLatin1Char('/');
    SetFileName(TPatientExport::ProposedFileName(current, int(ids.size()), first, last, birth, Date()));
    CheckChosenFile();
}

// A file name alone is not enough: there must be patients to write.
bool TPatientExportForm::CheckFile() { return TStandardExportForm::CheckFile() && FRun && !ExportRun()->PatientIds.isEmpty(); }

void TPatientExportForm::Execute() {
    // The ids are read again at the moment of the press, so rows selected in the grid since the
    // last click are included.
    ExportRun()->PatientIds = PatientsOf(FChoice);
    ExportRun()->ClearMarks = RemoveMarkCheck->isChecked();
    TStandardExportForm::Execute();
}

// ---------------------------------------------------------------- import

TPatientImportForm::TPatientImportForm(QWidget* owner) : TStandardImportForm(owner) {
    setObjectName(QStringLiteral("PatientImportForm"));
    setWindowTitle(QStringLiteral("Patient import"));
    FRun = std::make_unique<TPatientImport>(FModule.get());
    // The module's hook looks up the form's OnInsertPatient at each insert, so a handler set after
    // construction is still called.
    FModule->OnInsertPatient = [this](int patientId) {
        if (OnInsertPatient)
            OnInsertPatient(patientId);
    };
}

void TPatientImportForm::InitNames() {
    Category = QStringLiteral("PATIENT");
    Section = QStringLiteral("Import\\Patient");
}

// ---------------------------------------------------------------- the work window

void ShowPatientImportDialog(TTvWorkForm* window) {
    // The form is shown modally and TFormPtr releases it once exec returns.
    TFormPtr<TPatientImportForm> form(CreateForm<TPatientImportForm>(window));
    form->exec();
}

void ShowPatientExportDialog(TTvWorkForm* window, bool currentPatient) {
    TFormPtr<TPatientExportForm> form(CreateForm<TPatientExportForm>(
        window, window->JournalData ? static_cast<TDataSet*>(window->JournalData->Patient) : nullptr, window->QueryGrid, window->Query));
    form->SelectChoice(currentPatient ? TPatientExportForm::CurrentPatient : TPatientExportForm::AllPatients);
    form->exec();
}
