/*
 * Computes a patient's cardiovascular risk from the examination values and from the treatment
 * goals, plus the number needed to treat, using the current model's formulas, coefficients and
 * baseline table read through the module's own journal copy. Calculate checks that the journal has
 * rows, then opens a TCalculationScope that fixes the patient, the examination, their values, the
 * coefficients and the group. SelectPatientGroup, SumTerms and ComputeRisks then run in that
 * order. The model functions registered on the expression source reach the data through Measure
 * and Coefficient: inside a calculation they answer from that fixed copy, outside it from the live
 * tables. UpdateDependents uses the same formulas after a value is saved, to rewrite the BMI and
 * the treatment goals of dependent factors. Handlers on Values, RisksLookup and CalcModel throw
 * away the name and coefficient caches whenever their rows change.
 */
#include "TvWorkCalculateDM.h"

#include "BuildMediatorDM.h"
#include "BvExpr.h"
#include "BvExprSource.h"
#include "BvDictionary.h"
#include "BvUtils.h"
#include "CommaText.h"
#include "Conversions.h"
#include "MathErrors.h"
#include "MorlenTables.h"
#include "TvExprList.h"
#include "TvWorkCountryDM.h"

#include <QScopedValueRollback>
#include <cmath>

namespace {

// The risk factors the BMI is made of and stored in.
constexpr int HeightRiskId = 8;
constexpr int WeightRiskId = 4;
constexpr int BMIRiskId = 33;

// Coefficient kinds of Values.Type.
constexpr int BetaKind = 1;
constexpr int ConstKind = 2;
constexpr int InterKind = 3;

// The risk id fills the high 32 bits and the kind, taken as unsigned, the low 32, so every (risk,
// kind) pair gets its own key; risk 8, kind 1 gives 0x0000000800000001.
qint64 CoefficientKey(int riskId, int kind) { return (qint64(riskId) << 32) | quint32(kind); }

// (1 - ratio ^ exp(sum)) * 100; a floating-point failure gives 0.
double RiskOf(double ratio, double sum) {
    const double exponent = std::exp(sum);
    if (!std::isfinite(exponent))
        return 0;
    const double power = std::pow(ratio, exponent);
    if (!std::isfinite(power))
        return 0;
    return (1 - power) * 100;
}

// The formula's value as a number; a value of another kind fails naming
// the factor, like the formula's own failures.
double TermOf(TExprItem& item) {
    TVarItem& result = item.Expr().Evaluate();
    try {
        return result.AsNumber();
    } catch (...) {
        RaisePrefixed(QStringLiteral("Runtime error ") + item.Name + QStringLiteral(": "));
    }
}

} // namespace

// While a calculation runs the journal cannot change under it: the patient,
// the examination, the coefficients and the values are read once.
class TTvWorkCalculateDataModule::TCalculationScope {
public:
    // The ids come first because ReadPatientValues filters its rows by them. FInCalculation is set
    // last, so the steps before it still read the live tables, and if any of them throws the flag
    // was never raised.
    explicit TCalculationScope(TTvWorkCalculateDataModule& module) : M(module) {
        M.FPatientId = M.CurrentPatientId();
        M.FJournalId = M.CurrentJournalId();
        M.ReadPatientValues();
        M.CheckCoefficients();
        M.FGroup = M.GetGroup();
        M.FInCalculation = true;
    }
    // This also runs when an exception leaves Calculate's try block, so later calls to RiskValue
    // and Coefficient read the live tables again.
    ~TCalculationScope() { M.FInCalculation = false; }
    TCalculationScope(const TCalculationScope&) = delete;
    TCalculationScope& operator=(const TCalculationScope&) = delete;

private:
    TTvWorkCalculateDataModule& M;
};

