/*
 * The product's journal module, layered on the base journal's handlers. The constructor hooks the
 * examination view so a transferred value keeps a trailing " *" until the user edits it.
 * SetCalculation points the Enabled lookups of Base and Exam at the model's risks. PatientScrolled
 * and RiskPosted read the patient's stored diabetes value and pass it to SetDiabetes, which flips
 * the mediator's switch and raises OnModelSwitch. RestrictToModel builds the Base and Exam filters
 * from a risk table.
 */
#include "TvWorkJournalDM.h"

#include "BuildMediatorDM.h"
#include "Conversions.h"
#include "DBTables.h"
#include "Edition.h"
#include "TvConvertField.h"

TTvWorkJournalDataModule::TTvWorkJournalDataModule(QObject* AOwner, TJournalUse use)
    : TXTvWorkJournalDataModule(AOwner, use) {
    // Values written while an examination is being inserted or a copy is being assigned keep their
    // mark. Only a user's edit clears it.
    ExamExaminationView->OnChange = [this](TField*) {
        // A value the user changes is no longer the transferred one; the
        // treatment goal keeps the mark.
        if (!Inserting() && !Assigning())
            Exam->FieldByName(QStringLiteral("Transferred"))->SetAsBoolean(false);
    };
    ExamExaminationView->OnAlwaysGetText = [this](TField*, QString& text, bool displayText) {
        // Only on the shown text: the edited text is read back as a number.
        if (displayText && !HideTransferMark && Exam->FieldByName(QStringLiteral("Transferred"))->AsBoolean())
            text += QStringLiteral(" *");
    };
}

void TTvWorkJournalDataModule::SetCalculation(TJournalCalculation* calculation) {
    TXTvWorkJournalDataModule::SetCalculation(calculation);
    TDataSet* risks = calculation ? calculation->ModelRisks() : nullptr;
    // Each table is closed while its lookup source changes and reopened only if it was open
    // before. With no calculation, the lookups get no risk table.
    for (TDataSet* table : {static_cast<TDataSet*>(Base), static_cast<TDataSet*>(Exam)}) {
        const bool open = table->Active();
        table->Close();
        table->FieldByName(QStringLiteral("Enabled"))->SetLookupDataSet(risks);
        if (open)
            table->Open();
    }
}

void TTvWorkJournalDataModule::SetDiabetes(bool value) {
    // Does nothing outside the Combined edition, or when nobody listens for the switch.
    if (Edition() != TEdition::Combined || !OnModelSwitch)
        return;
    TMlSwitch* diabetesSwitch = MediatorDataModule->DiabetesSwitch;
    // A value equal to the switch's current one raises nothing, so moving between two diabetic
    // patients reloads no model.
    if (value == diabetesSwitch->Diabetes())
        return;
    diabetesSwitch->SetDiabetes(value);
    OnModelSwitch(this);
}

bool TTvWorkJournalDataModule::StoredDiabetes(int patientId) {
    if (patientId == 0)
        return false;
    // The read goes to the store by patient and risk 7, because the filtered Base view may hide
    // that row.
    const TDataPacket packet =
        BaseStore()->ReadPacket(QStringLiteral("Patient id;Risk id"), QVariantList{patientId, DiabetesRiskId});
    const int column = IndexOfFieldDef(packet.Defs, QStringLiteral("Examination"));
    if (packet.Rows.isEmpty() || column < 0)
        return false;
    const QVariant value = packet.Rows.first().Values.value(column);
    // Only a stored 1 counts as diabetic; a missing row, a missing column, a null or any other
    // number means not diabetic.
    return value.isValid() && !value.isNull() && value.toDouble() == 1;
}

