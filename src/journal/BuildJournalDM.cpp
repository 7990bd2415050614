/*
 * Builds the journal data module: the patient, journal, base and exam tables on the patient
 * database, the item, group and risk-unit tables on the application database, their data sources,
 * master links, filters, fields and handlers. The constructor needs MediatorDataModule to exist,
 * sets orders and links, calls CreateFields before WireEvents, and opens masters before details
 * and the unit tables last, so unit conversion on the three view fields starts once their rows are
 * there. Value rows get calculated unit data from StoreUnits and the country's pick list. Journal
 * rows get their place among the patient's journals from a prepared SQL count.
 */
#include "BuildJournalDM.h"

#include "BuildMediatorDM.h"
#include "BvUtils.h"
#include "Conversions.h"
#include "Edition.h"
#include "FormatSettings.h"
#include "LocalSql.h"
#include "MorlenSettings.h"
#include "TableStore.h"
#include "TvConvertField.h"
#include "TvPickList.h"
#include "TvWorkCountryDM.h"

#include <QSqlError>
#include <cmath>

namespace {

// A bare table with only database and table name set and no fields of its own; FPatientStore reads
// the packet a copied patient starts from.
TTable* NewStore(QObject* owner, const QString& databaseName, const QString& tableName) {
    auto* table = new TTable(owner);
    table->SetDatabaseName(databaseName);
    table->SetTableName(tableName);
    return table;
}

// The unit data of a value row, in the order the view fields link them.
void AddUnitFields(TDataSet* table) {
    // Wider than the stored names: the label carries the display unit too.
    new TStringField(table, QStringLiteral("Locale name"), 50, TFieldKind::fkCalculated);
    new TStringField(table, QStringLiteral("StoreCategory"), 30, TFieldKind::fkCalculated);
    new TStringField(table, QStringLiteral("StoreUnit"), 15, TFieldKind::fkCalculated);
    new TStringField(table, QStringLiteral("DisplayUnit"), 15, TFieldKind::fkCalculated);
    new TIntegerField(table, QStringLiteral("DisplayDecimals"), TFieldKind::fkCalculated);
    new TSmallintField(table, QStringLiteral("RiskType"), TFieldKind::fkCalculated);
    // A lookup, not a calculation: the row's Risk id is the key into the lookup data's own Risk
    // id, whose Enabled value is shown.
    auto* enabled = new TBooleanField(table, QStringLiteral("Enabled"), TFieldKind::fkLookup);
    enabled->KeyFields = QStringLiteral("Risk id");
    enabled->LookupKeyFields = QStringLiteral("Risk id");
    enabled->LookupResultField = QStringLiteral("Enabled");
}

// The field keeps the stored column name (Examination or Treatment), and the component name tells
// Base's and Exam's Examination fields apart.
TTvRiskField* NewViewField(TDataSet* table, const QString& componentName, const QString& fieldName) {
    auto* field = new TTvRiskField(table, fieldName);
    field->SetName(componentName);
    return field;
}

// AddUnitFields must already have run on the same table, since the calculated unit fields are
// found by name; the converter comes from MediatorDataModule, which the constructor checks first.
void LinkUnitFields(TTvRiskField* field) {
    TDataSet* table = field->DataSet();
    field->SetDisplayDecimalsField(table->FieldByName(QStringLiteral("DisplayDecimals")));
    field->SetDisplayUnitField(table->FieldByName(QStringLiteral("DisplayUnit")));
    field->SetStoreCategoryField(table->FieldByName(QStringLiteral("StoreCategory")));
    field->SetStoreUnitField(table->FieldByName(QStringLiteral("StoreUnit")));
    field->SetRiskUnitTypeField(table->FieldByName(QStringLiteral("RiskType")));
    field->SetConverter(MediatorDataModule->UnitConverter);
}

// Whole years from birth to the day: a birthday not yet reached this year
// (month * 100 + day below the birth's) counts one year less.
int YearsBetween(TDateTime birth, TDateTime day) {
    // Example: a birth on month 6 day 15 gives 615; a day on month 3 day 1 gives 301, which is
    // below 615, so the plain year difference is cut by one.
    int by, bm, bd, dy, dm, dd;
    DecodeDate(birth, by, bm, bd);
    DecodeDate(day, dy, dm, dd);
    int years = dy - by;
    if (dm * 100 + dd < bm * 100 + bd)
        --years;
    return years;
}

} // namespace