// FExprSource must exist before RegisterModelFunctions and before both formula lists, which are
// built on it. A factory that is empty or returns null stops construction with an Exception.
TTvWorkCalculateDataModule::TTvWorkCalculateDataModule(const TJournalFactory& journalFactory, QObject* AOwner)
    : TBuildCalculateDataModule(AOwner) {
    FJournalCopy = journalFactory ? journalFactory(this) : nullptr;
    if (!FJournalCopy)
        throw Exception(QStringLiteral("The calculation module needs a journal module of its own"));
    FJournalCopy->SetName(QStringLiteral("JournalCopy"));

    FExprSource = new TBvExprSource(this);
    FExprSource->SetName(QStringLiteral("ExprSource"));
    RegisterModelFunctions();
    FExprList = std::make_unique<TExprList>(FExprSource);
    FAdjustList = std::make_unique<TExprList>(FExprSource);
    InitPredictionYears();

    // Locale names are filled only once a country module has been set; until then the calculated
    // field is left as it is.
    Risks->OnCalcFields = [this](TDataSet* dataSet) {
        if (CountryData)
            CountryData->FillLocaleName(dataSet);
    };
    // What the caches hold follows the rows they were read from.
    const TDataSetNotifyEvent coefficientsChanged = [this](TDataSet*) { FCoefficientsRead = false; };
    // Any open, close, post, delete or refresh of Values clears FCoefficientsRead, so the next
    // CheckCoefficients reads the rows again even when the model and variant are the same.
    for (TDataSetNotifyEvent* event : {&Values->AfterOpen, &Values->AfterClose, &Values->AfterPost,
                                       &Values->AfterDelete, &Values->AfterRefresh})
        *event = coefficientsChanged;
    const TDataSetNotifyEvent namesChanged = [this](TDataSet*) { ForgetNames(); };
    // Names resolve to ids through RisksLookup, so any change to its rows empties the name cache,
    // including the -1 answers cached while it was closed.
    for (TDataSetNotifyEvent* event : {&RisksLookup->AfterOpen, &RisksLookup->AfterClose, &RisksLookup->AfterPost,
                                       &RisksLookup->AfterDelete, &RisksLookup->AfterRefresh})
        *event = namesChanged;

    CalcModel->AfterScroll = [this](TDataSet*) { ModelChanged(); };
    // Baseline and CalcRisks belong to the model shown from the start, not
    // only once the model moves.
    ModelChanged();
}

TTvWorkCalculateDataModule::~TTvWorkCalculateDataModule() {
    // The base closes the tables; nothing of this module may answer then.
    CalcModel->AfterScroll = nullptr;
    Risks->OnCalcFields = nullptr;
    // Values and RisksLookup get back exactly the five events the constructor set.
    for (TDataSet* table : {static_cast<TDataSet*>(Values), static_cast<TDataSet*>(RisksLookup)})
        table->AfterOpen = table->AfterClose = table->AfterPost = table->AfterDelete = table->AfterRefresh = nullptr;
    FExprList.reset();
    FAdjustList.reset();
}

// ---------------------------------------------------------------- settings

void TTvWorkCalculateDataModule::SetCountryModule(TTvWorkCountryDataModule* country) {
    // JournalCopy is given the same country, so its wording matches the module's.
    CountryData = country;
    FJournalCopy->CountryData = country;
}

// Gives 0 when there is no country module or its Country table is closed or empty.
void TTvWorkCalculateDataModule::InitPredictionYears() {
    FPredictionYears = CountryData && CountryData->Country->Active() && !CountryData->Country->IsEmpty()
                           ? CountryData->Country->FieldByName(QStringLiteral("PredictionYears"))->AsInteger()
                           : 0;
}

// The list is cleared first, so a closed or empty General table yields an empty list.
void TTvWorkCalculateDataModule::PredictionChoices(QStringList& list) const {
    list.clear();
    if (General->Active() && !General->IsEmpty())
        list = SplitCommaText(General->FieldByName(QStringLiteral("Prediction"))->AsString());
}

// Without a country module the formulas compiled before are kept. The name cache is cleared so the
// new formulas resolve their names against the current RisksLookup rows.
void TTvWorkCalculateDataModule::LoadFormulas() {
    if (!CountryData)
        return;
    ForgetNames();
    FExprList->Load(Risks, QStringLiteral("Expression"));
    FAdjustList->Load(Risks, QStringLiteral("Adjust"));
}

