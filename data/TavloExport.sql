-- Complete export (engine alias TavloExp): the empty tables of "Tavlo Export.db".
--
-- Each export is a new database made from this script; the program then appends every row of
-- the patient database and the model, country and wording tables of the current model variant.
-- The tables carry plain names: Baseline, Group, Values and Compose hold the variant the
-- program used (Baseline_P or Baseline_D and so on). The columns are those of the source tables,
-- without their constraints: the export takes the rows as the sources hold them.
-- Dates are day numbers counted from 30 December 1899 (a spreadsheet reads them as dates);
-- logical columns hold 1 or 0.
--
-- Every statement ends with a semicolon at the end of its line; the loader splits the file there.

BEGIN TRANSACTION;

CREATE TABLE "Patient" (
  "Patient id"  INTEGER PRIMARY KEY,
  "Identity"    VARCHAR(20),
  "Auto"        INTEGER,
  "Birth date"  DATETIME,
  "Sequence id" VARCHAR(4),
  "First name"  VARCHAR(30),
  "Last name"   VARCHAR(30),
  "Export"      BOOLEAN,
  "Test"        BOOLEAN
);

CREATE TABLE "Base" (
  "Patient id"  INTEGER,
  "Risk id"     INTEGER,
  "Examination" FLOAT
);

CREATE TABLE "Journal" (
  "Journal id" INTEGER PRIMARY KEY,
  "Patient id" INTEGER,
  "Date"       DATETIME,
  "Doctor"     VARCHAR(50),
  "Memo"       TEXT,
  "CalcID"     INTEGER
);

CREATE TABLE "Exam" (
  "Journal id"  INTEGER,
  "Risk id"     INTEGER,
  "Examination" FLOAT,
  "Treatment"   FLOAT,
  "Transferred" BOOLEAN
);

CREATE TABLE "Risks" (
  "Risk id"      INTEGER PRIMARY KEY,
  "Name"         VARCHAR(50),
  "Obsolete"     BOOLEAN,
  "Group"        SMALLINT,
  "Type"         SMALLINT,
  "Color"        INTEGER,
  "Default"      VARCHAR(50),
  "Decimals"     SMALLINT,
  "Dependent"    VARCHAR(100),
  "Expression"   TEXT,
  "Adjust"       TEXT,
  "Min"          FLOAT,
  "Max"          FLOAT,
  "UnitCategory" VARCHAR(30),
  "UnitName"     VARCHAR(15)
);

CREATE TABLE "Baseline" (
  "BaselineId" INTEGER PRIMARY KEY,
  "Group"      INTEGER,
  "Age"        FLOAT,
  "Value"      FLOAT,
  "CalcID"     INTEGER
);

CREATE TABLE "Country" (
  "Country id"          INTEGER PRIMARY KEY,
  "Name"                VARCHAR(50),
  "BirthDateFormat"     VARCHAR(15),
  "PatientIdValidation" VARCHAR(20),
  "PatientIdAutoNumber" BOOLEAN,
  "PredictionYears"     SMALLINT,
  "Separator name"      VARCHAR(1),
  "ISOLanguage"         VARCHAR(5),
  "CalcID"              INTEGER,
  "Program title"       VARCHAR(40),
  "Splash title"        VARCHAR(40),
  "Print title"         VARCHAR(40),
  "SplashMessage"       TEXT,
  "AboutMessage"        TEXT,
  "ScaleFactor"         SMALLINT,
  "HelpFile"            VARCHAR(20),
  "Enabled"             BOOLEAN
);

CREATE TABLE "Doctors" (
  "Doctor id" INTEGER PRIMARY KEY,
  "Name"      VARCHAR(50)
);

CREATE TABLE "Group" (
  "Group" INTEGER,
  "Name"  VARCHAR(50)
);

CREATE TABLE "Names" (
  "Country id" INTEGER,
  "Risk id"    INTEGER,
  "Type"       INTEGER,
  "Name"       VARCHAR(50)
);

CREATE TABLE "Values" (
  "Value id" INTEGER PRIMARY KEY,
  "Risk id"  INTEGER,
  "Type"     SMALLINT,
  "Value"    FLOAT,
  "CalcID"   INTEGER
);

CREATE TABLE "Colors" (
  "Country id" INTEGER,
  "Max"        INTEGER,
  "Text"       VARCHAR(50),
  "Color"      INTEGER,
  "Scale"      INTEGER,
  "Upper"      FLOAT
);

CREATE TABLE "Id" (
  "Name"       VARCHAR(20),
  "Expression" VARCHAR(1000),
  "Pattern"    VARCHAR(50)
);

CREATE TABLE "General" (
  "Version"      INTEGER,
  "Prediction"   VARCHAR(50),
  "PrintLogo"    VARCHAR(100),
  "Absolute min" FLOAT,
  "Absolute max" FLOAT,
  "Validation"   VARCHAR(20)
);

CREATE TABLE "Compose" (
  "Compose id" INTEGER PRIMARY KEY,
  "Country id" INTEGER,
  "Name"       VARCHAR(100),
  "Type"       SMALLINT,
  "Expression" TEXT
);

-- The treatment items: the groups and items of the catalogue beyond its captions, and the items
-- ticked in examinations (JournalID is the examination's Journal id).
CREATE TABLE "ItemGroup" (
  "ID"   INTEGER PRIMARY KEY,
  "Name" VARCHAR(25)
);

CREATE TABLE "ItemLink" (
  "JournalID" INTEGER,
  "GroupID"   INTEGER,
  "ItemID"    INTEGER
);

CREATE TABLE "Item" (
  "ID"   INTEGER PRIMARY KEY,
  "Name" VARCHAR(25),
  "Dose" FLOAT
);

COMMIT;
