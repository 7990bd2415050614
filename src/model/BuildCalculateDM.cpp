/*
 * Builds the calculation's tables on the application database: the calculation models, their risk
 * factors and values, the risk groups with their baseline rows, and the general table. Risks and
 * Values follow the current model's CalcID as its details. Baseline follows the current group and
 * keeps only the rows of CalcID 1. The switched tables follow the mediator's diabetes switch,
 * while RisksLookup reads the same Risks table without it and feeds the lookup columns of Risks.
 * The mediator module must exist before construction; the constructor ends by opening the data
 * sets and the destructor closes them.
 */
#include "BuildCalculateDM.h"

#include "BuildMediatorDM.h"
#include "BvUtils.h"
#include "Conversions.h"
#include "MorlenTables.h"

namespace {

// A table of the application database; a switched one follows the
// diabetes switch between its variants.
template <class T>
T* NewModelTable(QObject* owner, const QString& componentName, const QString& tableName, bool switched) {
    // Every model table lives in the mediator's application database, which is why the constructor
    // checks for the mediator before any call here.
    auto* table = NewTable<T>(owner, componentName, MediatorDataModule->Database->DatabaseName(), tableName);
    // A switched table gets both the diabetes switch and the dependant flag; an unswitched one is
    // left without either.
    if (switched) {
        table->SetSwitch(MediatorDataModule->DiabetesSwitch);
        table->SetDiabetesDependant(true);
    }
    return table;
}

// The model's columns of a risk factor, and the shared definition of the
// same Risk id looked up in RisksLookup.
void AddRiskFields(TDataSet* risks, TDataSet* risksLookup) {
    // The model's own stored columns; Locale name is a calculated column of 25 characters, not
    // stored with the row.
    new TIntegerField(risks, QStringLiteral("Risk id"));
    new TBooleanField(risks, QStringLiteral("Active"));
    new TBooleanField(risks, QStringLiteral("Visible"));
    new TBooleanField(risks, QStringLiteral("Enabled"));
    new TMemoField(risks, QStringLiteral("Expression"));
    new TMemoField(risks, QStringLiteral("Adjust"));
    new TBooleanField(risks, QStringLiteral("NotUsedInCalc"));
    new TIntegerField(risks, QStringLiteral("CalcID"));
    new TStringField(risks, QStringLiteral("Locale name"), 25, TFieldKind::fkCalculated);
    // Each lookup column takes its value from the RisksLookup row whose Risk id equals this row's,
    // reading the column of the same name, so a model row shows the shared Name, Group, Min, Max
    // and the rest without storing them.
    auto lookup = [&](TField* field) {
        field->SetLookupDataSet(risksLookup);
        field->KeyFields = QStringLiteral("Risk id");
        field->LookupKeyFields = QStringLiteral("Risk id");
        field->LookupResultField = field->FieldName();
    };
    lookup(new TStringField(risks, QStringLiteral("Name"), 50, TFieldKind::fkLookup));
    lookup(new TBooleanField(risks, QStringLiteral("Obsolete"), TFieldKind::fkLookup));
    lookup(new TSmallintField(risks, QStringLiteral("Group"), TFieldKind::fkLookup));
    lookup(new TSmallintField(risks, QStringLiteral("Type"), TFieldKind::fkLookup));
    lookup(new TIntegerField(risks, QStringLiteral("Color"), TFieldKind::fkLookup));
    lookup(new TStringField(risks, QStringLiteral("Default"), 50, TFieldKind::fkLookup));
    lookup(new TSmallintField(risks, QStringLiteral("Decimals"), TFieldKind::fkLookup));
    lookup(new TStringField(risks, QStringLiteral("Dependent"), 100, TFieldKind::fkLookup));
    lookup(new TFloatField(risks, QStringLiteral("Min"), TFieldKind::fkLookup));
    lookup(new TFloatField(risks, QStringLiteral("Max"), TFieldKind::fkLookup));
}

} // namespace