// Lets the owner react to a failed delete (DeleteFailed, wired in WireEvents), then rethrows the
// same exception so the caller still sees the failure; with no handler the exception passes
// unchanged.
void TJournalTable::InternalDelete(int index) {
    try {
        TMlTable::InternalDelete(index);
    } catch (...) {
        if (OnDeleteFailed)
            OnDeleteFailed();
        throw;
    }
}

TBuildJournalDataModule::TBuildJournalDataModule(QObject* AOwner, TJournalUse use) : TJournalDataModuleBase(AOwner) {
    // Every table takes its database name from the mediator's databases, so the mediator must
    // exist before this module.
    if (!MediatorDataModule)
        throw Exception(QStringLiteral("The mediator data module has not been created"));
    const QString application = MediatorDataModule->Database->DatabaseName();
    const QString patients = MediatorDataModule->PatientDatabase->DatabaseName();

    // Item and ItemLable both open the Item table, and Group and GroupLable open ItemGroup; the
    // filters below split the row with ID 1 from the rest.
    Patient = NewTable<TJournalTable>(this, QStringLiteral("Patient"), patients, QStringLiteral("Patient"));
    Journal = NewTable<TJournalTable>(this, QStringLiteral("Journal"), patients, QStringLiteral("Journal"));
    Base = NewTable<TMlTable>(this, QStringLiteral("Base"), patients, QStringLiteral("Base"));
    Exam = NewTable<TMlTable>(this, QStringLiteral("Exam"), patients, QStringLiteral("Exam"));
    Item = NewTable<TMlTable>(this, QStringLiteral("Item"), application, QStringLiteral("Item"));
    ItemLable = NewTable<TMlTable>(this, QStringLiteral("ItemLable"), application, QStringLiteral("Item"));
    Group = NewTable<TMlTable>(this, QStringLiteral("Group"), application, QStringLiteral("ItemGroup"));
    GroupLable = NewTable<TMlTable>(this, QStringLiteral("GroupLable"), application, QStringLiteral("ItemGroup"));
    JournalLink = NewTable<TMlTable>(this, QStringLiteral("JournalLink"), application, QStringLiteral("ItemLink"));
    // A query rather than a table: its SQL and its parameter source are set further down.
    Link = new TQuery(this);
    Link->SetName(QStringLiteral("Link"));
    Link->SetDatabaseName(application);
    StoreUnits = NewTable<TMlRiskTable>(this, QStringLiteral("StoreUnits"), application, QStringLiteral("RISKS"));
    // Looked up by Risk id for every value row read: held in that order, a
    // binary search finds the row (equal ids keep their stored order).
    StoreUnits->SetIndexFieldNames(QStringLiteral("Risk id"));
    DisplayUnits = NewTable<TMlNameTable>(this, QStringLiteral("DisplayUnits"), application, QStringLiteral("NAMES"));
    // Plain stores on the patient database beside the linked tables, used for direct reads.
    FExamStore = NewStore(this, patients, QStringLiteral("Exam"));
    FBaseStore = NewStore(this, patients, QStringLiteral("Base"));
    FPatientStore = NewStore(this, patients, QStringLiteral("Patient"));

    PatientSource = NewSource(this, QStringLiteral("PatientSource"), Patient);
    JournalSource = NewSource(this, QStringLiteral("JournalSource"), Journal);
    BaseSource = NewSource(this, QStringLiteral("BaseSource"), Base);
    ExamSource = NewSource(this, QStringLiteral("ExamSource"), Exam);
    ItemSource = NewSource(this, QStringLiteral("ItemSource"), Item);
    GroupSource = NewSource(this, QStringLiteral("GroupSource"), Group);
    JournalLinkSource = NewSource(this, QStringLiteral("JournalLinkSource"), JournalLink);
    ItemLableSource = NewSource(this, QStringLiteral("ItemLableSource"), ItemLable);
    GroupLableSource = NewSource(this, QStringLiteral("GroupLableSource"), GroupLable);
    LinkSource = NewSource(this, QStringLiteral("LinkSource"), Link);

    // Orders, links and filters.
    Journal->SetIndexFieldNames(QStringLiteral("Patient id;Date;Journal id"));
    // Journal shows only the current patient's rows, in the same Date-then-Journal-id order
    // JournalOrdinal counts in, so a row's ordinal matches its place in this list.
    Journal->SetMasterSource(PatientSource);
    Journal->SetMasterFields(QStringLiteral("Patient id"));
    Base->SetIndexFieldNames(QStringLiteral("Patient id;Risk id"));
    Base->SetMasterSource(PatientSource);
    Base->SetMasterFields(QStringLiteral("Patient id"));
    // The Diabetes edition's patients are all diabetic: their diabetes value
    // is no value to show. In the Combined edition it is the patient's own
    // and chooses the model's variant, so it is shown and typed like the
    // others; the Prevention edition shows what its model uses.
    if (Edition() == TEdition::Diabetes) {
        Base->SetFilter(QStringLiteral("[Risk id] <> 7"));
        Base->SetFiltered(true);
    }
    Exam->SetIndexFieldNames(QStringLiteral("Journal id;Risk id"));
    // Exam holds the values of the current journal, and JournalLink its item links; both follow
    // JournalSource.
    Exam->SetMasterSource(JournalSource);
    Exam->SetMasterFields(QStringLiteral("Journal id"));
    Item->SetIndexFieldNames(QStringLiteral("Name;Dose"));
    // ID 1 is kept out of Item and Group and is the only row of ItemLable and GroupLable.
    Item->SetFilter(QStringLiteral("ID > 1"));
    Item->SetFiltered(true);
    ItemLable->SetFilter(QStringLiteral("ID = 1"));
    ItemLable->SetFiltered(true);
    Group->SetIndexFieldNames(QStringLiteral("Name"));
    Group->SetFilter(QStringLiteral("ID > 1"));
    Group->SetFiltered(true);
    GroupLable->SetFilter(QStringLiteral("ID = 1"));
    GroupLable->SetFiltered(true);
    JournalLink->SetIndexFieldNames(QStringLiteral("JournalID;GroupID;ItemID"));
    JournalLink->SetMasterSource(JournalSource);
    JournalLink->SetMasterFields(QStringLiteral("Journal id"));
    DisplayUnits->SetSelectType(3);
    // Lists the items linked under journal 1 to one group, with name and dose, sorted by name and
    // dose; :ID is filled from GroupSource, so the list follows the current Group row.
    Link->SetSQL({QStringLiteral("SELECT JournalID, GroupID, ItemID, Name, Dose"), QStringLiteral("FROM ItemLink, Item"),
                  QStringLiteral("WHERE JournalID = 1 and "), QStringLiteral("  GroupID = :ID and"),
                  QStringLiteral("  ID = ItemID"), QStringLiteral("ORDER BY "), QStringLiteral("  Name, Dose")});
    Link->SetDataSource(GroupSource);

    // Counts a patient's journals up to and including one in date-then-id order; it is translated
    // once here into text plus parameter names in their order of appearance, which JournalOrdinal
    // prepares and binds on every call.
    const TTranslatedSql ordinal = TranslateLocalSql(QStringLiteral(
        "SELECT \"Journal ID\" FROM Journal WHERE \"Patient ID\" = :PatientID and (\"Date\" < :JournalDate or "
        "(\"Date\" = :JournalDate and \"Journal ID\" <= :JournalID))"));
    FOrdinalSql = ordinal.Text;
    FOrdinalParams = ordinal.ParamNames;

    // Fields come before handlers and both come before opening: the unit links and calculated
    // fields must exist when rows are first read.
    CreateFields();
    WireEvents();

    // A copy starts from the stored packet read by Patient id 0 instead of opening the patient
    // table.
    if (use == TJournalUse::Copy)
        Patient->LoadPacket(FPatientStore->ReadPacket(QStringLiteral("Patient id"), QVariant(0)));
    else
        Patient->Open();
    // Patient, the master of Journal and Base, is loaded first, and Journal before Exam and
    // JournalLink, which follow it.
    Journal->Open();
    Base->Open();
    Exam->Open();
    Group->Open();
    Link->Open();
    JournalLink->Open();
    GroupLable->Open();
    ItemLable->Open();

    // After loading: the unit tables, then conversion.
    StoreUnits->Open();
    DisplayUnits->Open();
    for (TTvRiskField* field : {BaseExaminationView, ExamExaminationView, ExamTreatmentView})
        field->SetConvertActive(true);
}