void TTvWorkJournalDataModule::PatientScrolled(TDataSet* dataSet) {
    TXTvWorkJournalDataModule::PatientScrolled(dataSet);
    if (Assigning() || !Base->Active() || Edition() != TEdition::Combined || !OnModelSwitch)
        return;
    // No patient, or a patient still being inserted, switches to the non-diabetes model.
    const bool none = !Patient->Active() || Patient->IsEmpty() || Patient->State() == TDataSetState::dsInsert;
    SetDiabetes(!none && StoredDiabetes(Patient->FieldByName(QStringLiteral("Patient id"))->AsInteger()));
}

// The diabetes value switches the model once it is stored, not while it is
// typed: the switch reopens the model's tables and the window reloads the
// formulas, which a row still being edited must not see.
void TTvWorkJournalDataModule::RiskPosted(TDataSet* dataSet, int riskId) {
    // The switch happens before the base handler recalculates, so the risk is calculated with the
    // switched model. An empty patient table gives id 0, and so false.
    if (dataSet == Base && riskId == DiabetesRiskId && !Assigning())
        SetDiabetes(StoredDiabetes(Patient->IsEmpty() ? 0 : Patient->FieldByName(QStringLiteral("Patient id"))->AsInteger()));
    TXTvWorkJournalDataModule::RiskPosted(dataSet, riskId);
}

void TTvWorkJournalDataModule::JournalNewRecord(TDataSet* dataSet) {
    TXTvWorkJournalDataModule::JournalNewRecord(dataSet);
    if (Calculation())
        dataSet->FieldByName(QStringLiteral("CalcID"))->SetAsInteger(Calculation()->ModelId());
}

void TTvWorkJournalDataModule::FillUnitFields(TDataSet* dataSet, int riskId) {
    TXTvWorkJournalDataModule::FillUnitFields(dataSet, riskId);
    // Only rows with a store unit get their display unit appended; for example, a locale name
    // "Weight" with display unit "kg" becomes "Weight (kg)".
    if (!dataSet->FieldByName(QStringLiteral("StoreUnit"))->AsString().isEmpty()) {
        TField* name = dataSet->FieldByName(QStringLiteral("Locale name"));
        name->SetAsString(name->AsString() + QStringLiteral(" (") +
                          dataSet->FieldByName(QStringLiteral("DisplayUnit"))->AsString() + QLatin1Char(')'));
    }
}

void TTvWorkJournalDataModule::RestrictToModel(TDataSet* risks) {
    Base->SetFiltered(false);
    Base->SetFilter(QString());
    Exam->SetFiltered(false);
    Exam->SetFilter(QString());
    auto* table = qobject_cast<TMlRiskTable*>(risks);
    QStringList base, exam;
    try {
        if (table) {
            const int count = table->RecordCount();
            for (int i = 0; i < count; ++i)
                table->WithRecord(i, [&] {
                    // Each base or examination risk adds one term. Base risks 3 and 7 give the
                    // filter "[Risk id] = 3 or [Risk id] = 7".
                    const QString term = QStringLiteral("[Risk id] = ") + IntToStr(table->RiskId());
                    if (IsBaseRisk(table))
                        base << term;
                    else if (IsExamRisk(table))
                        exam << term;
                });
        }
        Base->SetFilter(base.join(QStringLiteral(" or ")));
        Exam->SetFilter(exam.join(QStringLiteral(" or ")));
        // An empty term list leaves the table unfiltered, so it shows every row. This happens also
        // when risks is null or not a risk table.
        if (!Base->Filter().isEmpty())
            Base->SetFiltered(true);
        if (!Exam->Filter().isEmpty())
            Exam->SetFiltered(true);
    } catch (...) {
        // On a failure both tables are set filtered again before the error is passed on, with
        // whatever filter text they hold by then.
        Base->SetFiltered(true);
        Exam->SetFiltered(true);
        throw;
    }
}

TJournalFactory JournalCopyFactory() {
    return [](QObject* owner) -> TJournalDataModuleBase* { return new TTvWorkJournalDataModule(owner, TJournalUse::Copy); };
}