TBuildCalculateDataModule::TBuildCalculateDataModule(QObject* AOwner) : TBuildDataModule(AOwner) {
    if (!MediatorDataModule)
        throw Exception(QStringLiteral("The mediator data module has not been created"));

    // Ordered by CalcID, it is the master of Risks and Values through CalcModelSource.
    CalcModel = NewModelTable<TMlTable>(this, QStringLiteral("CalcModel"), QStringLiteral("CalcModel"), false);
    CalcModel->SetIndexFieldNames(QStringLiteral("CalcID"));
    CalcModelSource = NewSource(this, QStringLiteral("CalcModelSource"), CalcModel);

    Risks = NewModelTable<TMlRiskTable>(this, QStringLiteral("Risks"), QStringLiteral("Risks"), true);
    // The same Risks table opened without the diabetes switch; it serves only as the source of the
    // lookup columns of Risks.
    RisksLookup = NewModelTable<TMlRiskTable>(this, QStringLiteral("RisksLookup"), QStringLiteral("Risks"), false);
    AddRiskFields(Risks, RisksLookup);
    // As a detail of the current model, only the rows whose CalcID equals CalcModel's current
    // CalcID show, ordered by Risk id.
    Risks->SetIndexFieldNames(QStringLiteral("CalcID;Risk id"));
    Risks->SetMasterSource(CalcModelSource);
    Risks->SetMasterFields(QStringLiteral("CalcID"));

    Values = NewModelTable<TMlValueTable>(this, QStringLiteral("Values"), QStringLiteral("Values"), true);
    Values->SetSelectType(-1);
    Values->SetFilterOptions(foCaseInsensitive);
    // Within one model, values are ordered by risk, then type, then value id.
    Values->SetIndexFieldNames(QStringLiteral("CalcID;Risk Id;Type;Value id"));
    Values->SetMasterSource(CalcModelSource);
    Values->SetMasterFields(QStringLiteral("CalcID"));

    Groups = NewModelTable<TMlTable>(this, QStringLiteral("Groups"), QStringLiteral("Group"), true);
    // Its own fields: GetGroup reads them on every calculation.
    new TIntegerField(Groups, QStringLiteral("Group"));
    new TStringField(Groups, QStringLiteral("Name"), 50);
    // GroupsSource makes the current group the master of Baseline, so moving the Groups cursor
    // changes the baseline rows that show.
    GroupsSource = NewSource(this, QStringLiteral("GroupsSource"), Groups);

    Baseline = NewModelTable<TMlBaselineTable>(this, QStringLiteral("Baseline"), QStringLiteral("Baseline"), true);
    Baseline->SetIndexFieldNames(QStringLiteral("Group;Age"));
    Baseline->SetMasterSource(GroupsSource);
    Baseline->SetMasterFields(QStringLiteral("Group"));
    // Beyond the group's range, only the baseline rows of CalcID 1 are kept, whatever model is
    // current in CalcModel.
    Baseline->SetFilter(QStringLiteral("CalcID = 1"));
    Baseline->SetFiltered(true);

    General = NewModelTable<TMlTable>(this, QStringLiteral("General"), QStringLiteral("General"), false);

    OpenDataSets(this, 0);
}

TBuildCalculateDataModule::~TBuildCalculateDataModule() { CloseDataSets(this, 0); }

int TBuildCalculateDataModule::GetGroup() const {
    // A closed Groups table reads as group 0 instead of raising.
    return Groups->Active() ? Groups->FieldByName(QStringLiteral("Group"))->AsInteger() : 0;
}

void TBuildCalculateDataModule::SetGroup(int group) {
    // Locate moves the Groups cursor, which carries Baseline to that group's rows; an unknown
    // group raises with its number in the message.
    if (!Groups->Locate(QStringLiteral("Group"), group))
        throw Exception(QStringLiteral("The following group '%1' doesn't exists").arg(IntToStr(group)));
}

void TBuildCalculateDataModule::AssignFrom(TBuildDataModule* other) {
    // Only another calculation module is copied, and only its current group; any other module
    // leaves this one as it is.
    if (auto* calculation = qobject_cast<TBuildCalculateDataModule*>(other))
        SetGroup(calculation->GetGroup());
}