TBuildJournalDataModule::~TBuildJournalDataModule() {
    // The handlers reach into derived parts that are gone by now.
    for (TDataSet* table : OwnedDataSets(this)) {
        table->AfterScroll = nullptr;
        table->OnCalcFields = nullptr;
    }
    // Closing comes only after the handlers above have been cleared.
    for (TDataSet* table : std::initializer_list<TDataSet*>{Base, Exam, Journal, Patient, Item, Group, JournalLink,
                                                            ItemLable, GroupLable, Link, StoreUnits, DisplayUnits})
        table->Close();
}

// Defines each table's columns; the calculated and lookup fields are filled by the OnCalcFields
// handlers wired afterwards.
void TBuildJournalDataModule::CreateFields() {
    new TAutoIncField(Patient, QStringLiteral("Patient id"));
    new TStringField(Patient, QStringLiteral("Identity"), 20);
    auto* birth = new TDateTimeField(Patient, QStringLiteral("Birth date"));
    birth->SetEditMask(QStringLiteral("90/90/00;1;_"));
    auto* sequence = new TStringField(Patient, QStringLiteral("Sequence id"), 4);
    sequence->SetEditMask(QStringLiteral("0AA0;0;_"));
    new TStringField(Patient, QStringLiteral("First name"), 30);
    new TStringField(Patient, QStringLiteral("Last name"), 30);
    new TBooleanField(Patient, QStringLiteral("Export"));
    new TBooleanField(Patient, QStringLiteral("Test"));
    // Export and Test must hold a value before a patient row can be posted.
    Patient->FieldByName(QStringLiteral("Export"))->SetRequired(true);
    Patient->FieldByName(QStringLiteral("Test"))->SetRequired(true);
    // Sixty-one characters hold a 30-character first name, a space and a 30-character last name,
    // as PatientCalcFields joins them.
    new TStringField(Patient, QStringLiteral("FullName"), 61, TFieldKind::fkCalculated);
    new TFloatField(Patient, QStringLiteral("Age"), TFieldKind::fkCalculated);
    new TStringField(Patient, QStringLiteral("CalcID"), 20, TFieldKind::fkCalculated);

    new TAutoIncField(Journal, QStringLiteral("Journal id"));
    new TIntegerField(Journal, QStringLiteral("Patient id"));
    auto* date = new TDateTimeField(Journal, QStringLiteral("Date"));
    date->SetEditMask(QStringLiteral("90-90-00;1;_"));
    new TStringField(Journal, QStringLiteral("Doctor"), 50);
    new TMemoField(Journal, QStringLiteral("Memo"));
    new TIntegerField(Journal, QStringLiteral("CalcID"));
    // Holds "k/n" from JournalCalcFields; it stays empty for an unsaved row.
    new TStringField(Journal, QStringLiteral("RecordIndicator"), 20, TFieldKind::fkCalculated);

    new TIntegerField(Base, QStringLiteral("Patient id"));
    new TIntegerField(Base, QStringLiteral("Risk id"));
    BaseExaminationView = NewViewField(Base, QStringLiteral("BaseExaminationView"), QStringLiteral("Examination"));
    // Mirrors the stored Examination value unconverted, filled in ValueCalcFields.
    new TFloatField(Base, QStringLiteral("_Examination"), TFieldKind::fkCalculated);
    AddUnitFields(Base);

    new TIntegerField(Exam, QStringLiteral("Journal id"));
    new TIntegerField(Exam, QStringLiteral("Risk id"));
    ExamExaminationView = NewViewField(Exam, QStringLiteral("ExamExaminationView"), QStringLiteral("Examination"));
    ExamTreatmentView = NewViewField(Exam, QStringLiteral("ExamTreatmentView"), QStringLiteral("Treatment"));
    new TBooleanField(Exam, QStringLiteral("Transferred"));
    new TFloatField(Exam, QStringLiteral("_Examination"), TFieldKind::fkCalculated);
    new TFloatField(Exam, QStringLiteral("_Treatment"), TFieldKind::fkCalculated);
    AddUnitFields(Exam);
    // Linked only after AddUnitFields has run on both Base and Exam, because the links find the
    // unit fields by name.
    for (TTvRiskField* field : {BaseExaminationView, ExamExaminationView, ExamTreatmentView})
        LinkUnitFields(field);

    new TIntegerField(Link, QStringLiteral("JournalID"));
    new TIntegerField(Link, QStringLiteral("GroupID"));
    new TIntegerField(Link, QStringLiteral("ItemID"));
    new TStringField(Link, QStringLiteral("Name"), 25);
    new TFloatField(Link, QStringLiteral("Dose"));
    new TStringField(Link, QStringLiteral("FullName"), 40, TFieldKind::fkCalculated);

    new TAutoIncField(Item, QStringLiteral("ID"));
    new TStringField(Item, QStringLiteral("Name"), 25);
    auto* dose = new TFloatField(Item, QStringLiteral("Dose"));
    dose->SetDisplayLabel(QStringLiteral("Dose (mg)"));
    new TAutoIncField(Group, QStringLiteral("ID"));
    new TStringField(Group, QStringLiteral("Name"), 25);
}