// 0 when CalcModel is closed or has no row.
int TTvWorkCalculateDataModule::ModelId() const {
    return CalcModel->Active() && !CalcModel->IsEmpty() ? CalcModel->FieldByName(QStringLiteral("CalcID"))->AsInteger()
                                                        : 0;
}

// The filter reads e.g. "CalcID = 12". Baseline is also switched to filtered; for CalcRisks only
// the filter text is set here. The coefficient cache is marked stale so the new model's rows are
// read.
void TTvWorkCalculateDataModule::ModelChanged() {
    const QString filter = QStringLiteral("CalcID = ") + IntToStr(ModelId());
    Baseline->SetFilter(filter);
    Baseline->SetFiltered(true);
    MediatorDataModule->CalcRisks->SetFilter(filter);
    FCoefficientsRead = false;
    if (OnModelChanged)
        OnModelChanged(this, Risks);
}

// The lookup answers the list [Risk id, Enabled]; an invalid answer means no row, and so false.
bool TTvWorkCalculateDataModule::IsRiskEnabled(int riskId) {
    const QVariant row = Risks->Lookup(QStringLiteral("Risk id"), riskId, QStringLiteral("Risk id;Enabled"));
    return row.isValid() && row.toList().value(1).toBool();
}

// ---------------------------------------------------------------- reading the patient and the model

int TTvWorkCalculateDataModule::CurrentPatientId() const {
    // 0 when JournalCopy has no Patient table, or it is closed or empty.
    TMlTable* patient = FJournalCopy->Patient;
    return patient && patient->Active() && !patient->IsEmpty()
               ? patient->FieldByName(QStringLiteral("Patient id"))->AsInteger()
               : 0;
}

// 0 when JournalCopy has no Journal table, or it is closed or empty.
int TTvWorkCalculateDataModule::CurrentJournalId() const {
    TMlTable* journal = FJournalCopy->Journal;
    return journal && journal->Active() && !journal->IsEmpty()
               ? journal->FieldByName(QStringLiteral("Journal id"))->AsInteger()
               : 0;
}

// Every field is reset first, so a factor without a Base or Exam row comes back with InBase or
// InExam false and zeros. Inside a calculation the fixed ids are used rather than the current
// rows.
void TTvWorkCalculateDataModule::ReadRiskValue(int riskId, TRiskValue& value) {
    value = TRiskValue();
    value.RiskId = riskId;
    const int patientId = FInCalculation ? FPatientId : CurrentPatientId();
    const int journalId = FInCalculation ? FJournalId : CurrentJournalId();
    if (TMlTable* base = FJournalCopy->Base; base && base->Active()) {
        const QVariant row = base->Lookup(QStringLiteral("Patient id;Risk id"), QVariantList{patientId, riskId},
                                          QStringLiteral("Risk id;Examination"));
        if (row.isValid()) {
            value.InBase = true;
            value.Base = row.toList().value(1).toDouble();
        }
    }
    if (TMlTable* exam = FJournalCopy->Exam; exam && exam->Active()) {
        const QVariant row = exam->Lookup(QStringLiteral("Journal id;Risk id"), QVariantList{journalId, riskId},
                                          QStringLiteral("Risk id;Examination;Treatment"));
        if (row.isValid()) {
            const QVariantList values = row.toList();
            value.InExam = true;
            value.Examination = values.value(1).toDouble();
            value.Treatment = values.value(2).toDouble();
        }
    }
}

