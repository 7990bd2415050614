/*
 * Builds the country data on the application database, plus Doctors on the patient database.
 * Country is the master, and Compose, Names and Colors follow its Country id as details, each in
 * its own order. Risks holds its own columns, a Locale name computed for each row by LocaleName,
 * and Active and Visible looked up in the mediator's CalcRisks. LocaleName, ColorBand and the
 * texts read the current country. SetCountryChoice hooks CountryChanged to each scroll of Country,
 * and SelectLanguage carries an error raised in that hook back to its own caller.
 */
#include "BuildCountryDM.h"

#include "BuildMediatorDM.h"
#include "BvDictionary.h"
#include "BvUtils.h"
#include "Conversions.h"
#include "MorlenTables.h"
#include "TableStore.h"

#include <utility>

namespace {

// A detail of the chosen country, in that order.
void FollowCountry(TDataSet* table, TDataSource* countrySource, const QString& order) {
    table->SetIndexFieldNames(order);
    table->SetMasterSource(countrySource);
    table->SetMasterFields(QStringLiteral("Country id"));
}

// Persistent fields of the country's Risks: the columns the country reads,
// its Locale name and, by Risk id, Active and Visible of the current model.
void AddRiskFields(TDataSet* risks, TDataSet* calcRisks) {
    new TAutoIncField(risks, QStringLiteral("Risk id"));
    new TStringField(risks, QStringLiteral("Name"), 50);
    new TBooleanField(risks, QStringLiteral("Obsolete"));
    new TSmallintField(risks, QStringLiteral("Group"));
    new TSmallintField(risks, QStringLiteral("Type"));
    new TIntegerField(risks, QStringLiteral("Color"));
    new TStringField(risks, QStringLiteral("Default"), 50);
    new TSmallintField(risks, QStringLiteral("Decimals"));
    new TStringField(risks, QStringLiteral("Dependent"), 100);
    new TMemoField(risks, QStringLiteral("Expression"));
    new TMemoField(risks, QStringLiteral("Adjust"));
    new TStringField(risks, QStringLiteral("Locale name"), 25, TFieldKind::fkCalculated);
    for (const QString& name : {QStringLiteral("Active"), QStringLiteral("Visible")}) {
        auto* field = new TBooleanField(risks, name, TFieldKind::fkLookup);
        field->SetLookupDataSet(calcRisks);
        field->KeyFields = QStringLiteral("Risk id");
        field->LookupKeyFields = QStringLiteral("Risk id");
        field->LookupResultField = name;
    }
}

} // namespace

TBuildCountryDataModule::TBuildCountryDataModule(QObject* AOwner) : TCountryDataModuleBase(AOwner) {
    if (!MediatorDataModule)
        throw Exception(QStringLiteral("The mediator data module has not been created"));
    // Every table below uses the application database except Doctors, the only one on the patient
    // database.
    const QString application = MediatorDataModule->Database->DatabaseName();
    const QString patients = MediatorDataModule->PatientDatabase->DatabaseName();

    // Created in the order they are opened; Country comes last so that its
    // details are open when it first shows a row.
    Compose = NewTable<TMlComposeTable>(this, QStringLiteral("Compose"), application, QStringLiteral("Compose"));
    // Compose is the only table of this module that follows the diabetes switch.
    Compose->SetSwitch(MediatorDataModule->DiabetesSwitch);
    Compose->SetDiabetesDependant(true);
    Names = NewTable<TMlNameTable>(this, QStringLiteral("Names"), application, QStringLiteral("Names"));
    Colors = NewTable<TMlTable>(this, QStringLiteral("Colors"), application, QStringLiteral("Colors"));
    Risks = NewTable<TMlRiskTable>(this, QStringLiteral("Risks"), application, QStringLiteral("RISKS"));
    AddRiskFields(Risks, MediatorDataModule->CalcRisks);
    // Each row's calculated Locale name comes from the current country's Names through LocaleName.
    Risks->OnCalcFields = [this](TDataSet* dataSet) { FillLocaleName(dataSet); };
    RisksLookup = NewTable<TMlRiskTable>(this, QStringLiteral("RisksLookup"), application, QStringLiteral("Risks"));
    // Looked up by Risk id for every row shown: held in that order, a binary
    // search finds the row (equal ids keep their stored order).
    RisksLookup->SetIndexFieldNames(QStringLiteral("Risk id"));
    NamesLookup = NewTable<TMlNameTable>(this, QStringLiteral("NamesLookup"), application, QStringLiteral("Names"));
    // Ordered by the three columns that LocaleName looks up together.
    NamesLookup->SetIndexFieldNames(QStringLiteral("Country id;Risk id;Type"));
    Doctors = NewTable<TMlTable>(this, QStringLiteral("Doctors"), patients, QStringLiteral("Doctors"));
    Country = NewTable<TMlCountryTable>(this, QStringLiteral("Country"), application, QStringLiteral("Country"));

    CountrySource = new TDataSource(this);
    CountrySource->SetName(QStringLiteral("CountrySource"));
    // Each detail shows only the current country's rows: Compose ordered by name, Names by country
    // alone, and Colors by ascending Max, the order in which ColorBand tries the bands.
    CountrySource->SetDataSet(Country);
    FollowCountry(Compose, CountrySource, QStringLiteral("Country id;Name"));
    FollowCountry(Names, CountrySource, QStringLiteral("Country id"));
    FollowCountry(Colors, CountrySource, QStringLiteral("Country id;Max"));

    OpenDataSets(this, 0);
}