void TBuildJournalDataModule::WireEvents() {
    // Lambdas calling the virtual handlers: after construction each call
    // reaches the product's override.
    Patient->AfterScroll = [this](TDataSet* d) { PatientScrolled(d); };
    Patient->BeforeInsert = [this](TDataSet* d) { PatientBeforeInsert(d); };
    Patient->OnNewRecord = [this](TDataSet* d) { PatientNewRecord(d); };
    Patient->BeforePost = [this](TDataSet* d) { PatientBeforePost(d); };
    Patient->AfterPost = [this](TDataSet* d) { PatientAfterPost(d); };
    Patient->AfterCancel = [this](TDataSet* d) { PatientAfterCancel(d); };
    Patient->BeforeDelete = [this](TDataSet* d) { PatientBeforeDelete(d); };
    Patient->AfterDelete = [this](TDataSet* d) { PatientAfterDelete(d); };
    Patient->OnCalcFields = [this](TDataSet* d) { PatientCalcFields(d); };
    // The cast reaches the OnDeleteFailed hook that only TJournalTable has; Patient and Journal
    // are both created as TJournalTable.
    static_cast<TJournalTable*>(Patient)->OnDeleteFailed = [this] { DeleteFailed(Patient); };
    Journal->AfterScroll = [this](TDataSet* d) { JournalScrolled(d); };
    Journal->BeforeInsert = [this](TDataSet* d) { JournalBeforeInsert(d); };
    Journal->OnNewRecord = [this](TDataSet* d) { JournalNewRecord(d); };
    Journal->AfterInsert = [this](TDataSet* d) { JournalAfterInsert(d); };
    Journal->AfterPost = [this](TDataSet* d) { JournalAfterPost(d); };
    Journal->AfterCancel = [this](TDataSet* d) { JournalAfterCancel(d); };
    Journal->BeforeDelete = [this](TDataSet* d) { JournalBeforeDelete(d); };
    Journal->AfterDelete = [this](TDataSet* d) { JournalAfterDelete(d); };
    Journal->OnCalcFields = [this](TDataSet* d) { JournalCalcFields(d); };
    static_cast<TJournalTable*>(Journal)->OnDeleteFailed = [this] { DeleteFailed(Journal); };
    // Base and Exam share the value handlers; ValueCalcFields tells them apart by whether
    // _Treatment exists.
    for (TMlTable* values : {Base, Exam}) {
        values->BeforePost = [this](TDataSet* d) { ValueBeforePost(d); };
        values->AfterPost = [this](TDataSet* d) { ValueAfterPost(d); };
        values->OnCalcFields = [this](TDataSet* d) { ValueCalcFields(d); };
    }
    Link->OnCalcFields = [this](TDataSet* d) { LinkCalcFields(d); };
    // The captions are guarded in the tables that show them too.
    for (TMlTable* items : {Item, ItemLable})
        items->BeforeDelete = [this](TDataSet* d) { ItemBeforeDelete(d); };
    for (TMlTable* groups : {Group, GroupLable})
        groups->BeforeDelete = [this](TDataSet* d) { GroupBeforeDelete(d); };
}