// The values of the calculation's patient and examination, read in one pass
// over each table: the first row of a factor counts, as a search by key finds it.
// The stored numbers are read as they are held (the journal's _Examination
// and _Treatment mirror them), so no row computes its display fields.
void TTvWorkCalculateDataModule::ReadPatientValues() {
    // entry finds the factor's element by a linear search or appends a new one, so FValues holds
    // one element per factor seen in either table.
    FValues.clear();
    auto entry = [this](int riskId) -> TRiskValue& {
        for (TRiskValue& value : FValues)
            if (value.RiskId == riskId)
                return value;
        FValues.append(TRiskValue());
        FValues.last().RiskId = riskId;
        return FValues.last();
    };
    if (TMlTable* base = FJournalCopy->Base; base && base->Active()) {
        TField* patient = base->FieldByName(QStringLiteral("Patient id"));
        TField* risk = base->FieldByName(QStringLiteral("Risk id"));
        TField* examination = base->FieldByName(QStringLiteral("Examination"));
        const int count = base->RecordCount();
        for (int i = 0; i < count; ++i)
            base->WithRecord(i, [&] {
                // The IsNull test keeps rows without a patient out even when the compared integers
                // are equal.
                if (patient->AsInteger() != FPatientId || patient->IsNull())
                    return;
                TRiskValue& value = entry(risk->AsInteger());
                // Only the first row of a factor is taken; later duplicates are ignored, as a
                // Lookup by key would ignore them.
                if (!value.InBase) {
                    value.InBase = true;
                    value.Base = examination->AsFloat();
                }
            });
    }
    if (TMlTable* exam = FJournalCopy->Exam; exam && exam->Active()) {
        TField* journal = exam->FieldByName(QStringLiteral("Journal id"));
        TField* risk = exam->FieldByName(QStringLiteral("Risk id"));
        TField* examination = exam->FieldByName(QStringLiteral("Examination"));
        TField* treatment = exam->FieldByName(QStringLiteral("Treatment"));
        const int count = exam->RecordCount();
        for (int i = 0; i < count; ++i)
            exam->WithRecord(i, [&] {
                if (journal->AsInteger() != FJournalId || journal->IsNull())
                    return;
                TRiskValue& value = entry(risk->AsInteger());
                if (!value.InExam) {
                    value.InExam = true;
                    value.Examination = examination->AsFloat();
                    value.Treatment = treatment->AsFloat();
                }
            });
    }
}

// The reference points either into FValues or at FScratch; the next call may overwrite FScratch,
// so callers must copy what they need before calling again.
const TTvWorkCalculateDataModule::TRiskValue& TTvWorkCalculateDataModule::RiskValue(int riskId) {
    if (!FInCalculation) {
        ReadRiskValue(riskId, FScratch);
        return FScratch;
    }
    for (const TRiskValue& value : FValues)
        if (value.RiskId == riskId)
            return value;
    // Neither table has a row of the factor.
    FScratch = TRiskValue();
    FScratch.RiskId = riskId;
    return FScratch;
}

// Example: a Sex base value is returned as it is; a weight found only in Exam gives its
// Examination or its Treatment, depending on UseTreatment; a factor in neither table gives -1.
double TTvWorkCalculateDataModule::Measure(int riskId) {
    const TRiskValue& value = RiskValue(riskId);
    // Base values hold for every examination.
    if (value.InBase)
        return value.Base;
    if (!value.InExam)
        return -1;
    return UseTreatment ? value.Treatment : value.Examination;
}

// Misses are cached as -1 too. While RisksLookup is closed every name maps to -1 until its
// AfterOpen clears the cache.
int TTvWorkCalculateDataModule::RiskIdByName(const QString& name) {
    const auto known = FNameCache.constFind(name);
    if (known != FNameCache.constEnd())
        return *known;
    const int riskId = RisksLookup->Active() ? RisksLookup->RiskIdByName(name) : -1;
    FNameCache.insert(name, riskId);
    return riskId;
}

// The rows of the current model in their order (Risk id, Type, Value id):
// each factor's and kind's values one per group.
void TTvWorkCalculateDataModule::CheckCoefficients() {
    // The cache is reused only while it is valid and both the model and the Diabetes variant are
    // the ones it was read for.
    const int model = ModelId();
    const bool diabetes = Values->Diabetes();
    if (FCoefficientsRead && model == FCoefficientsModel && diabetes == FCoefficientsDiabetes)
        return;
    FCoefficients.clear();
    Values->SetSelectType(-1);
    if (Values->Active()) {
        TField* calcId = Values->FieldByName(QStringLiteral("CalcID"));
        TField* riskId = Values->FieldByName(QStringLiteral("Risk id"));
        TField* type = Values->FieldByName(QStringLiteral("Type"));
        TField* value = Values->FieldByName(QStringLiteral("Value"));
        const int count = Values->RecordCount();
        for (int i = 0; i < count; ++i)
            Values->WithRecord(i, [&] {
                // Rows are appended in record order, so index i of a key's vector is group i; for
                // example two beta rows of risk 4 give [group 0, group 1].
                if (calcId->AsInteger() == model)
                    FCoefficients[CoefficientKey(riskId->AsInteger(), type->AsInteger())].append(value->AsFloat());
            });
    }
    FCoefficientsRead = true;
    FCoefficientsModel = model;
    FCoefficientsDiabetes = diabetes;
}