TBuildCountryDataModule::~TBuildCountryDataModule() {
    // Country is closed on its own first, the reverse of its being opened after its details.
    Country->Close();
    CloseDataSets(this, 0);
}

// Reads 0 while Country is closed.
int TBuildCountryDataModule::CountryId() const { return Country->Active() ? Country->CountryId() : 0; }

QChar TBuildCountryDataModule::DecimalSeparatorChar() const {
    const QString separator = Country->FieldByName(QStringLiteral("Separator name"))->AsString();
    // Only the first character of Separator name counts; an empty name gives the null character.
    return separator.isEmpty() ? QChar(0) : separator.at(0);
}

QString TBuildCountryDataModule::LocaleName(int riskId) const {
    if (!NamesLookup->Active())
        return QString();
    // The key column comes along so that a row whose Name is empty still counts as found.
    const QVariant name = NamesLookup->Lookup(QStringLiteral("Country id;Risk id;Type"),
                                              QVariantList{CountryId(), riskId, 1}, QStringLiteral("Risk id;Name"));
    // A Type 1 row found for this country and risk wins even when its Name is empty, and then the
    // result is empty text.
    if (name.isValid())
        return name.toList().value(1).toString();
    // Without a country name the result is the shared risk Name in parentheses; with no risk row
    // either, it is the id and a question mark, so risk 12 gives "12?".
    const QVariant risk = RisksLookup->Lookup(QStringLiteral("Risk id"), riskId, QStringLiteral("Risk id;Name"));
    if (risk.isValid())
        return QLatin1Char('(') + risk.toList().value(1).toString() + QLatin1Char(')');
    return IntToStr(riskId) + QLatin1Char('?');
}

void TBuildCountryDataModule::DoctorNames(QStringList& list) const {
    // The list is cleared even when Doctors is closed, so in that case the caller gets an empty
    // list.
    list.clear();
    if (!Doctors->Active())
        return;
    // Refreshed before reading, so names stored since the table opened are included, in the
    // table's current order.
    Doctors->Refresh();
    const int count = Doctors->RecordCount();
    for (int i = 0; i < count; ++i)
        Doctors->WithRecord(i, [&] { list << Doctors->FieldByName(QStringLiteral("Name"))->AsString(); });
}

void TBuildCountryDataModule::SelectLanguage(const QString& code) {
    // Cleared first so that an error left over from an earlier scroll is not reported for this
    // call.
    FChoiceError = nullptr;
    Country->LocateLanguage(code);
    // An error that CountryChanged raised during the locate was recorded by the AfterScroll hook;
    // rethrowing it and clearing the record makes it reach the caller whether or not
    // LocateLanguage passed it on.
    if (FChoiceError)
        std::rethrow_exception(std::exchange(FChoiceError, nullptr));
}

void TBuildCountryDataModule::SetCountryChoice(bool on) {
    // Off removes the hook, so scrolling Country no longer calls CountryChanged.
    if (!on) {
        Country->AfterScroll = nullptr;
        return;
    }
    Country->AfterScroll = [this](TDataSet*) {
        try {
            CountryChanged();
        } catch (...) {
            // Recorded before the rethrow so that SelectLanguage can raise it again.
            FChoiceError = std::current_exception();
            throw;
        }
    };
}