// The scoring age uses the journal's date, while AgeToday uses the current date; both go through
// AgeAt, so AgeOverride rules both.
int TBuildJournalDataModule::GetAge() { return AgeAt(AgeDate()); }

int TBuildJournalDataModule::AgeToday() { return AgeAt(Today()); }

int TBuildJournalDataModule::AgeAt(TDateTime date) {
    // A non-zero AgeOverride wins over the birth date; zero means no override.
    if (AgeOverride != 0)
        return AgeOverride;
    TField* birth = Patient->FieldByName(QStringLiteral("Birth date"));
    // A missing birth date or a zero date value gives -1 instead of an age.
    if (birth->IsNull() || birth->AsDateTime() == 0)
        return -1;
    return YearsBetween(birth->AsDateTime(), date);
}

TDateTime TBuildJournalDataModule::AgeDate() {
    // An examination years old is scored at the age the patient had then.
    if (Journal && Journal->Active() && (!Journal->IsEmpty() || Journal->State() == TDataSetState::dsInsert)) {
        // A journal counts when it is active and either holds rows or is inserting one, so the
        // date typed into a new journal already sets the age.
        TField* date = Journal->FieldByName(QStringLiteral("Date"));
        if (!date->IsNull() && date->AsDateTime() != 0)
            return std::floor(date->AsDateTime());
    }
    return Today();
}