// Outside a calculation the cache and the group are checked live; inside one the fixed group is
// used. A group outside the vector, for example group 1 when only one row exists, gives 0.
double TTvWorkCalculateDataModule::Coefficient(int riskId, int kind) {
    if (!FInCalculation)
        CheckCoefficients();
    const auto values = FCoefficients.constFind(CoefficientKey(riskId, kind));
    if (values == FCoefficients.constEnd())
        return 0;
    const int group = FInCalculation ? FGroup : GetGroup();
    return group >= 0 && group < values->size() ? values->at(group) : 0;
}

// ---------------------------------------------------------------- model functions

double TTvWorkCalculateDataModule::ModelValue(TVarList& params, bool useTreatment) {
    // The rollback restores the caller's UseTreatment on return, so Examination() called inside a
    // treatment pass does not switch the rest of the formula to examination values.
    const int riskId = RiskIdByName(params[0].AsString());
    const QScopedValueRollback mode(UseTreatment, useTreatment);
    return Measure(riskId);
}

void TTvWorkCalculateDataModule::RegisterModelFunctions() {
    TFuncList& f = FExprSource->FuncList();
    auto riskOf = [this](TVarList& p) { return RiskIdByName(p[0].AsString()); };
    f.AddFunc("Examination", 1, [this](TVarList& p, TVarItem& r) { r.SetNumber(ModelValue(p, false)); });
    f.AddFunc("Treatment", 1, [this](TVarList& p, TVarItem& r) { r.SetNumber(ModelValue(p, true)); });
    f.AddFunc("Translate", 2, [this, riskOf](TVarList& p, TVarItem& r) {
        const int riskId = riskOf(p);
        const double value = p[1].AsNumber();
        r.SetString(CountryData ? CountryData->ValueText(riskId, value) : FloatToStr(value));
    });
    f.AddFunc("Prediction", 0, [this](TVarList&, TVarItem& r) { r.SetNumber(FPredictionYears); });
    // These return the stored results rounded with Round. Calculate sets both to 0 before any
    // formula runs, so a formula evaluated during a calculation reads 0 here.
    f.AddFunc("ExaminationRisk", 0, [this](TVarList&, TVarItem& r) { r.SetNumber(double(Round(ExaminationRisk))); });
    f.AddFunc("TreatmentRisk", 0, [this](TVarList&, TVarItem& r) { r.SetNumber(double(Round(TreatmentRisk))); });
    f.AddFunc("Measure", 1, [this, riskOf](TVarList& p, TVarItem& r) { r.SetNumber(Measure(riskOf(p))); });
    f.AddFunc("Beta", 1, [this, riskOf](TVarList& p, TVarItem& r) { r.SetNumber(Coefficient(riskOf(p), BetaKind)); });
    f.AddFunc("Const", 1, [this, riskOf](TVarList& p, TVarItem& r) { r.SetNumber(Coefficient(riskOf(p), ConstKind)); });
    f.AddFunc("Inter", 1, [this, riskOf](TVarList& p, TVarItem& r) { r.SetNumber(Coefficient(riskOf(p), InterKind)); });
    // beta * (value - reference); for example beta 0.02, value 140 and reference 120 give 0.4.
    f.AddFunc("Calc", 1, [this, riskOf](TVarList& p, TVarItem& r) {
        const int riskId = riskOf(p);
        r.SetNumber(Coefficient(riskId, BetaKind) * (Measure(riskId) - Coefficient(riskId, ConstKind)));
    });
    // The smaller of the examination value and the reference: 160 against 120 gives 120, and 110
    // gives 110. A missing value, which Measure gives as -1, yields -1.
    f.AddFunc("Adjust", 1, [this](TVarList& p, TVarItem& r) {
        const double examination = ModelValue(p, false);
        const double reference = Coefficient(RiskIdByName(p[0].AsString()), ConstKind);
        r.SetNumber(examination > reference ? reference : examination);
    });
    f.AddFunc("Age", 0, [this](TVarList&, TVarItem& r) { r.SetNumber(FJournalCopy->GetAge()); });
    f.AddFunc("Coefficient", 2, [this, riskOf](TVarList& p, TVarItem& r) {
        const int riskId = riskOf(p);
        // The kind arrives as a 64-bit integer and is narrowed to int only after the range test.
        const int64_t kind = p[1].AsInteger();
        // A kind beyond the column's range is none the model holds.
        r.SetNumber(kind >= INT32_MIN && kind <= INT32_MAX ? Coefficient(riskId, int(kind)) : 0);
    });
}