QString TBuildCountryDataModule::AboutMessage() const {
    return Country->FieldByName(QStringLiteral("AboutMessage"))->AsString();
}

void TBuildCountryDataModule::FillLocaleName(TDataSet* dataSet) const {
    // Does nothing on a closed data set.
    if (dataSet->Active())
        dataSet->FieldByName(QStringLiteral("Locale name"))
            ->SetAsString(LocaleName(dataSet->FieldByName(QStringLiteral("Risk id"))->AsInteger()));
}

std::optional<TColorBand> TBuildCountryDataModule::ColorBand(double risk, int scale) const {
    // The bands of the scale the patient's model asks for (0 when the country
    // has none of that scale). A band with an Upper holds the risks below it
    // (2.5 % is high risk under 50); one without holds those up to its Max,
    // compared as a float: a risk of 5.4 % lies above the band that ends at 5.
    const TField* scaleField = Colors->FindField(QStringLiteral("Scale"));
    // First pass: does any row carry the scale asked for? It is skipped when there is no Scale
    // column or the scale asked is 0.
    const int count = Colors->RecordCount();
    bool hasScale = false;
    for (int i = 0; i < count && scaleField && scale != 0 && !hasScale; ++i)
        Colors->WithRecord(i, [&] { hasScale = scaleField->AsInteger() == scale; });
    // With scales 1 and 2 stored and scale 3 asked for, wanted is 0, so only the rows of scale 0
    // take part.
    const int wanted = hasScale ? scale : 0;
    std::optional<TColorBand> band;
    for (int i = 0; i < count; ++i) {
        bool inScale = true, below = false;
        Colors->WithRecord(i, [&] {
            // Without a Scale column every row takes part.
            inScale = !scaleField || scaleField->AsInteger() == wanted;
            if (!inScale)
                return;
            // Every in-scale row overwrites band, so when no band holds the risk the result is the
            // last in-scale row, the one with the highest Max; with no in-scale row the result
            // stays empty.
            band = TColorBand{Colors->FieldByName(QStringLiteral("Max"))->AsInteger(),
                              Colors->FieldByName(QStringLiteral("Text"))->AsString(),
                              Colors->FieldByName(QStringLiteral("Color"))->AsInteger()};
            const TField* upper = Colors->FindField(QStringLiteral("Upper"));
            // With Max 5, 10 and 20 and no Upper, a risk of 12 fails 5 and 10 and stops at 20; a
            // risk of 25 stops nowhere and still returns the band of 20.
            below = upper && !upper->IsNull() ? risk < upper->AsFloat() : !(band->Max < risk);
        });
        if (inScale && below)
            break;
    }
    return band;
}

// The titles and messages pass fixed English texts through TranslateText; only PredictionTitle
// adds the country's data.
QString TBuildCountryDataModule::ExaminationTitle() const { return TranslateText(QStringLiteral("Examination")); }

QString TBuildCountryDataModule::TreatmentTitle() const { return TranslateText(QStringLiteral("Treatment goal")); }

QString TBuildCountryDataModule::AbsoluteRiskTitle() const { return TranslateText(QStringLiteral("Absolute risk")); }

QString TBuildCountryDataModule::PredictionTitle() const {
    // The single %s is filled with the country's PredictionYears.
    return FormatText(TranslateText(QStringLiteral("Risk estimation for the next %s years.")),
                      {Country->FieldByName(QStringLiteral("PredictionYears"))->AsString()});
}

QString TBuildCountryDataModule::RisksTitle() const { return TranslateText(QStringLiteral("Risks")); }

QString TBuildCountryDataModule::MeasuresTitle() const { return TranslateText(QStringLiteral("Measures to follow")); }

QString TBuildCountryDataModule::AgeRangeMessage() const {
    // Both %s stay in the text for the caller to fill with the age limits.
    return TranslateText(QStringLiteral("Unable to calculate the risk. The age must be between %s and %s years!"));
}

QString TBuildCountryDataModule::InvalidIdMessage() const { return TranslateText(QStringLiteral("Invalid patient id")); }

QString TBuildCountryDataModule::NotUsedMessage() const {
    return TranslateText(QStringLiteral("Risk not used in calculation."));
}
