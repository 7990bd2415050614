/*
 * Builds the scripts behind the composed rows by splicing one language's sentences, quoted with
 * Lit, into fixed script skeletons, so both languages get the same branches. Each builder returns
 * one script that assembles its answer in Result step by step. Most scripts end with PhdPrefix,
 * which puts the previous-heart-disease sentence in front of whatever Result holds by then.
 * ComposeRows calls every builder once per wording and tags each script with country, row name and
 * row type. The diabetesModel flag is passed unchanged to every builder that starts with
 * ModelChoice, so all rows of one set use the same model choice.
 */
#pragma once
// The composed texts of the SCORE2 models (Compose_P and Compose_D), in
// English for country 1 and Danish for country 2. Every text is a formula
// that reads the patient's values and the last calculation; the wording is
// kept here as plain sentences and the formulas around it are built below,
// so both languages run the same logic.

#include "Score2Model.h"

#include <string>
#include <vector>

namespace Score2 {

// Holds one language's wording, filled by positional aggregate initialisation in English() and
// Danish(). The initialisers there must follow the field order declared here, so a field added or
// moved must be added or moved at the same place in both lists. Fields ending in 1, 2, … are the
// pieces of one sentence, with a computed value spliced in between them.
struct TWording {
    // Becomes the CountryId of every TComposeRow built from this wording: 1 for English, 2 for
    // Danish.
    int CountryId;
    // Row names of the two group buttons, whose scripts return group 0 for men and group 1 for
    // women.
    std::string Men, Women;
    // Row names of the advice rows (type 2), the category and about rows (type 3); ScaleName below
    // names the type 4 row.
    std::string BloodPressureName, CholesterolName, HdlName, SmokingName, AllGoalsName, CategoryName, AboutName;
    // shared pieces of the advice texts
    std::string Lowers, Raises, Hardly, OfPresent, NoGoal, GoalBefore, GoalAfter;
    // the factors: missing value (before and after the centre value), value present, guideline
    std::string BpMissing1, BpMissing2, BpPresent, BpGuideline;
    // Total cholesterol pieces, used in the same four places as the blood pressure pieces;
    // TcMissing2 carries only the unit, because the centre value comes before it.
    std::string TcMissing1, TcMissing2, TcPresent, TcGuideline;
    // HDL pieces, used the same way; HdlGuideline replaces a goal range, since HDL has no
    // treatment target in the texts.
    std::string HdlMissing1, HdlMissing2, HdlPresent, HdlGuideline;
    // Smoking pieces: SmokeMissing for no record, NotSmoking1/2 around the recorded non-current
    // status, Smokes plus Stop1/2 around the stopping goal, or NoStopGoal when no goal of stopping
    // is set.
    std::string SmokeMissing, NotSmoking1, NotSmoking2, Smokes, Stop1, Stop2, NoStopGoal, SmokeGuideline;
    // Sum1 to Sum4 frame the prediction period, the present risk and the risk with all goals
    // reached; Fewer1/2 frame the difference per 100 patients.
    std::string Sum1, Sum2, Sum3, Sum4, Fewer1, Fewer2;
    // the model's reach
    std::string PhdShort, PhdLong, AgeOutside, DiabetesNote;
    // Category sentences for the cases that give no category (period other than 10 years, no age,
    // age outside 40 to 89) and the Estimate pieces that frame the model name and risk.
    std::string Period10, NoAge, CategoryAgeOutside, Estimate1, Estimate2, Under50, Over50;
    // Cat1 to Cat3 are the three SCORE2 and SCORE2-OP categories; Border12 and Border23 are used
    // when the rounded risk equals a whole threshold.
    std::string Cat1, Cat2, Cat3, Border12, Border23, Modifiers;
    // The six pieces of the about text; About2 to About5 frame the centre values of blood
    // pressure, cholesterol and HDL.
    std::string About1, About2, About3, About4, About5, About6;
    // the three models: the model used for a diabetic, the categories of SCORE2-OP and SCORE2-Diabetes
    std::string EstimateB, Score2Name, OpName, DmName;
    // Diabetes note pieces: DmMissing1/2 frame a list built from the three Missing names joined by
    // ListSeparator.
    std::string DmUsed, DmMissing1, DmMissing2, DmOld, MissingHbA1c, MissingEgfr, MissingDiagnosis, ListSeparator;
    // The SCORE2-OP and SCORE2-Diabetes category sentences; DmBorder stands for every whole
    // diabetes threshold at once.
    std::string Over70, OpNote, DmCategories, DmLow, DmModerate, DmHigh, DmVeryHigh, DmBorder;
    // Row name of the type 4 colour band row.
    std::string ScaleName;
};

// A function-local static, so the English wording is built once on first call and the returned
// reference stays valid for the rest of the program.
inline const TWording& English() {
    // The order of the literals follows the field order of TWording exactly; strings that start or
    // end with a space are joined to computed values in the scripts.
    static const TWording w{
        1, "Men", "Women",
        "Blood pressure", "Cholesterol", "HDL cholesterol", "Smoking", "All goals", "Risk category (ESC 2021)",
        "About SCORE2",
        "lowers the estimated risk by about ", "raises the estimated risk by about ", "hardly changes the estimated risk.",
        " % of its present value.", " No other goal is set, so the treatment estimate keeps the measured value.",
        " Reaching the goal of ", ", with everything else unchanged, ",
        "No systolic blood pressure is recorded at this examination. Until it is measured, the estimate counts it as ",
        " mmHg, which understates the risk of most patients.", "Systolic blood pressure is ",
        "The 2021 guidelines aim first at below 140 mmHg and then, if tolerated, at 120 to 130 mmHg for people under 70.",
        "No total cholesterol is recorded at this examination. Until it is measured, the estimate counts it as ",
        " mmol/L.", "Total cholesterol is ",
        "SCORE2 weighs total and HDL cholesterol; the guidelines set their lipid goals for LDL cholesterol, which this "
        "journal does not record, in steps by risk category.",
        "No HDL cholesterol is recorded at this examination. Until it is measured, the estimate counts it as ",
        " mmol/L.", "HDL cholesterol is ",
        "HDL cholesterol is not a treatment target in the guidelines; it rises with regular physical activity, weight "
        "loss and stopping smoking.",
        "Smoking is not recorded at this examination; the estimate counts the patient as a non-smoker.",
        "The patient does not smoke now (",
        "). SCORE2 counts only current smoking: former smokers get the risk of people who never smoked.",
        "The patient smokes.", " Stopping (goal: ", "), with everything else unchanged, ",
        " No goal of stopping is set, so the treatment estimate assumes the patient goes on smoking.",
        "Stopping smoking is the most effective single step; the guidelines recommend it for everyone who smokes, with "
        "support and medication where needed.",
        "Estimated risk of a fatal or non-fatal heart attack or stroke within ", " years: ", " % now, ",
        " % with every goal reached.", "Of 100 patients like this one, about ",
        " fewer would have such an event in that time if every goal were reached.",
        "Previous heart disease is recorded: SCORE2 does not apply to this patient, and the guidelines count the "
        "patient as very high risk. The figures below only show the direction and rough size of each change.",
        "Previous heart disease is recorded. SCORE2 is made for people without cardiovascular disease and does not "
        "apply to this patient: the 2021 guidelines count the patient as very high risk, with treatment of every risk "
        "factor to the goals of secondary prevention. The estimate shown is not a risk category for this patient.",
        "SCORE2 and SCORE2-OP together are made for ages 40 to 89, and at this age the program's figures go beyond "
        "them, so they are not given here.",
        "Diabetes with severe target-organ damage counts as very high risk whatever the estimate.",
        "The risk categories of the 2021 guidelines are set for the 10-year risk. Choose a prediction period of 10 "
        "years to place the patient in a category.",
        "No birth date is recorded, so the age and with it the risk category are unknown.",
        "SCORE2 and SCORE2-OP are made for ages 40 to 89, so their categories do not apply at this age.",
        "Estimated 10-year risk of fatal or non-fatal cardiovascular disease (", " %.",
        "For people under 50 the 2021 guidelines call a 10-year risk under 2.5 % low to moderate, 2.5 % to under "
        "7.5 % high and 7.5 % or more very high.",
        "For people aged 50 to 69 the 2021 guidelines call a 10-year risk under 5 % low to moderate, 5 % to under "
        "10 % high and 10 % or more very high.",
        "The patient is at low to moderate risk. Treatment of the risk factors is generally not recommended; "
        "lifestyle advice applies to everyone.",
        "The patient is at high risk. Treatment of the risk factors should be considered, weighing the expected "
        "benefit, risk modifiers, other illness and the patient's wishes.",
        "The patient is at very high risk. Treatment of the risk factors is recommended.",
        "The estimate lies at the border between low to moderate and high risk, which the rounded figure cannot "
        "settle. Risk modifiers and the patient's wishes decide whether treatment should be considered.",
        "The estimate lies at the border between high and very high risk. Treatment of the risk factors should at "
        "least be considered.",
        "Family history, obesity, social deprivation and other risk modifiers are not part of SCORE2; they can move "
        "a patient close to a threshold into the next category.",
        "SCORE2 (ESC 2021) estimates the 10-year risk of fatal and non-fatal cardiovascular disease (heart attack, "
        "stroke, cardiovascular death) in people aged 40 to 69 without known cardiovascular disease, SCORE2-OP (ESC "
        "2021) in people aged 70 to 89. They weigh age, sex, smoking, systolic blood pressure, total and HDL "
        "cholesterol and diabetes. For type 2 diabetes under 70, SCORE2-Diabetes (ESC 2023) also weighs HbA1c, "
        "kidney function (eGFR) and the age at diagnosis; it is used when all three are recorded. Each model is "
        "recalibrated to the risk region of the country; the United Kingdom is a low-risk country.",
        "A value that is not recorded counts at the centre of the model (blood pressure ", " mmHg, cholesterol ",
        " mmol/L, HDL ", " mmol/L, non-smoker): measure it before relying on the estimate. Former smokers count as "
        "never-smokers.",
        "The models publish 10-year risks only. For a 5-year period the program takes the share of the 10-year risk "
        "that falls in the first five years from each model's own rise of risk with age; the risk categories apply "
        "to 10 years.",
        "): about ", "SCORE2", "SCORE2-OP", "SCORE2-Diabetes",
        "Diabetes: the estimate uses SCORE2-Diabetes (ESC 2023), which weighs HbA1c, kidney function (eGFR) and the "
        "age at diagnosis besides the other factors.",
        "Diabetes: the estimate uses SCORE2 with its diabetes terms, because this is not recorded: ",
        ". With HbA1c, eGFR and the age at diagnosis recorded, the estimate uses SCORE2-Diabetes (ESC 2023), the "
        "model the guidelines give for type 2 diabetes.",
        "Diabetes: from 70 the estimate uses SCORE2-OP with its diabetes terms; SCORE2-Diabetes, which also weighs "
        "HbA1c, kidney function and the age at diagnosis, is made for ages 40 to 69.",
        "HbA1c", "eGFR", "the age at diagnosis", ", ",
        "For people aged 70 to 89 the 2021 guidelines (SCORE2-OP) call a 10-year risk under 7.5 % low to moderate, "
        "7.5 % to under 15 % high and 15 % or more very high.",
        "From 70 the benefit of treatment comes later; frailty, other illness, the number of drugs and the patient's "
        "wishes weigh as much as the estimate.",
        "For people with type 2 diabetes the 2023 guidelines (SCORE2-Diabetes) call a 10-year risk under 5 % low, 5 % "
        "to under 10 % moderate, 10 % to under 20 % high and 20 % or more very high.",
        "The patient is at low risk. Lifestyle advice and control of glucose, blood pressure and lipids as the "
        "diabetes guidelines set them apply.",
        "The patient is at moderate risk. Treatment of blood pressure and lipids to the goals of the diabetes "
        "guidelines should be considered, with lifestyle advice.",
        "The patient is at high risk. Treatment of blood pressure and lipids to the goals of the diabetes guidelines "
        "is recommended; glucose-lowering drugs with proven cardiovascular benefit should be considered.",
        "The patient is at very high risk. Intensive treatment of every risk factor is recommended, including "
        "glucose-lowering drugs with proven cardiovascular benefit (SGLT2 inhibitors or GLP-1 receptor agonists).",
        "The estimate lies on a threshold between two categories, which the rounded figure cannot settle; the higher "
        "category should at least be considered.",
        "Colour bands",
    };
    // Returns a reference, never a copy; ComposeRows takes its address.
    return w;
}

// Built the same way as English(), once, with the same field order; only the language of the text
// differs.
inline const TWording& Danish() {
    // The Danish pieces need not translate the English ones word for word, but each must still
    // read correctly around the same spliced value, since both languages use the same script
    // skeletons.
    static const TWording w{
        2, "Mænd", "Kvinder",
        "Blodtryk", "Kolesterol", "HDL-kolesterol", "Rygning", "Alle mål", "Risikokategori (ESC 2021)", "Om SCORE2",
        "falder den beregnede risiko med omkring ", "stiger den beregnede risiko med omkring ",
        "ændrer det næsten ikke den beregnede risiko.", " % af den nuværende.",
        " Der er ikke sat et andet mål, så behandlingsberegningen regner med den målte værdi.",
        " Når målet på ", " nås, og alt andet er uændret, ",
        "Der er ikke registreret et systolisk blodtryk ved denne undersøgelse. Indtil det er målt, regner beregningen "
        "med ",
        " mmHg, hvilket undervurderer risikoen for de fleste patienter.", "Det systoliske blodtryk er ",
        "Retningslinjerne fra 2021 sigter først mod under 140 mmHg og derefter, hvis det tåles, mod 120 til 130 mmHg "
        "hos personer under 70 år.",
        "Der er ikke registreret et totalkolesterol ved denne undersøgelse. Indtil det er målt, regner beregningen med ",
        " mmol/L.", "Totalkolesterol er ",
        "SCORE2 vægter total- og HDL-kolesterol; retningslinjerne sætter deres lipidmål for LDL-kolesterol, som "
        "journalen ikke registrerer, i trin efter risikokategori.",
        "Der er ikke registreret et HDL-kolesterol ved denne undersøgelse. Indtil det er målt, regner beregningen med ",
        " mmol/L.", "HDL-kolesterol er ",
        "HDL-kolesterol er ikke et behandlingsmål i retningslinjerne; det stiger med regelmæssig fysisk aktivitet, "
        "vægttab og rygestop.",
        "Rygning er ikke registreret ved denne undersøgelse; beregningen regner patienten som ikke-ryger.",
        "Patienten ryger ikke nu (",
        "). SCORE2 tæller kun nuværende rygning: tidligere rygere får samme risiko som personer, der aldrig har røget.",
        "Patienten ryger.", " Ved rygestop (mål: ", "), og alt andet uændret, ",
        " Der er ikke sat et mål om rygestop, så behandlingsberegningen regner med fortsat rygning.",
        "Rygestop er det enkelte skridt, der virker mest; retningslinjerne anbefaler det til alle, der ryger, med "
        "støtte og medicin efter behov.",
        "Beregnet risiko for en dødelig eller ikke-dødelig blodprop i hjertet eller et slagtilfælde inden for ",
        " år: ", " % nu og ", " % når alle mål er nået.", "Af 100 patienter som denne ville omkring ",
        " færre få en sådan hændelse i perioden, hvis alle mål blev nået.",
        "Der er registreret tidligere hjertesygdom: SCORE2 gælder ikke for patienten, og retningslinjerne regner "
        "patienten for at have meget høj risiko. Tallene nedenfor viser kun retning og omtrentlig størrelse af hver "
        "ændring.",
        "Der er registreret tidligere hjertesygdom. SCORE2 er lavet til personer uden hjerte-kar-sygdom og gælder ikke "
        "for patienten: retningslinjerne fra 2021 regner patienten for at have meget høj risiko, med behandling af alle "
        "risikofaktorer til målene for sekundær forebyggelse. Den viste beregning er ikke en risikokategori for "
        "patienten.",
        "SCORE2 og SCORE2-OP er tilsammen lavet til alderen 40 til 89 år, og i patientens alder rækker programmets "
        "tal ud over dem, så de gives ikke her.",
        "Diabetes med svær organskade regnes for meget høj risiko, uanset beregningen.",
        "Retningslinjernes risikokategorier fra 2021 gælder 10-års-risikoen. Vælg en prognoseperiode på 10 år for at "
        "placere patienten i en kategori.",
        "Der er ikke registreret en fødselsdato, så alderen og dermed risikokategorien kendes ikke.",
        "SCORE2 og SCORE2-OP er lavet til alderen 40 til 89 år, så deres kategorier gælder ikke i patientens alder.",
        "Beregnet 10-års-risiko for dødelig eller ikke-dødelig hjerte-kar-sygdom (", " %.",
        "For personer under 50 år kalder retningslinjerne fra 2021 en 10-års-risiko under 2,5 % lav til moderat, "
        "2,5 % til under 7,5 % høj og 7,5 % eller mere meget høj.",
        "For personer på 50 til 69 år kalder retningslinjerne fra 2021 en 10-års-risiko under 5 % lav til moderat, "
        "5 % til under 10 % høj og 10 % eller mere meget høj.",
        "Patienten har lav til moderat risiko. Behandling af risikofaktorerne anbefales generelt ikke; råd om levevis "
        "gælder alle.",
        "Patienten har høj risiko. Behandling af risikofaktorerne bør overvejes under hensyn til den forventede "
        "gevinst, risikomodifikatorer, anden sygdom og patientens ønsker.",
        "Patienten har meget høj risiko. Behandling af risikofaktorerne anbefales.",
        "Beregningen ligger på grænsen mellem lav til moderat og høj risiko, som det afrundede tal ikke kan afgøre. "
        "Risikomodifikatorer og patientens ønsker afgør, om behandling bør overvejes.",
        "Beregningen ligger på grænsen mellem høj og meget høj risiko. Behandling af risikofaktorerne bør i det "
        "mindste overvejes.",
        "Arvelighed, overvægt, sociale forhold og andre risikomodifikatorer indgår ikke i SCORE2; de kan flytte en "
        "patient tæt på en grænse op i næste kategori.",
        "SCORE2 (ESC 2021) beregner 10-års-risikoen for dødelig og ikke-dødelig hjerte-kar-sygdom (blodprop i hjertet, "
        "slagtilfælde, hjerte-kar-død) hos personer på 40 til 69 år uden kendt hjerte-kar-sygdom, SCORE2-OP (ESC 2021) "
        "hos personer på 70 til 89 år. De vægter alder, køn, rygning, systolisk blodtryk, total- og HDL-kolesterol og "
        "diabetes. Ved type 2-diabetes under 70 år vægter SCORE2-Diabetes (ESC 2023) også HbA1c, nyrefunktion (eGFR) "
        "og alder ved diagnosen; den bruges, når alle tre er registreret. Hver model er kalibreret til landets "
        "risikoregion; Danmark hører til lavrisikolandene.",
        "En værdi, der ikke er registreret, tæller med modellens midterværdi (blodtryk ", " mmHg, kolesterol ",
        " mmol/L, HDL ", " mmol/L, ikke-ryger): mål værdien, før beregningen bruges. Tidligere rygere tæller som "
        "aldrig-rygere.",
        "Modellerne offentliggør kun 10-års-risici. For en periode på 5 år tager programmet den del af 10-års-risikoen, "
        "der falder i de første fem år, ud fra hver models egen stigning i risiko med alderen; risikokategorierne "
        "gælder 10 år.",
        "): omkring ", "SCORE2", "SCORE2-OP", "SCORE2-Diabetes",
        "Diabetes: beregningen bruger SCORE2-Diabetes (ESC 2023), som ud over de øvrige faktorer vægter HbA1c, "
        "nyrefunktion (eGFR) og alder ved diagnosen.",
        "Diabetes: beregningen bruger SCORE2 med dens led for diabetes, fordi dette ikke er registreret: ",
        ". Når HbA1c, eGFR og alder ved diagnosen er registreret, bruger beregningen SCORE2-Diabetes (ESC 2023), den "
        "model retningslinjerne angiver ved type 2-diabetes.",
        "Diabetes: fra 70 år bruger beregningen SCORE2-OP med dens led for diabetes; SCORE2-Diabetes, som også vægter "
        "HbA1c, nyrefunktion og alder ved diagnosen, er lavet til alderen 40 til 69 år.",
        "HbA1c", "eGFR", "alder ved diagnosen", ", ",
        "For personer på 70 til 89 år kalder retningslinjerne fra 2021 (SCORE2-OP) en 10-års-risiko under 7,5 % lav til "
        "moderat, 7,5 % til under 15 % høj og 15 % eller mere meget høj.",
        "Fra 70 år kommer gevinsten af behandling senere; skrøbelighed, anden sygdom, antallet af lægemidler og "
        "patientens ønsker vejer lige så meget som beregningen.",
        "For personer med type 2-diabetes kalder retningslinjerne fra 2023 (SCORE2-Diabetes) en 10-års-risiko under "
        "5 % lav, 5 % til under 10 % moderat, 10 % til under 20 % høj og 20 % eller mere meget høj.",
        "Patienten har lav risiko. Råd om levevis og kontrol af blodsukker, blodtryk og lipider efter "
        "diabetesretningslinjerne gælder.",
        "Patienten har moderat risiko. Behandling af blodtryk og lipider til diabetesretningslinjernes mål bør "
        "overvejes sammen med råd om levevis.",
        "Patienten har høj risiko. Behandling af blodtryk og lipider til diabetesretningslinjernes mål anbefales; "
        "glukosesænkende lægemidler med dokumenteret gavn for hjerte og kar bør overvejes.",
        "Patienten har meget høj risiko. Intensiv behandling af alle risikofaktorer anbefales, også glukosesænkende "
        "lægemidler med dokumenteret gavn for hjerte og kar (SGLT2-hæmmere eller GLP-1-receptoragonister).",
        "Beregningen ligger på en grænse mellem to kategorier, som det afrundede tal ikke kan afgøre; den højere "
        "kategori bør i det mindste overvejes.",
        "Farvebånd",
    };
    return w;
}

// A text constant of the formula language.
inline std::string Lit(const std::string& text) {
    // Opens the formula-language constant with a single quote; the text is copied character by
    // character.
    std::string out = "'";
    for (char c : text) {
        out += c;
        // A quote inside the text is doubled so it does not end the constant: "it's" becomes
        // 'it''s'.
        if (c == '\'')
            out += '\'';
    }
    // Closes the constant; an empty text gives '' and is still a valid constant.
    return out + "'";
}

// Euler's number as text, used as the base of the ^ power in the change scripts, so a term change
// d becomes the hazard ratio e^d.
inline constexpr const char* E = "2.718281828459045";

// Previous heart disease goes first, whatever the text says after it; a text
// without figures says so without pointing at them.
inline std::string PhdPrefix(const TWording& w, bool withFigures = true) {
    // Prepends rather than appends: placed at the end of a script, it puts the sentence and a
    // blank line in front of the finished Result. It reads nl, so each script must set nl before
    // this line runs; every builder shown does so on its second line.
    return "IF Examination('Previous heart disease') = 1 THEN Result := " + Lit(withFigures ? w.PhdShort : w.PhdLong) +
           " + nl + nl + Result";
}

// The relative change of the present risk when the factor's term changes by
// d: hazard ratio hr, applied to the last examination risk (which reads as a
// whole percent; for a risk that rounds to 0 the limit 1 - hr).
inline std::string ChangeText(const TWording& w, const std::string& d) {
    // With present risk r and hazard ratio hr, the new risk is 1 - (1 - r)^hr, so the relative
    // fall is (r - 1 + (1 - r)^hr) / r. Example: r = 0.5, hr = 0.5 gives (0.5 - 1 + 0.7071) / 0.5
    // ≈ 0.41, so "lowers … by about 41 %". At r = 0 or 1 the formula would divide by zero or lose
    // meaning, so cut keeps 1 - hr, which is the limit as r goes to 0. A change under half a
    // percent either way reads as hardly any change, and a negative cut is reported as a rise.
    return "  hr := " + std::string(E) + " ^ (" + d + ")\n"
           "  r := ExaminationRisk() / 100\n"
           "  cut := 1 - hr\n"
           "  IF (r > 0) AND (r < 1) THEN cut := (r - 1 + (1 - r) ^ hr) / r\n"
           "  IF (cut < 0.005) AND (cut > -0.005) THEN Result := Result + " + Lit(w.Hardly) + "\n"
           "  ELSE IF cut > 0 THEN Result := Result + " + Lit(w.Lowers) + " + DecToStr(100 * cut, 0) + " + Lit(w.OfPresent) + "\n"
           "  ELSE Result := Result + " + Lit(w.Raises) + " + DecToStr(-100 * cut, 0) + " + Lit(w.OfPresent) + "\n";
}

// Builds the advice script of one continuous factor. name is both the row's factor key for
// Examination, Treatment and Translate and the key passed to SlopeAndCentre. The unit is added to
// the text after the measured value and after the goal.
inline std::string ContinuousAdvice(const TWording& w, const std::string& name, const std::string& unit,
                                    const std::string& missing1, const std::string& missing2,
                                    const std::string& present, const std::string& guideline, bool diabetesModel) {
    // Quoted once here because the unit follows the goal value in the script, while the present
    // value's unit also gets a full stop.
    const std::string u = Lit(" " + unit);
    // A measured value of zero or below counts as missing, and the text then shows the value c,
    // which this script reads but does not assign. A goal of zero or below, or equal to the
    // measured value, counts as no goal. Otherwise the term change passed to ChangeText is the
    // slope b times the distance from measurement to goal, so a goal below a measured value with
    // positive b lowers the risk. The guideline sentence follows in both goal branches, and the
    // heart disease prefix goes in front last.
    return "{ Advice: the measured value, its goal and what reaching the goal means in the model of the patient }\n"
           "nl := #13#10\n"
           "n := " + Lit(name) + "\n" + ModelChoice(diabetesModel) + SlopeAndCentre("n") +
           "e := Examination(n)\n"
           "t := Treatment(n)\n"
           "IF e <= 0 THEN Result := " + Lit(missing1) + " + Translate(n, c) + " + Lit(missing2) + "\n"
           "ELSE\n"
           "BEGIN\n"
           "  Result := " + Lit(present) + " + Translate(n, e) + " + Lit(" " + unit + ".") + "\n"
           "  IF (t <= 0) OR (t = e) THEN Result := Result + " + Lit(w.NoGoal) + "\n"
           "  ELSE\n"
           "  BEGIN\n"
           "  Result := Result + " + Lit(w.GoalBefore) + " + Translate(n, t) + " + u + " + " + Lit(w.GoalAfter) + "\n" +
           ChangeText(w, "b * (t - e)") +
           "  END\n"
           "  Result := Result + ' ' + " + Lit(guideline) + "\n"
           "END\n" +
           PhdPrefix(w);
}

// Builds the smoking advice script. Unlike the continuous factors, 0 is a valid record here: only
// a negative value counts as missing, and only 2 counts as current smoking.
inline std::string SmokingAdvice(const TWording& w, bool diabetesModel) {
    // For a current smoker, a goal below zero or equal to 2 counts as no stopping goal. Any other
    // goal removes the whole smoking term, so ChangeText gets -(b); the parentheses keep the
    // negation over all of b's expression.
    return "{ Advice: current smoking, the goal of stopping and what stopping means in the model of the patient }\n"
           "nl := #13#10\n"
           "n := 'Smoking'\n" + ModelChoice(diabetesModel) + SlopeAndCentre("n") +
           "e := Examination(n)\n"
           "t := Treatment(n)\n"
           "IF e < 0 THEN Result := " + Lit(w.SmokeMissing) + "\n"
           "ELSE IF e <> 2 THEN Result := " + Lit(w.NotSmoking1) + " + Translate(n, e) + " + Lit(w.NotSmoking2) + "\n"
           "ELSE\n"
           "BEGIN\n"
           "  Result := " + Lit(w.Smokes) + "\n"
           "  IF (t < 0) OR (t = 2) THEN Result := Result + " + Lit(w.NoStopGoal) + "\n"
           "  ELSE\n"
           "  BEGIN\n"
           "  Result := Result + " + Lit(w.Stop1) + " + Translate(n, t) + " + Lit(w.Stop2) + "\n" +
           ChangeText(w, "-(b)") +
           "  END\n"
           "  Result := Result + ' ' + " + Lit(w.SmokeGuideline) + "\n"
           "END\n" +
           PhdPrefix(w);
}

// The diabetes note: which model scored a diabetic, and what is missing for
// SCORE2-Diabetes.
inline std::string DiabetesNote(const TWording& w, bool diabetesModel) {
    // Without the diabetes model the block is guarded by the patient's diabetes record; with it
    // the BEGIN … END block runs for every patient. The block sets a itself, appends to Result and
    // reads nl, so callers must set nl first. From 70 only the SCORE2-OP note is given. Under 70,
    // HbA1c, eGFR and age at diagnosis above zero each count as recorded; otherwise the missing
    // ones are listed in that order. Example: only eGFR recorded gives "HbA1c, the age at
    // diagnosis". The severe organ damage note always follows.
    return std::string(diabetesModel ? "" : "IF Examination('Diabetes') = 1 THEN\n") +
           "BEGIN\n"
           "  a := Age()\n"
           "  h := Examination('HbA1c')\n"
           "  g := Examination('eGFR')\n"
           "  d := Examination('Age at diabetes diagnosis')\n"
           "  IF a >= 70 THEN Result := Result + nl + nl + " + Lit(w.DmOld) + "\n"
           "  ELSE IF (h > 0) AND (g > 0) AND (d > 0) THEN Result := Result + nl + nl + " + Lit(w.DmUsed) + "\n"
           "  ELSE\n"
           "  BEGIN\n"
           "    m := ''\n"
           "    IF h <= 0 THEN m := " + Lit(w.MissingHbA1c) + "\n"
           "    IF g <= 0 THEN IF m = '' THEN m := " + Lit(w.MissingEgfr) + " ELSE m := m + " + Lit(w.ListSeparator) + " + " + Lit(w.MissingEgfr) + "\n"
           "    IF d <= 0 THEN IF m = '' THEN m := " + Lit(w.MissingDiagnosis) + " ELSE m := m + " + Lit(w.ListSeparator) + " + " + Lit(w.MissingDiagnosis) + "\n"
           "    Result := Result + nl + nl + " + Lit(w.DmMissing1) + " + m + " + Lit(w.DmMissing2) + "\n"
           "  END\n"
           "  Result := Result + ' ' + " + Lit(w.DiabetesNote) + "\n"
           "END";
}

// The model that scores the patient: SCORE2-OP from 70, SCORE2-Diabetes for a
// diabetic with HbA1c, eGFR and the age at diagnosis, else SCORE2 (sets dm).
inline std::string ModelName(const TWording& w, bool diabetesModel) {
    // Reads a and dm, which this text does not assign itself. Age 70 or more takes precedence over
    // dm, so a diabetic from 70 is named SCORE2-OP. Otherwise dm picks SCORE2-Diabetes, and SCORE2
    // is the default.
    return ModelChoice(diabetesModel) +
           "model := " + Lit(w.Score2Name) + "\n"
           "IF a >= 70 THEN model := " + Lit(w.OpName) + " ELSE IF dm THEN model := " + Lit(w.DmName) + "\n";
}

// Builds the summary of the risk now and with every goal reached, with the diabetes note and heart
// disease prefix after it.
inline std::string AllGoalsAdvice(const TWording& w, bool diabetesModel) {
    // An age below zero counts as unknown and does not trigger the out-of-range text, so the
    // figures are still given. The per-100 sentence appears only when the examination risk is
    // above the treatment risk. Example: 12 % now and 7 % with all goals gives "about 5 fewer".
    // The diabetes note is appended outside the age branch, so it also follows the out-of-range
    // text.
    return "{ Advice: the risk now and with every goal reached }\n"
           "nl := #13#10\n"
           "e := ExaminationRisk()\n"
           "t := TreatmentRisk()\n"
           "a := Age()\n"
           "IF (a >= 0) AND ((a < 40) OR (a > 89)) THEN Result := " + Lit(w.AgeOutside) + "\n"
           "ELSE\n"
           "BEGIN\n"
           "Result := " + Lit(w.Sum1) + " + DecToStr(Prediction(), 0) + " + Lit(w.Sum2) + " + DecToStr(e, 0) + " +
           Lit(w.Sum3) + " + DecToStr(t, 0) + " + Lit(w.Sum4) + "\n"
           "IF e > t THEN Result := Result + ' ' + " + Lit(w.Fewer1) + " + DecToStr(e - t, 0) + " + Lit(w.Fewer2) + "\n"
           "END\n" +
           DiabetesNote(w, diabetesModel) + "\n" + PhdPrefix(w);
}

// The risk categories of the guidelines for the patient's model and age:
// SCORE2 under 50 and from 50 (2021), SCORE2-OP from 70 (2021),
// SCORE2-Diabetes (2023). The risk reads as a whole percent: a threshold of
// 2.5 or 7.5 is settled by it, a rounded whole threshold (5, 10, 15, 20)
// lies on the border and is said so.
inline std::string CategoryGuideline(const TWording& w, bool diabetesModel) {
    // The checks go in order: previous heart disease, a period other than 10 years, unknown age,
    // then age outside 40 to 89. Only when all pass is a category code c chosen. Age 70 or more is
    // tested before dm, so a diabetic from 70 gets the SCORE2-OP bands. For diabetes the band code
    // is set first and then replaced by 40 at 5, 10 or 20; for example r = 10 first gives 43, then
    // 40. From 50, r = 5 gives 12 and r = 10 gives 23. Under 50 no whole risk equals 2.5 or 7.5,
    // so there is no border code: r = 2 gives 1 and r = 8 gives 3. c holds one value, so at most
    // one category sentence is appended. The diabetes note follows every branch, including the
    // ones without a category.
    return "{ Guideline: the risk category of the guidelines for the model and age of the patient }\n"
           "nl := #13#10\n" + ModelName(w, diabetesModel) +
           "r := ExaminationRisk()\n"
           "c := 0\n"
           "IF Examination('Previous heart disease') = 1 THEN Result := " + Lit(w.PhdLong) + "\n"
           "ELSE IF Prediction() <> 10 THEN Result := " + Lit(w.Period10) + "\n"
           "ELSE IF a < 0 THEN Result := " + Lit(w.NoAge) + "\n"
           "ELSE IF (a < 40) OR (a > 89) THEN Result := " + Lit(w.CategoryAgeOutside) + "\n"
           "ELSE\n"
           "BEGIN\n"
           "  Result := " + Lit(w.Estimate1) + " + model + " + Lit(w.EstimateB) + " + DecToStr(r, 0) + " + Lit(w.Estimate2) + "\n"
           "  IF a >= 70 THEN\n"
           "  BEGIN\n"
           "    Result := Result + ' ' + " + Lit(w.Over70) + "\n"
           "    IF r < 7.5 THEN c := 1 ELSE IF r < 15 THEN c := 2 ELSE IF r = 15 THEN c := 23 ELSE c := 3\n"
           "  END\n"
           "  ELSE IF dm THEN\n"
           "  BEGIN\n"
           "    Result := Result + ' ' + " + Lit(w.DmCategories) + "\n"
           "    IF r < 5 THEN c := 41 ELSE IF r < 10 THEN c := 42 ELSE IF r < 20 THEN c := 43 ELSE c := 44\n"
           "    IF (r = 5) OR (r = 10) OR (r = 20) THEN c := 40\n"
           "  END\n"
           "  ELSE IF a < 50 THEN\n"
           "  BEGIN\n"
           "    Result := Result + ' ' + " + Lit(w.Under50) + "\n"
           "    IF r < 2.5 THEN c := 1 ELSE IF r < 7.5 THEN c := 2 ELSE c := 3\n"
           "  END\n"
           "  ELSE\n"
           "  BEGIN\n"
           "    Result := Result + ' ' + " + Lit(w.Over50) + "\n"
           "    IF r < 5 THEN c := 1 ELSE IF r = 5 THEN c := 12 ELSE IF r < 10 THEN c := 2 ELSE IF r = 10 THEN c := 23 ELSE c := 3\n"
           "  END\n"
           "  IF c = 1 THEN Result := Result + nl + nl + " + Lit(w.Cat1) + "\n"
           "  IF c = 12 THEN Result := Result + nl + nl + " + Lit(w.Border12) + "\n"
           "  IF c = 2 THEN Result := Result + nl + nl + " + Lit(w.Cat2) + "\n"
           "  IF c = 23 THEN Result := Result + nl + nl + " + Lit(w.Border23) + "\n"
           "  IF c = 3 THEN Result := Result + nl + nl + " + Lit(w.Cat3) + "\n"
           "  IF c = 40 THEN Result := Result + nl + nl + " + Lit(w.DmBorder) + "\n"
           "  IF c = 41 THEN Result := Result + nl + nl + " + Lit(w.DmLow) + "\n"
           "  IF c = 42 THEN Result := Result + nl + nl + " + Lit(w.DmModerate) + "\n"
           "  IF c = 43 THEN Result := Result + nl + nl + " + Lit(w.DmHigh) + "\n"
           "  IF c = 44 THEN Result := Result + nl + nl + " + Lit(w.DmVeryHigh) + "\n"
           "  IF a >= 70 THEN Result := Result + nl + nl + " + Lit(w.OpNote) + "\n"
           "  Result := Result + nl + nl + " + Lit(w.Modifiers) + "\n"
           "END\n" + DiabetesNote(w, diabetesModel);
}

// Builds the about script. The centre values come from Const of each factor and are shown through
// Translate. It passes withFigures = false because this text has no figures to point at.
inline std::string AboutGuideline(const TWording& w) {
    // Sets nl before use, because PhdPrefix at the end reads it.
    return "{ Guideline: what SCORE2 weighs and where it ends }\n"
           "nl := #13#10\n"
           "Result := " + Lit(w.About1) + " + nl + nl + " + Lit(w.About2) +
           " + Translate('Blood pressure', Const('Blood pressure')) + " + Lit(w.About3) +
           " + Translate('Cholesterol', Const('Cholesterol')) + " + Lit(w.About4) + " + Translate('HDL', Const('HDL')) + " +
           Lit(w.About5) + " + nl + nl + " + Lit(w.About6) + "\n" + PhdPrefix(w, false);
}

// Type 4: the band scale of the risk bars (the Colors rows of that Scale):
// 0 SCORE2 from 50, 1 SCORE2 under 50, 2 SCORE2-OP, 3 SCORE2-Diabetes.
inline std::string BandScale(bool diabetesModel) {
    // Returns the band row index for the Colors rows of the scale. Age 70 or more gives 2 before
    // dm is checked, and dm gives 3. Only a known age under 50 gives 1. So an unknown, negative
    // age without dm falls through to 0, the bands used from 50.
    return "{ Colour bands: the scale of the guideline categories for the model and age of the patient }\n" +
           ModelChoice(diabetesModel) +
           "Result := 0\n"
           "IF a >= 70 THEN Result := 2 ELSE IF dm THEN Result := 3 ELSE IF (a >= 0) AND (a < 50) THEN Result := 1";
}

// One composed row: the country it belongs to, its displayed name, its row type and the script
// that computes it.
struct TComposeRow {
    int CountryId;
    std::string Name;
    // 1 for group buttons, 2 for advice, 3 for guideline texts, 4 for the colour band scale, as
    // set in ComposeRows.
    int Type;
    // Script text in the formula language, built by the functions above.
    std::string Expression;
};

// Builds the same ten rows for each wording, English first, then Danish, so the result always
// holds twenty rows in a fixed order. Rows of both languages share each script skeleton and differ
// only in country, name and spliced text.
inline std::vector<TComposeRow> ComposeRows(bool diabetesModel) {
    std::vector<TComposeRow> rows;
    // Iterates over pointers to the two static wordings, so nothing is copied and the references
    // stay valid.
    for (const TWording* w : {&English(), &Danish()}) {
        const int c = w->CountryId;
        // The group buttons return constants, men 0 and women 1, and no wording goes into their
        // scripts.
        rows.push_back({c, w->Men, 1, "{ Group button: men are group 0 }\nResult := 0"});
        rows.push_back({c, w->Women, 1, "{ Group button: women are group 1 }\nResult := 1"});
        // The factor keys "Blood pressure", "Cholesterol" and "HDL" are fixed and not translated;
        // they are the names the script passes to Examination, Treatment, Translate and
        // SlopeAndCentre, while the row name comes from the wording.
        rows.push_back({c, w->BloodPressureName, 2,
                        ContinuousAdvice(*w, "Blood pressure", "mmHg", w->BpMissing1, w->BpMissing2, w->BpPresent,
                                         w->BpGuideline, diabetesModel)});
        rows.push_back({c, w->CholesterolName, 2,
                        ContinuousAdvice(*w, "Cholesterol", "mmol/L", w->TcMissing1, w->TcMissing2, w->TcPresent,
                                         w->TcGuideline, diabetesModel)});
        rows.push_back({c, w->HdlName, 2,
                        ContinuousAdvice(*w, "HDL", "mmol/L", w->HdlMissing1, w->HdlMissing2, w->HdlPresent,
                                         w->HdlGuideline, diabetesModel)});
        // Smoking, all goals, category and band scale all depend on the model choice, so each gets
        // the same diabetesModel flag as the continuous factors.
        rows.push_back({c, w->SmokingName, 2, SmokingAdvice(*w, diabetesModel)});
        rows.push_back({c, w->AllGoalsName, 2, AllGoalsAdvice(*w, diabetesModel)});
        rows.push_back({c, w->CategoryName, 3, CategoryGuideline(*w, diabetesModel)});
        // The about row is the only script that does not depend on diabetesModel.
        rows.push_back({c, w->AboutName, 3, AboutGuideline(*w)});
        // The single type 4 row per language; its script returns a band index from 0 to 3, not
        // text.
        rows.push_back({c, w->ScaleName, 4, BandScale(diabetesModel)});
    }
    return rows;
}

} // namespace Score2