bool TBuildJournalDataModule::IsTestPatient() const {
    // The Test flag makes a test patient only while the settings do not say to ignore test
    // patients.
    return Patient->FieldByName(QStringLiteral("Test"))->AsBoolean() && !Settings()->IgnoreTestPatient();
}

// AgeToday and AgeDate both take the current day from here.
TDateTime TBuildJournalDataModule::Today() const { return Date(); }

void TBuildJournalDataModule::PatientScrolled(TDataSet* dataSet) {
    if (OnPatientScroll)
        OnPatientScroll(dataSet);
}

void TBuildJournalDataModule::PatientCalcFields(TDataSet* dataSet) {
    // Age shows the age today, not at the journal's date, and it is -1 when there is no birth
    // date.
    dataSet->FieldByName(QStringLiteral("Age"))->SetAsFloat(AgeToday());
    dataSet->FieldByName(QStringLiteral("FullName"))
        ->SetAsString(dataSet->FieldByName(QStringLiteral("First name"))->AsString() + QLatin1Char(' ') +
                      dataSet->FieldByName(QStringLiteral("Last name"))->AsString());
    TField* birth = dataSet->FieldByName(QStringLiteral("Birth date"));
    // Without a birth date, CalcID becomes a dash followed by the Sequence id.
    const QString date = birth->IsNull() ? QString() : FormatDateTime(FormatSettings().ShortDateFormat, birth->AsDateTime());
    dataSet->FieldByName(QStringLiteral("CalcID"))
        ->SetAsString(date + QLatin1Char('-') + dataSet->FieldByName(QStringLiteral("Sequence id"))->AsString());
}

// Gives the 1-based position of a journal among the patient's journals ordered by date, then id.
// For journals on three different dates, the middle one counts the earlier one and itself, which
// gives 2.
int TBuildJournalDataModule::JournalOrdinal(int patientId, TDateTime date, int journalId) {
    TDatabase* db = MediatorDataModule->PatientDatabase;
    QSqlQuery& query = db->Prepared(FOrdinalSql);
    for (int i = 0; i < FOrdinalParams.size(); ++i) {
        const QString& name = FOrdinalParams[i];
        // Binding is by position. A name other than PatientID or JournalDate gets the journal id,
        // and the date is bound as its day-number double.
        query.bindValue(i, SameName(name, QStringLiteral("PatientID"))     ? QVariant(patientId)
                           : SameName(name, QStringLiteral("JournalDate")) ? QVariant(double(date))
                                                                           : QVariant(journalId));
    }
    db->CountStatement();
    if (!query.exec())
        RaiseSqlError(query.lastError(), QStringLiteral("Journal"));
    int count = 0;
    // Counts by stepping through the result rows, one for each journal id selected.
    while (query.next())
        ++count;
    // finish releases the result, so the same prepared query can run again for the next row's
    // calculation.
    query.finish();
    return count;
}

