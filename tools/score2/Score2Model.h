#pragma once
// SCORE2 (ESC 2021), SCORE2-OP (ESC 2021, ages 70 to 89) and SCORE2-Diabetes
// (ESC 2023) fitted to the program's proportional-hazards form as one model
// per region and variant, and the rows of the application database that
// carry it.
//
// The program computes risk = 1 - (S(a + y) / S(a)) ^ exp(sum of terms).
// SCORE2's recalibrated 10-year risk is
//   1 - exp(-exp(s1 + s2 * ln(-ln(1 - p)))),  p = 1 - S0 ^ exp(LP),
// and since -ln(1 - p) = -ln(S0) * exp(LP) that is
//   1 - exp(-exp(s1 + s2 * ln(-ln S0) + s2 * LP)).
// Split s2 * LP into the age term s2 * bAge * (a - 60) / 5 and the rest:
// the rest, s2 * (LP - bAge * cage), is the sum of the factor terms (each
// factor with its own age interaction), and the age term together with the
// constant part is -ln ratio(a) = K * exp(L * a) with
//   L = s2 * bAge / 5,  K = exp(s1 + s2 * ln(-ln S0) - 60 * L).
// The Gompertz baseline S(a) = exp(-K * exp(L * a) / (exp(10 * L) - 1))
// gives exactly that ratio S(a + 10) / S(a) at every age, so the program's
// form equals the published formula for 10 years; for other periods it is
// the same Gompertz hazard, which SCORE2 itself does not publish.
//
// The baseline is SCORE2's curve for every age, 40 to 99. The other two
// models keep it and bring their difference into the formulas through
// Age(): SCORE2-OP's constant, mean and age gradient (and, for a period
// other than 10 years, the ratio of its Gompertz period share to SCORE2's)
// on the Sex row, which carries the model's own term; SCORE2-Diabetes'
// steeper age gradient likewise, since its baseline survival and region
// scales are SCORE2's. Each factor's formula picks the coefficients of the
// model that applies: SCORE2-OP from 70, SCORE2-Diabetes for a diabetic
// under 70 with HbA1c, eGFR and the age at diagnosis recorded, else SCORE2.
//
// Standard C++ only: the generator builds without the program, and the data
// test includes this header to regenerate the rows and compare them.

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace Score2 {

// Published coefficients of one sex (log hazard ratios) and its 10-year
// baseline survival at the centre values.
struct TSexModel {
    double Age, Smoking, Sbp, Diabetes, TotalChol, Hdl;
    double AgeSmoking, AgeSbp, AgeDiabetes, AgeTotalChol, AgeHdl;
    double S0;
};

inline constexpr std::array<TSexModel, 2> Sexes{{
    // men (group 0)
    {0.3742, 0.6012, 0.2777, 0.6457, 0.1458, -0.2698, -0.0755, -0.0255, -0.0983, -0.0281, 0.0426, 0.9605},
    // women (group 1)
    {0.4648, 0.7744, 0.3131, 0.8096, 0.1002, -0.2606, -0.1088, -0.0277, -0.1272, -0.0226, 0.0613, 0.9776},
}};

// SCORE2-OP (ages 70 to 89): cage = age - 73 (per year), csbp = SBP - 150,
// ctc = TC - 6, chdl = HDL - 1.4; p = 1 - S0 ^ exp(LP - Mean).
struct TOpSexModel {
    double Age, Diabetes, AgeDiabetes, Smoking, AgeSmoking, Sbp, AgeSbp, TotalChol, AgeTotalChol, Hdl, AgeHdl;
    double Mean, S0;
};

inline constexpr std::array<TOpSexModel, 2> OpSexes{{
    {0.0634, 0.4245, -0.0174, 0.3524, -0.0247, 0.0094, -0.0005, 0.0850, 0.0073, -0.3564, 0.0091, 0.0929, 0.7576},
    {0.0789, 0.6010, -0.0107, 0.4921, -0.0255, 0.0102, -0.0004, 0.0605, -0.0009, -0.3040, 0.0154, 0.2288, 0.8082},
}};

inline constexpr double OpAgeCentre = 73, OpSbpCentre = 150, OpTotalCholCentre = 6, OpHdlCentre = 1.4;
inline constexpr int OpFirstAge = 70, OpLastAge = 89;

// SCORE2-Diabetes (type 2 diabetes, ages 40 to 69): SCORE2's centres plus
// cagediag = (age at diagnosis - 50) / 5, ca1c = (HbA1c - 31) / 9.34,
// cegfr = (ln eGFR - 4.5) / 0.15; its S0 and region scales are SCORE2's.
struct TDiabetesSexModel {
    double Age, Smoking, Sbp, Diabetes, TotalChol, Hdl;
    double AgeSmoking, AgeSbp, AgeDiabetes, AgeTotalChol, AgeHdl;
    double AgeDiagnosis, HbA1c, Egfr, Egfr2, AgeHbA1c, AgeEgfr;
};

inline constexpr std::array<TDiabetesSexModel, 2> DiabetesSexes{{
    {0.5368, 0.4774, 0.1322, 0.6457, 0.1102, -0.1087, -0.0672, -0.0268, -0.0983, -0.0181, 0.0095,
     -0.0998, 0.0955, -0.0591, 0.0058, -0.0134, 0.0115},
    {0.6624, 0.6139, 0.1421, 0.8096, 0.1127, -0.1568, -0.1122, -0.0167, -0.1272, -0.0200, 0.0186,
     -0.1180, 0.1173, -0.0640, 0.0062, -0.0196, 0.0169},
}};

inline constexpr double AgeDiagnosisCentre = 50, AgeDiagnosisScale = 5;
inline constexpr double HbA1cCentre = 31, HbA1cScale = 9.34;
inline constexpr double LnEgfrCentre = 4.5, LnEgfrScale = 0.15;

// Recalibration to a risk region: scale1 and scale2 per sex, SCORE2's
// (also SCORE2-Diabetes') and SCORE2-OP's.
struct TRegion {
    int CalcId;
    const char* Description;
    std::array<double, 2> Scale1, Scale2;
    std::array<double, 2> OpScale1, OpScale2;
};

inline constexpr std::array<TRegion, 4> Regions{{
    {1, "SCORE2, low-risk region", {-0.5699, -0.7380}, {0.7476, 0.7019}, {-0.34, -0.52}, {1.19, 1.01}},
    {2, "SCORE2, moderate-risk region", {-0.1565, -0.3143}, {0.8009, 0.7701}, {0.01, -0.10}, {1.25, 1.10}},
    {3, "SCORE2, high-risk region", {0.3207, 0.5710}, {0.9360, 0.9369}, {0.08, 0.38}, {1.15, 1.09}},
    {4, "SCORE2, very-high-risk region", {0.5836, 0.9412}, {0.8294, 0.8329}, {0.05, 0.38}, {0.70, 0.69}},
}};

// Centres of the published predictor: cage = (age - 60) / 5 and so on.
inline constexpr double AgeCentre = 60, AgeScale = 5;
inline constexpr double SbpCentre = 120, SbpScale = 20;
inline constexpr double TotalCholCentre = 6, TotalCholScale = 1;
inline constexpr double HdlCentre = 1.3, HdlScale = 0.5;

// Baseline rows: ages 40 to 99, so that 10 years ahead stays in the table
// for ages 40 to 89, the range of SCORE2 and SCORE2-OP together.
inline constexpr int FirstAge = 40, LastAge = 99, Period = 10;
inline constexpr int Score2LastAge = 69;

// Risk ids of the factors (the shared Risks table).
enum TRiskId : int {
    BloodPressure = 1, Cholesterol = 2, Smoking = 3, Weight = 4, Sex = 5, FamilyHistory = 6,
    Diabetes = 7, Height = 8, PreviousHeartDisease = 9, Hdl = 19, Bmi = 33,
    HbA1c = 34, Egfr = 35, AgeAtDiagnosis = 36
};

// Coefficient kinds of the Values table: 1 Beta, 2 Const, 3 Inter, and the
// model's own: 4 the change of Beta per year of age above AgeCentre; for
// SCORE2-OP 5 the coefficient per unit, 6 its change per year from 73,
// 7 the centre; for SCORE2-Diabetes 8 the coefficient, 9 its change per
// year from 60. eGFR and the Sex row use kinds 4 to 7 as their formulas say.
enum TKind : int {
    KindBeta = 1, KindConst = 2, KindInter = 3, KindAgeSlope = 4,
    KindOpBeta = 5, KindOpAgeSlope = 6, KindOpCentre = 7, KindDmBeta = 8, KindDmAgeSlope = 9
};

struct TValueRow {
    int RiskId, Kind;
    double Value; // one row per group, written group 0 first
    int Group;
};

struct TBaselineRow {
    int Group, Age;
    double Value;
};

// The gradient of the baseline: -ln(S(a + 10) / S(a)) = K * exp(L * a).
struct TGompertz {
    double K, L;
};

inline TGompertz Gompertz(const TRegion& region, int group) {
    const TSexModel& m = Sexes[size_t(group)];
    const double s1 = region.Scale1[size_t(group)], s2 = region.Scale2[size_t(group)];
    const double l = s2 * m.Age / AgeScale;
    return {std::exp(s1 + s2 * std::log(-std::log(m.S0)) - AgeCentre * l), l};
}

inline double BaselineSurvival(const TRegion& region, int group, double age) {
    const TGompertz g = Gompertz(region, group);
    return std::exp(-g.K * std::exp(g.L * age) / std::expm1(Period * g.L));
}

// SCORE2-OP's log cumulative 10-year hazard at age a less the baseline's
// ln(K) + L * a is Constant + (Gradient - L) * (a - 73).
struct TOpShift {
    double Constant, Gradient;
};

inline TOpShift OpShift(const TRegion& region, int group) {
    const TOpSexModel& m = OpSexes[size_t(group)];
    const double s1 = region.OpScale1[size_t(group)], s2 = region.OpScale2[size_t(group)];
    const TGompertz g = Gompertz(region, group);
    return {s1 + s2 * std::log(-std::log(m.S0)) - s2 * m.Mean - std::log(g.K) - g.L * OpAgeCentre, s2 * m.Age};
}

// Coefficient rows of one model, in the order the Values table keeps them
// (factor, kind, group). Every term is scaled by its model's s2 and per
// stored unit.
inline std::vector<TValueRow> ValueRows(const TRegion& region) {
    std::vector<TValueRow> rows;
    auto add = [&](int riskId, int kind, auto value) {
        for (int group = 0; group < 2; ++group)
            rows.push_back({riskId, kind, value(group), group});
    };
    auto s2 = [&](int group) { return region.Scale2[size_t(group)]; };
    auto op2 = [&](int group) { return region.OpScale2[size_t(group)]; };
    auto sex = [](int group) -> const TSexModel& { return Sexes[size_t(group)]; };
    auto op = [](int group) -> const TOpSexModel& { return OpSexes[size_t(group)]; };
    auto dm = [](int group) -> const TDiabetesSexModel& { return DiabetesSexes[size_t(group)]; };
    auto continuous = [&](int riskId, double TSexModel::*beta, double TSexModel::*ageBeta, double centre,
                          double scale, double TOpSexModel::*opBeta, double TOpSexModel::*opAgeBeta, double opCentre,
                          double TDiabetesSexModel::*dmBeta, double TDiabetesSexModel::*dmAgeBeta) {
        add(riskId, KindBeta, [&](int g) { return s2(g) * (sex(g).*beta) / scale; });
        add(riskId, KindConst, [&](int) { return centre; });
        add(riskId, KindInter, [&](int) { return 0.0; });
        add(riskId, KindAgeSlope, [&](int g) { return s2(g) * (sex(g).*ageBeta) / (scale * AgeScale); });
        add(riskId, KindOpBeta, [&](int g) { return op2(g) * (op(g).*opBeta); });
        add(riskId, KindOpAgeSlope, [&](int g) { return op2(g) * (op(g).*opAgeBeta); });
        add(riskId, KindOpCentre, [&](int) { return opCentre; });
        add(riskId, KindDmBeta, [&](int g) { return s2(g) * (dm(g).*dmBeta) / scale; });
        add(riskId, KindDmAgeSlope, [&](int g) { return s2(g) * (dm(g).*dmAgeBeta) / (scale * AgeScale); });
    };
    continuous(BloodPressure, &TSexModel::Sbp, &TSexModel::AgeSbp, SbpCentre, SbpScale, &TOpSexModel::Sbp,
               &TOpSexModel::AgeSbp, OpSbpCentre, &TDiabetesSexModel::Sbp, &TDiabetesSexModel::AgeSbp);
    continuous(Cholesterol, &TSexModel::TotalChol, &TSexModel::AgeTotalChol, TotalCholCentre, TotalCholScale,
               &TOpSexModel::TotalChol, &TOpSexModel::AgeTotalChol, OpTotalCholCentre, &TDiabetesSexModel::TotalChol,
               &TDiabetesSexModel::AgeTotalChol);
    add(Smoking, KindBeta, [&](int g) { return s2(g) * sex(g).Smoking; });
    add(Smoking, KindInter, [&](int) { return 0.0; });
    add(Smoking, KindAgeSlope, [&](int g) { return s2(g) * sex(g).AgeSmoking / AgeScale; });
    add(Smoking, KindOpBeta, [&](int g) { return op2(g) * op(g).Smoking; });
    add(Smoking, KindOpAgeSlope, [&](int g) { return op2(g) * op(g).AgeSmoking; });
    add(Smoking, KindDmBeta, [&](int g) { return s2(g) * dm(g).Smoking; });
    add(Smoking, KindDmAgeSlope, [&](int g) { return s2(g) * dm(g).AgeSmoking / AgeScale; });
    // SCORE2-Diabetes' diabetes terms are SCORE2's, so kinds 1 and 4 serve both.
    add(Diabetes, KindBeta, [&](int g) { return s2(g) * sex(g).Diabetes; });
    add(Diabetes, KindAgeSlope, [&](int g) { return s2(g) * sex(g).AgeDiabetes / AgeScale; });
    add(Diabetes, KindOpBeta, [&](int g) { return op2(g) * op(g).Diabetes; });
    add(Diabetes, KindOpAgeSlope, [&](int g) { return op2(g) * op(g).AgeDiabetes; });
    continuous(Hdl, &TSexModel::Hdl, &TSexModel::AgeHdl, HdlCentre, HdlScale, &TOpSexModel::Hdl, &TOpSexModel::AgeHdl,
               OpHdlCentre, &TDiabetesSexModel::Hdl, &TDiabetesSexModel::AgeHdl);
    // The model's own term on the Sex row: 4 SCORE2-OP's constant at 73, 5 its
    // age gradient per year, 6 the baseline's gradient L, 7 the
    // difference of SCORE2-Diabetes' age gradient from SCORE2's, per year.
    add(Sex, KindAgeSlope, [&](int g) { return OpShift(region, g).Constant; });
    add(Sex, KindOpBeta, [&](int g) { return OpShift(region, g).Gradient; });
    add(Sex, KindOpAgeSlope, [&](int g) { return Gompertz(region, g).L; });
    add(Sex, KindOpCentre, [&](int g) { return s2(g) * (dm(g).Age - sex(g).Age) / AgeScale; });
    add(HbA1c, KindBeta, [&](int g) { return s2(g) * dm(g).HbA1c / HbA1cScale; });
    add(HbA1c, KindConst, [&](int) { return HbA1cCentre; });
    add(HbA1c, KindInter, [&](int) { return 0.0; });
    add(HbA1c, KindAgeSlope, [&](int g) { return s2(g) * dm(g).AgeHbA1c / (HbA1cScale * AgeScale); });
    // eGFR: 1 the coefficient of cegfr, 2 the centre of ln eGFR, 4 the
    // coefficient of cegfr squared, 5 its age interaction per year, 6 the scale.
    add(Egfr, KindBeta, [&](int g) { return s2(g) * dm(g).Egfr; });
    add(Egfr, KindConst, [&](int) { return LnEgfrCentre; });
    add(Egfr, KindAgeSlope, [&](int g) { return s2(g) * dm(g).Egfr2; });
    add(Egfr, KindOpBeta, [&](int g) { return s2(g) * dm(g).AgeEgfr / AgeScale; });
    add(Egfr, KindOpAgeSlope, [&](int) { return LnEgfrScale; });
    add(AgeAtDiagnosis, KindBeta, [&](int g) { return s2(g) * dm(g).AgeDiagnosis / AgeDiagnosisScale; });
    add(AgeAtDiagnosis, KindConst, [&](int) { return AgeDiagnosisCentre; });
    return rows;
}

inline std::vector<TBaselineRow> BaselineRows(const TRegion& region) {
    std::vector<TBaselineRow> rows;
    for (int group = 0; group < 2; ++group)
        for (int age = FirstAge; age <= LastAge; ++age)
            rows.push_back({group, age, BaselineSurvival(region, group, age)});
    return rows;
}

// ---------------------------------------------------------------- formulas

// The formulas of the Risks_P and Risks_D rows. A missing value (Measure
// gives -1) adds nothing; a measured factor without a goal keeps its
// examination value in the treatment estimate. Every formula decides the
// patient's model the same way, from the age and the recorded values (never
// the goals), so both estimates use one model.

// Sets dm: SCORE2-Diabetes applies (a diabetic under 70 with HbA1c, eGFR and
// the age at diagnosis recorded). In the diabetes variant every patient is
// diabetic; otherwise the Diabetes base value says so.
inline std::string ModelChoice(bool diabetesModel) {
    // Nested tests: the language evaluates both sides of AND, and most
    // patients are settled by the first lookup.
    return std::string("a := Age()\n"
                       "dm := FALSE\n") +
           (diabetesModel ? "" : "IF Examination('Diabetes') = 1 THEN\n") +
           "IF a <= 69 THEN\n"
           "IF Examination('HbA1c') > 0 THEN\n"
           "IF Examination('eGFR') > 0 THEN\n"
           "dm := Examination('Age at diabetes diagnosis') > 0\n";
}

// Sets b, the factor's coefficient per stored unit at this age in the
// patient's model, and c, the model's centre (needs ModelChoice first).
inline std::string SlopeAndCentre(const std::string& n) {
    return "b := Beta(" + n + ") + Coefficient(" + n + ", 4) * (a - 60)\n"
           "c := Const(" + n + ")\n"
           "IF a >= 70 THEN\n"
           "BEGIN\n"
           "  b := Coefficient(" + n + ", 5) + Coefficient(" + n + ", 6) * (a - 73)\n"
           "  c := Coefficient(" + n + ", 7)\n"
           "END\n"
           "ELSE IF dm THEN b := Coefficient(" + n + ", 8) + Coefficient(" + n + ", 9) * (a - 60)\n";
}

inline std::string ContinuousFormula(const std::string& name, const std::string& what, bool diabetesModel) {
    const std::string n = "'" + name + "'";
    return "{ " + what + ": SCORE2 centred at Const with its age interaction per year from 60; SCORE2-OP from 70 "
           "(kinds 5 to 7); SCORE2-Diabetes (kinds 8 and 9) }\n"
           "Result := 0\n" + ModelChoice(diabetesModel) + SlopeAndCentre(n) +
           "x := Measure(" + n + ")\n"
           "IF x <= 0 THEN x := Examination(" + n + ")\n"
           "IF x > 0 THEN Result := b * (x - c)";
}

inline std::string SmokingFormula(bool diabetesModel) {
    return "{ Current smoking (2); never and former smokers add nothing. SCORE2, SCORE2-OP from 70, SCORE2-Diabetes }\n"
           "Result := 0\n" + ModelChoice(diabetesModel) + SlopeAndCentre("'Smoking'") +
           "IF Measure('Smoking') = 2 THEN Result := b";
}

inline std::string DiabetesFormula(bool diabetesModel) {
    const std::string term = "IF a >= 70 THEN Result := Coefficient('Diabetes', 5) + Coefficient('Diabetes', 6) * (a - 73)\n"
                             "ELSE Result := Beta('Diabetes') + Coefficient('Diabetes', 4) * (a - 60)";
    if (diabetesModel)
        return "{ Every patient of the diabetes model has diabetes: SCORE2 (and SCORE2-Diabetes) to 69, SCORE2-OP from 70 }\n"
               "a := Age()\n" + term;
    return "{ Diabetes, from the base value where the patient has one: SCORE2 to 69, SCORE2-OP from 70 }\n"
           "Result := 0\n"
           "a := Age()\n"
           "IF Measure('Diabetes') = 1 THEN\n" + term;
}

// The model's own term: SCORE2-OP's constant and age gradient beyond the
// baseline's from 70 (for a period other than 10 years with its own share of
// the 10-year hazard, ln q found by Newton's method), SCORE2-Diabetes'
// steeper age gradient under 70.
inline std::string ModelTermFormula(bool diabetesModel) {
    return "{ Sex chooses the group. Its term is the model's own beyond the SCORE2 baseline: SCORE2-OP from 70, "
           "SCORE2-Diabetes' age gradient }\n"
           "Result := 0\n" + ModelChoice(diabetesModel) +
           "IF a >= 70 THEN\n"
           "BEGIN\n"
           "  g := Coefficient('Sex', 5)\n"
           "  l := Coefficient('Sex', 6)\n"
           "  Result := Coefficient('Sex', 4) + (g - l) * (a - 73)\n"
           "  p := Prediction()\n"
           "  IF p <> 10 THEN\n"
           "  BEGIN\n"
           "    e := 2.718281828459045\n"
           "    q := ((e ^ (p * g) - 1) / (e ^ (10 * g) - 1)) / ((e ^ (p * l) - 1) / (e ^ (10 * l) - 1))\n"
           "    y := 0\n"
           "    FOR i := 1 TO 12 DO y := y - 1 + q / e ^ y\n"
           "    Result := Result + y\n"
           "  END\n"
           "END\n"
           "ELSE IF dm THEN Result := Coefficient('Sex', 7) * (a - 60)";
}

inline std::string HbA1cFormula(bool diabetesModel) {
    return "{ SCORE2-Diabetes: HbA1c in mmol/mol, centred at Const, with its age interaction per year from 60 }\n"
           "Result := 0\n" + ModelChoice(diabetesModel) +
           "IF dm THEN\n"
           "BEGIN\n"
           "  x := Measure('HbA1c')\n"
           "  IF x <= 0 THEN x := Examination('HbA1c')\n"
           "  Result := (Beta('HbA1c') + Coefficient('HbA1c', 4) * (a - 60)) * (x - Const('HbA1c'))\n"
           "END";
}

// ln eGFR by Newton's method (the language has no logarithm): from the
// centre, twelve steps reach full precision for every eGFR the journal takes.
inline std::string EgfrFormula(bool diabetesModel) {
    return "{ SCORE2-Diabetes: c = (ln eGFR - Const) / kind 6; Beta * c + kind 4 * c * c + kind 5 * c per year from 60 }\n"
           "Result := 0\n" + ModelChoice(diabetesModel) +
           "IF dm THEN\n"
           "BEGIN\n"
           "  x := Examination('eGFR')\n"
           "  e := 2.718281828459045\n"
           "  y := Const('eGFR')\n"
           "  FOR i := 1 TO 12 DO y := y - 1 + x / e ^ y\n"
           "  c := (y - Const('eGFR')) / Coefficient('eGFR', 6)\n"
           "  Result := Beta('eGFR') * c + Coefficient('eGFR', 4) * c * c + Coefficient('eGFR', 5) * (a - 60) * c\n"
           "END";
}

inline std::string AgeAtDiagnosisFormula(bool diabetesModel) {
    return "{ SCORE2-Diabetes: the age at diagnosis, centred at Const }\n"
           "Result := 0\n" + ModelChoice(diabetesModel) +
           "IF dm THEN Result := Beta('Age at diabetes diagnosis') * (Examination('Age at diabetes diagnosis') - "
           "Const('Age at diabetes diagnosis'))";
}

inline std::string NoTermFormula(const std::string& why) { return "{ " + why + " }\nResult := 0"; }

struct TRiskRow {
    int RiskId;
    bool Active, Visible, Enabled;
    std::string Expression, Adjust; // empty: NULL
    bool NotUsedInCalc;
};

// The diabetes factors are shown in the diabetes variant only, where every
// patient's model can use them; the other variant keeps their rows (enabled,
// not shown) so that a value typed for a diabetic is never lost on a switch.
inline std::vector<TRiskRow> RiskRows(bool diabetesModel) {
    const std::string outside = "Not part of SCORE2: entered and shown, adds nothing";
    const bool d = diabetesModel;
    return {
        {BloodPressure, true, true, true, ContinuousFormula("Blood pressure", "Systolic blood pressure", d), "", false},
        {Cholesterol, true, true, true, ContinuousFormula("Cholesterol", "Total cholesterol", d), "", false},
        {Smoking, true, true, true, SmokingFormula(d), "", false},
        {Weight, false, true, true, "", "", true},
        {Sex, true, true, true, ModelTermFormula(d), "", false},
        {FamilyHistory, true, true, true, NoTermFormula(outside), "", true},
        {Diabetes, true, true, true, DiabetesFormula(d), "", false},
        {Height, false, true, true, "", "", true},
        {PreviousHeartDisease, true, true, true, NoTermFormula("SCORE2 is for people without cardiovascular disease; adds nothing"), "", true},
        {Hdl, true, true, true, ContinuousFormula("HDL", "HDL cholesterol", d), "", false},
        {Bmi, true, true, true, NoTermFormula(outside), "Result := Min(Examination('BMI'), 25)", true},
        {HbA1c, true, d, true, HbA1cFormula(d), "", false},
        {Egfr, true, d, true, EgfrFormula(d), "", false},
        {AgeAtDiagnosis, true, d, true, AgeAtDiagnosisFormula(d), "", false},
    };
}

// ---------------------------------------------------------------- SQL text

// Shortest text that reads back as the same double, locale-free.
inline std::string Number(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

inline std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

inline std::string QuotedOrNull(const std::string& text) { return text.empty() ? "NULL" : Quoted(text); }

inline const char* BeginMarker = "-- >>> Generated by tools/score2 (score2-generate --write data/TavloCalc.sql): do not edit by hand.";
inline const char* EndMarker = "-- <<< End of the rows generated by tools/score2.";

} // namespace Score2