// ---------------------------------------------------------------- calculation

void TTvWorkCalculateDataModule::NotCalculated() {
    Calculated = false;
    if (OnNotCalculated)
        OnNotCalculated(this);
}

void TTvWorkCalculateDataModule::Recalculate() {
    if (AutoCalculate)
        Calculate();
}

// Every result is zeroed first, so an early return or a failure never leaves the numbers of an
// earlier run.
void TTvWorkCalculateDataModule::Calculate() {
    NotCalculatedReason.clear();
    PositiveExamSum = 0;
    ExamSum = 0;
    TreatSum = 0;
    ExaminationRisk = 0;
    TreatmentRisk = 0;
    Calculated = true;
    FLastError.clear();

    TMlTable* patient = FJournalCopy->Patient;
    TMlTable* journal = FJournalCopy->Journal;
    const int patients = patient ? patient->RecordCount() : 0;
    const int examinations = journal ? journal->RecordCount() : 0;
    // A journal copy without a patient row or without an examination row is reported as not
    // calculated.
    if (patients * examinations == 0) {
        NotCalculated();
        return;
    }
    try {
        // The scope is created inside the try, so a failure while fixing the values is handled by
        // the same catch; its destructor clears FInCalculation before the handlers run.
        TCalculationScope scope(*this);
        SelectPatientGroup();
        SumTerms();
        ComputeRisks();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Half a sum is no risk: nothing of this run is shown as a result.
        PositiveExamSum = 0;
        ExamSum = 0;
        TreatSum = 0;
        ExaminationRisk = 0;
        TreatmentRisk = 0;
        NNT = 0;
        Calculated = false;
        FLastError = e.Message();
        if (!OnCalculationError)
            throw;
        OnCalculationError(this, FLastError);
        return;
    }
    // Example: 20 against 15 gives a difference of 5 and NNT 20; a difference of 0.3 gives 333.33,
    // rounded to 333. A quotient of 9e18 or more, for example from a difference of 1e-17, is
    // stored without rounding.
    const double difference = ExaminationRisk - TreatmentRisk;
    if (difference > 0) {
        const double nnt = 100 / difference;
        NNT = std::fabs(nnt) < 9e18 ? double(Round(nnt)) : nnt;
    } else {
        NNT = 0;
    }
    // ComputeRisks may have cleared Calculated through NotCalculated; OnCalculated is raised only
    // when it is still set.
    if (Calculated && OnCalculated)
        OnCalculated(this);
}

// A man's journal and a woman's are calculated with their own group's
// model: the patient's Sex base value (0 or 1) is the group.
void TTvWorkCalculateDataModule::SelectPatientGroup() {
    // Without a Sex factor, a Sex base value, or a value of exactly 0 or 1, the group fixed by the
    // scope is kept. Changing the group needs no new coefficient read, because the cache holds
    // every group's value and Coefficient indexes it by FGroup.
    const int sexRiskId = RiskIdByName(QStringLiteral("Sex"));
    if (sexRiskId < 0)
        return;
    const TRiskValue& sex = RiskValue(sexRiskId);
    if (!sex.InBase || (sex.Base != 0 && sex.Base != 1))
        return;
    const int group = int(sex.Base);
    if (group != FGroup) {
        SetGroup(group);
        // Read back so that FGroup holds the group the module actually uses after SetGroup.
        FGroup = GetGroup();
    }
}

