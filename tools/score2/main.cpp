// score2-generate: writes the SCORE2 rows of the application database seed.
//
//   score2-generate                  check the fit, print the block
//   score2-generate --write FILE     check the fit, replace the block in FILE
//   score2-generate --check FILE     check the fit, fail when FILE's block differs
//
// The fit is checked before anything is written: for every region, sex,
// age from 40 to 89 and a grid of values (diabetics with and without HbA1c,
// eGFR and the age at diagnosis), the program's form with the rows as they
// will be stored (their text read back) must give the published risk of the
// patient's model (SCORE2, SCORE2-OP or SCORE2-Diabetes) within 1e-9.

#include "Score2Sql.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using namespace Score2;

// Checks that the generated seed rows reproduce the published SCORE2 equations, then prints the
// generated SQL block or puts it into a file. VerifyFit builds one TStoredModel per region from
// the rows, each value passed through Number and parsed back by ReadBack, so the check sees the
// text the database will hold. It compares that model's Risk with PublishedRisk over a grid of
// patients and keeps the largest absolute difference. main prints or writes nothing unless that
// difference is at most 1e-9. In file modes it finds the single marked block, then compares it or
// replaces it through a temporary file.
double ReadBack(double value) {
    const std::string text = Number(value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    return back;
}

// A patient of the fit check; HbA1c, eGFR and the age at diagnosis below 0
// are not recorded.
struct TPatient {
    // Group indexes OpSexes, DiabetesSexes, Sexes and the region's scale arrays; VerifyFit uses
    // only 0 and 1.
    int Group, Age;
    double Sbp, Tc, Hdl;
    bool Smoker, Diabetic;
    // With these defaults DiabetesModel is false, so a patient given only the first seven fields
    // gets SCORE2 or SCORE2-OP.
    double HbA1c = -1, Egfr = -1, AgeAtDiagnosis = -1;
    bool DiabetesModel() const { return Diabetic && Age <= 69 && HbA1c > 0 && Egfr > 0 && AgeAtDiagnosis > 0; }
};

// Recalibrates an uncalibrated risk p. With s1 = 0 and s2 = 1 it returns p unchanged, since
// exp(-exp(log(-log(1 - p)))) is 1 - p.
double Calibrated(double s1, double s2, double p) { return 1 - std::exp(-std::exp(s1 + s2 * std::log(-std::log(1 - p)))); }

// The published equations, in their own terms.
double PublishedRisk(const TRegion& region, const TPatient& x) {
    const size_t g = size_t(x.Group);
    const double smoke = x.Smoker ? 1 : 0, diab = x.Diabetic ? 1 : 0;
    // From 70 the older-persons model applies, centred at age 73, SBP 150, TC 6 and HDL 1.4, with
    // its mean linear predictor subtracted before the baseline power.
    if (x.Age >= 70) {
        const TOpSexModel& m = OpSexes[g];
        const double cage = x.Age - 73, csbp = x.Sbp - 150, ctc = x.Tc - 6, chdl = x.Hdl - 1.4;
        const double lp = m.Age * cage + m.Diabetes * diab + m.AgeDiabetes * cage * diab + m.Smoking * smoke +
                          m.AgeSmoking * cage * smoke + m.Sbp * csbp + m.AgeSbp * cage * csbp + m.TotalChol * ctc +
                          m.AgeTotalChol * cage * ctc + m.Hdl * chdl + m.AgeHdl * cage * chdl;
        return Calibrated(region.OpScale1[g], region.OpScale2[g], 1 - std::pow(m.S0, std::exp(lp - m.Mean)));
    }
    // Under 70, age counts in 5-year steps from 60, SBP in 20 mmHg steps from 120 and HDL in 0.5
    // steps from 1.3. For example, age 65 and SBP 140 give cage 1 and csbp 1.
    const double cage = (x.Age - 60) / 5.0, csbp = (x.Sbp - 120) / 20, ctc = x.Tc - 6, chdl = (x.Hdl - 1.3) / 0.5;
    double lp = 0;
    if (x.DiabetesModel()) {
        const TDiabetesSexModel& m = DiabetesSexes[g];
        // Diagnosis age counts in 5-year steps from 50, HbA1c in 9.34 steps from 31, and log eGFR
        // in 0.15 steps from 4.5, with an added square term.
        const double cdiag = (x.AgeAtDiagnosis - 50) / 5, ca1c = (x.HbA1c - 31) / 9.34,
                     cegfr = (std::log(x.Egfr) - 4.5) / 0.15;
        lp = m.Age * cage + (m.Smoking + m.AgeSmoking * cage) * smoke + (m.Sbp + m.AgeSbp * cage) * csbp +
             (m.Diabetes + m.AgeDiabetes * cage) * diab + (m.TotalChol + m.AgeTotalChol * cage) * ctc +
             (m.Hdl + m.AgeHdl * cage) * chdl + m.AgeDiagnosis * diab * cdiag + (m.HbA1c + m.AgeHbA1c * cage) * ca1c +
             m.Egfr * cegfr + m.Egfr2 * cegfr * cegfr + m.AgeEgfr * cage * cegfr;
    } else {
        const TSexModel& m = Sexes[g];
        lp = m.Age * cage + m.Smoking * smoke + m.Sbp * csbp + m.Diabetes * diab + m.TotalChol * ctc + m.Hdl * chdl +
             m.AgeSmoking * cage * smoke + m.AgeSbp * cage * csbp + m.AgeDiabetes * cage * diab +
             m.AgeTotalChol * cage * ctc + m.AgeHdl * cage * chdl;
    }
    // Both branches under 70, the diabetes model included, take the baseline survival from
    // Sexes[g].S0.
    return Calibrated(region.Scale1[g], region.Scale2[g], 1 - std::pow(Sexes[g].S0, std::exp(lp)));
}

// The program's form on the stored rows: the factor formulas' terms summed,
// the baseline looked up at the age and 10 years on.
struct TStoredModel {
    // A key that no row supplies is read as 0 by C.
    std::map<std::tuple<int, int, int>, double> Values; // risk, kind, group
    // Risk reads ages a and a + Period here, so the rows must cover both for every age checked;
    // at() throws otherwise.
    std::map<std::pair<int, int>, double> Baseline;     // group, age

    explicit TStoredModel(const TRegion& region) {
        for (const TValueRow& row : ValueRows(region))
            Values[{row.RiskId, row.Kind, row.Group}] = ReadBack(row.Value);
        for (const TBaselineRow& row : BaselineRows(region))
            Baseline[{row.Group, row.Age}] = ReadBack(row.Value);
    }
    double C(int riskId, int kind, int group) const {
        auto it = Values.find({riskId, kind, group});
        return it == Values.end() ? 0 : it->second;
    }
    // b * (x - c) with the coefficients of the patient's model, as the formulas read them.
    double Slope(int riskId, const TPatient& p) const {
        // Slopes multiply age in whole years from 73 or 60 and the raw value minus its centre. For
        // the fit to pass, the stored coefficients must already carry the scalings PublishedRisk
        // applies.
        if (p.Age >= 70)
            return C(riskId, KindOpBeta, p.Group) + C(riskId, KindOpAgeSlope, p.Group) * (p.Age - 73);
        if (p.DiabetesModel())
            return C(riskId, KindDmBeta, p.Group) + C(riskId, KindDmAgeSlope, p.Group) * (p.Age - 60);
        return C(riskId, KindBeta, p.Group) + C(riskId, KindAgeSlope, p.Group) * (p.Age - 60);
    }
    double Term(int riskId, const TPatient& p, double x) const {
        // Only patients aged 70 and over use KindOpCentre. The diabetes model shares KindConst
        // with SCORE2.
        const double centre = p.Age >= 70 ? C(riskId, KindOpCentre, p.Group) : C(riskId, KindConst, p.Group);
        return Slope(riskId, p) * (x - centre);
    }
    double Risk(const TPatient& p) const {
        const int g = p.Group, a = p.Age;
        double sum = Term(BloodPressure, p, p.Sbp) + Term(Cholesterol, p, p.Tc) + Term(Hdl, p, p.Hdl);
        if (p.Smoker)
            sum += Slope(Smoking, p);
        // Unlike Slope, the diabetes factor under 70 reads KindBeta and KindAgeSlope even when the
        // diabetes model applies.
        if (p.Diabetic)
            sum += a >= 70 ? C(Diabetes, KindOpBeta, g) + C(Diabetes, KindOpAgeSlope, g) * (a - 73)
                           : C(Diabetes, KindBeta, g) + C(Diabetes, KindAgeSlope, g) * (a - 60);
        // The Sex row is read differently from the other factors. From 70, KindAgeSlope is a
        // constant and OpBeta minus OpAgeSlope multiplies age from 73. Under 70, only the diabetes
        // model adds an age term here, from KindOpCentre.
        if (a >= 70)
            sum += C(Sex, KindAgeSlope, g) + (C(Sex, KindOpBeta, g) - C(Sex, KindOpAgeSlope, g)) * (a - 73);
        else if (p.DiabetesModel()) {
            // This mirrors cegfr. Egfr's KindConst and KindOpAgeSlope act as centre and step. Then
            // KindBeta, KindAgeSlope and KindOpBeta give the linear, square and age-interaction
            // terms.
            const double c = (std::log(p.Egfr) - C(Egfr, KindConst, g)) / C(Egfr, KindOpAgeSlope, g);
            sum += C(Sex, KindOpCentre, g) * (a - 60) +
                   (C(HbA1c, KindBeta, g) + C(HbA1c, KindAgeSlope, g) * (a - 60)) * (p.HbA1c - C(HbA1c, KindConst, g)) +
                   C(Egfr, KindBeta, g) * c + C(Egfr, KindAgeSlope, g) * c * c + C(Egfr, KindOpBeta, g) * (a - 60) * c +
                   C(AgeAtDiagnosis, KindBeta, g) * (p.AgeAtDiagnosis - C(AgeAtDiagnosis, KindConst, g));
        }
        // This is the survival from age a to a + Period. For example, a ratio of 0.95 with sum 0
        // gives a risk of 0.05.
        const double ratio = Baseline.at({g, a + Period}) / Baseline.at({g, a});
        return 1 - std::pow(ratio, std::exp(sum));
    }
};

double VerifyFit() {
    double worst = 0;
    for (const TRegion& region : Regions) {
        const TStoredModel stored(region);
        auto see = [&](const TPatient& p) {
            // worst holds the largest absolute difference over every region and patient seen.
            worst = std::max(worst, std::fabs(stored.Risk(p) - PublishedRisk(region, p)));
        };
        // Each group and age gets 144 patients with no HbA1c, eGFR or diagnosis age. Diabetics up
        // to Score2LastAge also get 18 more.
        for (int group = 0; group < 2; ++group)
            for (int age = FirstAge; age <= OpLastAge; ++age)
                for (double sbp : {90.0, 120.0, 145.0, 180.0})
                    for (double tc : {3.0, 6.0, 8.5})
                        for (double hdl : {0.7, 1.3, 2.4})
                            for (bool smoker : {false, true})
                                for (bool diabetic : {false, true}) {
                                    TPatient p{group, age, sbp, tc, hdl, smoker, diabetic};
                                    see(p);
                                    // The same p is reused, and each pass of the inner loops
                                    // overwrites all three values. Diagnosis is tried at 30 and at
                                    // the patient's current age.
                                    if (!diabetic || age > Score2LastAge)
                                        continue;
                                    for (double a1c : {35.0, 53.0, 90.0})
                                        for (double egfr : {30.0, 90.0, 110.0})
                                            for (double diagnosis : {30.0, double(age)}) {
                                                p.HbA1c = a1c;
                                                p.Egfr = egfr;
                                                p.AgeAtDiagnosis = diagnosis;
                                                see(p);
                                            }
                                }
    }
    return worst;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The block from the begin marker's line to the end of the end marker's
// line; false when the file does not hold exactly one.
bool FindBlock(const std::string& text, size_t& from, size_t& to) {
    // Both markers must occur exactly once, with the begin marker first. Any other layout is
    // refused, not guessed at.
    from = text.find(BeginMarker);
    const size_t end = text.find(EndMarker);
    if (from == std::string::npos || end == std::string::npos || end < from ||
        text.find(BeginMarker, from + 1) != std::string::npos || text.find(EndMarker, end + 1) != std::string::npos)
        return false;
    // The block ends just past the end marker's newline, or at the end of the text when that line
    // has none.
    to = text.find('\n', end);
    to = to == std::string::npos ? text.size() : to + 1;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // Only no arguments, or a mode and a file, are accepted. Anything else exits with 2.
    if (!(argc == 1 || (argc == 3 && (mode == "--write" || mode == "--check")))) {
        std::fprintf(stderr, "usage: score2-generate [--write FILE | --check FILE]\n");
        return 2;
    }
    const double worst = VerifyFit();
    // A failed fit exits with 1 before the block is generated or any file is read.
    if (!(worst <= 1e-9)) {
        std::fprintf(stderr, "score2-generate: the fitted rows differ from the published risk by %g\n", worst);
        return 1;
    }
    const std::string block = GeneratedSql();
    if (argc == 1) {
        std::fwrite(block.data(), 1, block.size(), stdout);
        return 0;
    }
    const std::string path = argv[2];
    std::string text;
    size_t from = 0, to = 0;
    if (!ReadFile(path, text)) {
        std::fprintf(stderr, "score2-generate: cannot read %s\n", path.c_str());
        return 1;
    }
    if (!FindBlock(text, from, to)) {
        std::fprintf(stderr, "score2-generate: %s must hold the generated block once, between the lines\n%s\n%s\n",
                     path.c_str(), BeginMarker, EndMarker);
        return 1;
    }
    // The comparison is byte for byte and includes the end marker line's newline.
    const bool same = text.compare(from, to - from, block) == 0;
    if (mode == "--check") {
        std::fprintf(stderr, "score2-generate: %s %s (largest difference from the published risk %g)\n", path.c_str(),
                     same ? "is up to date" : "differs from the generated rows", worst);
        return same ? 0 : 1;
    }
    // An up-to-date file is left untouched.
    if (!same) {
        text.replace(from, to - from, block);
        // The new text goes to a sibling file that is renamed over the target. A failed write
        // therefore leaves the original as it was.
        const std::string temporary = path + ".score2-new";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << text;
            // flush fails when the stream is already in a failed state, so this also catches a
            // failed write of the text. The enclosing scope closes the stream before the rename.
            if (!out.flush()) {
                std::fprintf(stderr, "score2-generate: cannot write %s\n", temporary.c_str());
                return 1;
            }
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "score2-generate: cannot replace %s\n", path.c_str());
            return 1;
        }
    }
    // Status goes to stderr, as in every mode, so stdout carries only the block when printing.
    std::fprintf(stderr, "score2-generate: %s %s (largest difference from the published risk %g)\n", path.c_str(),
                 same ? "was up to date" : "written", worst);
    return 0;
}
