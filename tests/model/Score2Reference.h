#pragma once
// SCORE2 (ESC 2021) as published: the 10-year risk of fatal and non-fatal
// cardiovascular disease for ages 40 to 69, recalibrated to a risk region;
// from 70 to 89 SCORE2-OP (ESC 2021), and for a diabetic under 70 with HbA1c,
// eGFR and the age at diagnosis known SCORE2-Diabetes (ESC 2023).
// Written out on its own from the published equations, so that the model
// data and the calculation are checked against something they do not share.

#include <cmath>

namespace Score2Reference {

enum class Region { Low = 1, Moderate = 2, High = 3, VeryHigh = 4 }; // the CalcID of the shipped model
enum class Sex { Male = 0, Female = 1 };                           // the model group

struct Patient {
    Sex sex = Sex::Male;
    double age = 60;  // years
    double sbp = 120; // systolic blood pressure, mmHg
    double tc = 6;    // total cholesterol, mmol/L
    double hdl = 1.3; // HDL cholesterol, mmol/L
    bool smoker = false;
    bool diabetes = false;
    double hba1c = -1;          // mmol/mol; below 0 not known
    double egfr = -1;           // mL/min/1.73 m²; below 0 not known
    double ageAtDiagnosis = -1; // years; below 0 not known
};

inline bool UsesScore2Diabetes(const Patient& p) {
    return p.diabetes && p.age < 70 && p.hba1c > 0 && p.egfr > 0 && p.ageAtDiagnosis > 0;
}

inline double Recalibrated(double uncalibrated, double scale1, double scale2) {
    return 1 - std::exp(-std::exp(scale1 + scale2 * std::log(-std::log(1 - uncalibrated))));
}

// SCORE2-OP, ages 70 to 89.
inline double OlderPersonsRisk(const Patient& p, Region region) {
    const double cage = p.age - 73, csbp = p.sbp - 150, ctc = p.tc - 6, chdl = p.hdl - 1.4;
    const double smoke = p.smoker ? 1 : 0, diab = p.diabetes ? 1 : 0;
    const bool male = p.sex == Sex::Male;
    double lp = 0, mean = 0, s0 = 0;
    if (male) {
        lp = 0.0634 * cage + 0.4245 * diab - 0.0174 * cage * diab + 0.3524 * smoke - 0.0247 * cage * smoke
           + 0.0094 * csbp - 0.0005 * cage * csbp + 0.0850 * ctc + 0.0073 * cage * ctc - 0.3564 * chdl
           + 0.0091 * cage * chdl;
        mean = 0.0929;
        s0 = 0.7576;
    } else {
        lp = 0.0789 * cage + 0.6010 * diab - 0.0107 * cage * diab + 0.4921 * smoke - 0.0255 * cage * smoke
           + 0.0102 * csbp - 0.0004 * cage * csbp + 0.0605 * ctc - 0.0009 * cage * ctc - 0.3040 * chdl
           + 0.0154 * cage * chdl;
        mean = 0.2288;
        s0 = 0.8082;
    }
    double scale1 = 0, scale2 = 0;
    switch (region) {
    case Region::Low:      scale1 = male ? -0.34 : -0.52; scale2 = male ? 1.19 : 1.01; break;
    case Region::Moderate: scale1 = male ? 0.01 : -0.10;  scale2 = male ? 1.25 : 1.10; break;
    case Region::High:     scale1 = male ? 0.08 : 0.38;   scale2 = male ? 1.15 : 1.09; break;
    case Region::VeryHigh: scale1 = male ? 0.05 : 0.38;   scale2 = male ? 0.70 : 0.69; break;
    }
    return Recalibrated(1 - std::pow(s0, std::exp(lp - mean)), scale1, scale2);
}

// The age gradient per year of SCORE2-OP's recalibrated log hazard.
inline double OlderPersonsAgeGradient(Sex sex, Region region) {
    const double scale2[4][2] = {{1.19, 1.01}, {1.25, 1.10}, {1.15, 1.09}, {0.70, 0.69}};
    return scale2[int(region) - 1][int(sex)] * (sex == Sex::Male ? 0.0634 : 0.0789);
}

// Risk as a fraction (0.05 is 5 %), by the model that applies to the patient.
inline double TenYearRisk(const Patient& p, Region region) {
    if (p.age >= 70)
        return OlderPersonsRisk(p, region);
    const double cage = (p.age - 60) / 5;
    const double csbp = (p.sbp - 120) / 20;
    const double ctc = p.tc - 6;
    const double chdl = (p.hdl - 1.3) / 0.5;
    const double smoke = p.smoker ? 1 : 0;
    const double diab = p.diabetes ? 1 : 0;

    double lp = 0, s0 = 0;
    if (UsesScore2Diabetes(p)) {
        const double cdiag = (p.ageAtDiagnosis - 50) / 5, ca1c = (p.hba1c - 31) / 9.34;
        const double cegfr = (std::log(p.egfr) - 4.5) / 0.15;
        if (p.sex == Sex::Male) {
            lp = 0.5368 * cage + (0.4774 - 0.0672 * cage) * smoke + (0.1322 - 0.0268 * cage) * csbp
               + (0.6457 - 0.0983 * cage) * diab + (0.1102 - 0.0181 * cage) * ctc + (-0.1087 + 0.0095 * cage) * chdl
               - 0.0998 * diab * cdiag + (0.0955 - 0.0134 * cage) * ca1c - 0.0591 * cegfr + 0.0058 * cegfr * cegfr
               + 0.0115 * cage * cegfr;
            s0 = 0.9605;
        } else {
            lp = 0.6624 * cage + (0.6139 - 0.1122 * cage) * smoke + (0.1421 - 0.0167 * cage) * csbp
               + (0.8096 - 0.1272 * cage) * diab + (0.1127 - 0.0200 * cage) * ctc + (-0.1568 + 0.0186 * cage) * chdl
               - 0.1180 * diab * cdiag + (0.1173 - 0.0196 * cage) * ca1c - 0.0640 * cegfr + 0.0062 * cegfr * cegfr
               + 0.0169 * cage * cegfr;
            s0 = 0.9776;
        }
    } else if (p.sex == Sex::Male) {
        lp = 0.3742 * cage + 0.6012 * smoke + 0.2777 * csbp + 0.6457 * diab + 0.1458 * ctc - 0.2698 * chdl
           - 0.0755 * cage * smoke - 0.0255 * cage * csbp - 0.0983 * cage * diab - 0.0281 * cage * ctc
           + 0.0426 * cage * chdl;
        s0 = 0.9605;
    } else {
        lp = 0.4648 * cage + 0.7744 * smoke + 0.3131 * csbp + 0.8096 * diab + 0.1002 * ctc - 0.2606 * chdl
           - 0.1088 * cage * smoke - 0.0277 * cage * csbp - 0.1272 * cage * diab - 0.0226 * cage * ctc
           + 0.0613 * cage * chdl;
        s0 = 0.9776;
    }
    const double uncalibrated = 1 - std::pow(s0, std::exp(lp));

    const bool male = p.sex == Sex::Male;
    double scale1 = 0, scale2 = 0;
    switch (region) {
    case Region::Low:      scale1 = male ? -0.5699 : -0.7380; scale2 = male ? 0.7476 : 0.7019; break;
    case Region::Moderate: scale1 = male ? -0.1565 : -0.3143; scale2 = male ? 0.8009 : 0.7701; break;
    case Region::High:     scale1 = male ? 0.3207 : 0.5710;   scale2 = male ? 0.9360 : 0.9369; break;
    case Region::VeryHigh: scale1 = male ? 0.5836 : 0.9412;   scale2 = male ? 0.8294 : 0.8329; break;
    }
    return 1 - std::exp(-std::exp(scale1 + scale2 * std::log(-std::log(1 - uncalibrated))));
}

} // namespace Score2Reference