// Each formula is evaluated once with examination values, and its term goes into ExamSum, and into
// PositiveExamSum when above 0. Only group-1 items are evaluated a second time for TreatSum; all
// others add their examination term unchanged.
void TTvWorkCalculateDataModule::SumTerms() {
    const int count = FExprList->Count();
    for (int i = 0; i < count; ++i) {
        TExprItem& item = FExprList->Item(i);
        UseTreatment = false;
        double term = TermOf(item);
        if (term > 0)
            PositiveExamSum += term;
        ExamSum += term;
        if (item.Group == 1) {
            // A treatable factor: its term with the treatment goal, plus
            // the intervention's own effect for the part treated.
            UseTreatment = true;
            term = TermOf(item);
            const TRiskValue& value = RiskValue(item.RiskId());
            const double treated = value.Examination - value.Treatment;
            // Example: treatment term 0.1, examination 160, goal 140 and intervention coefficient
            // 0.005 give 0.1 + 20 * 0.005 = 0.2.
            if (value.InExam && treated > 0)
                term += treated * Coefficient(item.RiskId(), InterKind);
        }
        TreatSum += term;
    }
}

// The limits come from Baseline for the current prediction period.
void TTvWorkCalculateDataModule::AgeRange(int& minAge, int& maxAge) {
    Baseline->AgeLimits(FPredictionYears, minAge, maxAge);
}

void TTvWorkCalculateDataModule::ComputeRisks() {
    // Example: age 50 and 10 years give end 60. Both ages must appear in the group's baseline, and
    // the age must be at least the lower limit.
    const int age = FJournalCopy->GetAge();
    const int end = age + FPredictionYears;
    int minAge = 0, maxAge = 0;
    AgeRange(minAge, maxAge);
    const bool ageCovered = Baseline->AgeCovered(FGroup, age) && Baseline->AgeCovered(FGroup, end) && age >= minAge;
    if (!ageCovered)
        NotCalculated(); // the risks are computed all the same
    const double s0 = Baseline->BaselineValue(FGroup, age);
    const double s1 = Baseline->BaselineValue(FGroup, end);
    // Example: S(50) = 0.98 and S(60) = 0.90 give a ratio of about 0.918. The ratio stays 0 when
    // s0 is not above 0 or the quotient is not finite; pow(0, x) is then 0, so both risks come out
    // as 100 while Calculated is false.
    double ratio = 0;
    if (s0 > 0) {
        ratio = s1 / s0;
        if (!std::isfinite(ratio))
            ratio = 0;
    }
    if (!(ratio > 0)) {
        // Inside the age range the fault is the model's: the age message
        // would send the doctor looking for a wrong birth date.
        if (ageCovered) {
            // s0 is reported when it is the failing one, otherwise s1: s0 0.98 with s1 0 names the
            // end age and 0.
            const bool first = !(s0 > 0) || !std::isfinite(s0);
            NotCalculatedReason =
                FormatText(TranslateText(QStringLiteral("The model's baseline value at age %s is %s; it must be above 0. "
                                                        "The risk cannot be calculated.")),
                           {IntToStr(first ? age : end), FloatToStr(first ? s0 : s1)});
        }
        NotCalculated();
    }
    ExaminationRisk = RiskOf(ratio, ExamSum);
    TreatmentRisk = RiskOf(ratio, TreatSum);
}

// ---------------------------------------------------------------- dependent factors

void TTvWorkCalculateDataModule::RefreshJournalCopy(std::initializer_list<TMlTable*> tables) {
    // Null entries and closed tables are skipped.
    for (TMlTable* table : tables)
        if (table && table->Active())
            table->Refresh();
}