void TBuildJournalDataModule::JournalCalcFields(TDataSet* dataSet) {
    TField* id = dataSet->FieldByName(QStringLiteral("Journal id"));
    TField* indicator = dataSet->FieldByName(QStringLiteral("RecordIndicator"));
    if (id->IsNull()) {
        indicator->Clear(); // a row not stored yet has no place
        return;
    }
    const int k = JournalOrdinal(dataSet->FieldByName(QStringLiteral("Patient id"))->AsInteger(),
                                 dataSet->FieldByName(QStringLiteral("Date"))->AsDateTime(), id->AsInteger());
    // With five rows and this journal third by date, RecordIndicator reads 3/5; the second number
    // is the dataset's RecordCount.
    indicator->SetAsString(IntToStr(k) + QLatin1Char('/') + IntToStr(dataSet->RecordCount()));
}

void TBuildJournalDataModule::ValueCalcFields(TDataSet* dataSet) {
    // Without CountryData, the locale name is left unset.
    if (CountryData)
        CountryData->FillLocaleName(dataSet);
    // The stored number itself: an exact mirror needs no text round trip.
    dataSet->FieldByName(QStringLiteral("_Examination"))
        ->SetValue(dataSet->FieldByName(QStringLiteral("Examination"))->Value());
    // Only Exam has _Treatment; on Base, FindField finds none and the step is skipped.
    if (TField* treatment = dataSet->FindField(QStringLiteral("_Treatment")))
        treatment->SetValue(dataSet->FieldByName(QStringLiteral("Treatment"))->Value());
    FillUnitFields(dataSet, dataSet->FieldByName(QStringLiteral("Risk id"))->AsInteger());
}

// Store-side unit data come from StoreUnits first. The country's pick list then sets the display
// unit and overrides DisplayDecimals, so when both are present the pick list's decimals are shown.
void TBuildJournalDataModule::FillUnitFields(TDataSet* dataSet, int riskId) {
    if (StoreUnits->Active()) {
        // The Risk id order set in the constructor lets this lookup find the row for every value
        // row read.
        const QVariant row = StoreUnits->Lookup(QStringLiteral("Risk id"), riskId,
                                                QStringLiteral("Risk id;UnitCategory;UnitName;Decimals;Type"));
        // The list comes back in the order asked for. Element 0, the Risk id itself, is unused,
        // and without a matching row these four fields are not set here.
        if (row.isValid()) {
            const QVariantList values = row.toList();
            dataSet->FieldByName(QStringLiteral("StoreCategory"))->SetValue(values.value(1));
            dataSet->FieldByName(QStringLiteral("StoreUnit"))->SetValue(values.value(2));
            dataSet->FieldByName(QStringLiteral("DisplayDecimals"))->SetValue(values.value(3));
            dataSet->FieldByName(QStringLiteral("RiskType"))->SetValue(values.value(4));
        }
    }
    if (CountryData && DisplayUnits->Active()) {
        // Nothing happens without CountryData, while DisplayUnits is closed, or when the pick list
        // has no item for this risk.
        if (const TPickItem* item = CountryData->PickList()->FindByRiskId(riskId)) {
            dataSet->FieldByName(QStringLiteral("DisplayUnit"))->SetAsString(item->StoreUnit);
            dataSet->FieldByName(QStringLiteral("DisplayDecimals"))->SetAsInteger(item->Decimals);
        }
    }
}

void TBuildJournalDataModule::LinkCalcFields(TDataSet* dataSet) {
    QString text = dataSet->FieldByName(QStringLiteral("Name"))->AsString();
    const double dose = dataSet->FieldByName(QStringLiteral("Dose"))->AsFloat();
    // A dose of zero or less shows the name alone. From 1000 mg up the dose is shown in grams:
    // 1500 gives 1.5 followed by " g)", and 250 stays "250 mg)".
    if (dose > 0) {
        text += QStringLiteral(" (");
        if (dose >= 1000)
            text += FloatToStr(dose / 1000) + QStringLiteral(" g)");
        else
            text += FloatToStr(dose) + QStringLiteral(" mg)");
    }
    dataSet->FieldByName(QStringLiteral("FullName"))->SetAsString(text);
}