// Without a Risks row for the factor nothing is done. Dependent is a comma text of factor names;
// names that resolve to -1 are skipped.
void TTvWorkCalculateDataModule::UpdateDependents(int riskId) {
    const QVariant row = Risks->Lookup(QStringLiteral("Risk id"), riskId, QStringLiteral("Risk id;Dependent"));
    if (!row.isValid())
        return;
    const QStringList names = SplitCommaText(row.toList().value(1).toString());
    // The journal tells before it fills JournalCopy again: the value just
    // saved is only in the store yet, and the BMI must not be made of the
    // height or weight before it.
    if (!names.isEmpty())
        RefreshJournalCopy({FJournalCopy->Patient, FJournalCopy->Journal, FJournalCopy->Base, FJournalCopy->Exam});
    for (const QString& name : names) {
        const int dependent = RiskIdByName(name);
        if (dependent == -1)
            continue;
        // The BMI is rewritten from the examination weight before its adjust formula, if it has
        // one, reads it.
        if (name == QLatin1String("BMI"))
            ComputeBMI(QStringLiteral("Examination"));
        TExprItem* item = FAdjustList->FindByRiskId(dependent);
        // A factor without an adjust formula keeps the goal the user gave it.
        if (!item || item->Expr().Expression().join(QString()).trimmed().isEmpty())
            continue;
        // Exam is refreshed again before each adjust formula, so it sees rows posted by the
        // earlier steps of this loop. Base is left out because the loop only writes to Exam.
        RefreshJournalCopy({FJournalCopy->Patient, FJournalCopy->Journal, FJournalCopy->Exam});
        // This runs outside a calculation, so Measure reads the live tables in whatever
        // UseTreatment mode is set. The goal is stored only when the factor already has an Exam
        // row for the current journal.
        const double goal = TermOf(*item);
        TMlTable* exam = FJournalCopy->Exam;
        if (exam && exam->Active() &&
            exam->Locate(QStringLiteral("Journal id;Risk id"), QVariantList{CurrentJournalId(), dependent})) {
            exam->Edit();
            exam->FieldByName(QStringLiteral("Treatment"))->SetAsFloat(goal);
            exam->Post();
        }
    }
}

// The patient comes from the Journal row (0 when it is empty), the height from the Base
// _Examination column and the weight from the given Exam column. Example: 180 cm and 81 kg give 81
// / 1.8² = 25. A missing height or weight row leaves the BMI as it was.
void TTvWorkCalculateDataModule::ComputeBMI(const QString& column) {
    TMlTable* base = FJournalCopy->Base;
    TMlTable* exam = FJournalCopy->Exam;
    TMlTable* journal = FJournalCopy->Journal;
    if (!base || !exam || !journal || !base->Active() || !exam->Active() || !journal->Active())
        return;
    const int patientId = journal->IsEmpty() ? 0 : journal->FieldByName(QStringLiteral("Patient id"))->AsInteger();
    const int journalId = CurrentJournalId();
    const QVariant height = base->Lookup(QStringLiteral("Patient id;Risk id"), QVariantList{patientId, HeightRiskId},
                                         QStringLiteral("Risk id;_Examination"));
    if (!height.isValid())
        return;
    const QVariant weight = exam->Lookup(QStringLiteral("Journal id;Risk id"), QVariantList{journalId, WeightRiskId},
                                         QStringLiteral("Risk id;") + column);
    if (!weight.isValid())
        return;
    const double h = height.toList().value(1).toDouble();
    double bmi = 25;
    // A height that rounds to 0 cm (halves to even) gives no BMI of its own.
    if (!(std::fabs(h) <= 0.5)) {
        const double metres = h / 100;
        bmi = FloatDivide(weight.toList().value(1).toDouble(), FloatMultiply(metres, metres));
    }
    // A missing BMI row for this journal is appended with its keys, so the value is always posted
    // to exactly one row.
    if (exam->Locate(QStringLiteral("Journal id;Risk id"), QVariantList{journalId, BMIRiskId})) {
        exam->Edit();
    } else {
        exam->Append();
        exam->FieldByName(QStringLiteral("Journal id"))->SetAsInteger(journalId);
        exam->FieldByName(QStringLiteral("Risk id"))->SetAsInteger(BMIRiskId);
    }
    exam->FieldByName(column)->SetAsFloat(bmi);
    exam->Post();
}
