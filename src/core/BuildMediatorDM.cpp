/*
 * Builds the one data module that other modules and windows share, and offers it through free
 * service functions. The constructor registers the instance in the global MediatorDataModule,
 * makes and wires every member in CreateMembers, hooks the settings and update-level services to
 * it and then runs the creation steps, whose errors are shown rather than raised. The shared
 * tables, ISO and the language map only hold data after ConnectDatabases has opened both databases
 * and filled LanguageMap from ISO and the dictionary. The free functions at the end all go through
 * Mediator(), which raises when no instance exists.
 */
#include "BuildMediatorDM.h"

#include "Application.h"
#include "BuildServices.h"
#include "BuildSplashFM.h"
#include "BuiltInPassword.h"
#include "BvDictionary.h"
#include "BvExprSource.h"
#include "BvUtils.h"
#include "Conversions.h"
#include "DatabaseSetup.h"
#include "FormatSettings.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"
#include "PrivateFiles.h"
#include "QtTranslations.h"
#include "TableStore.h"
#include "TvUnitCnv.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

// Set by the constructor and cleared by the destructor only while it still points at that
// instance, so a later mediator takes over the global and the earlier one's destruction leaves it
// alone.
TMediatorDataModule* MediatorDataModule = nullptr;

namespace {
// The database names of the two TDatabase members; NewDatabase picks the component name by which
// of them it gets, and every model table binds to ApplicationDatabaseName.
const QString ApplicationDatabaseName = QStringLiteral("ApplicationAlias");
const QString PatientDatabaseName = QStringLiteral("PatientAlias");
const QString PasswordParam = QStringLiteral("PASSWORD");
// Untranslated caption of the printer dialog, passed through the dictionary each time PrinterSetup
// runs.
constexpr const char* PrinterSetupCaption = "Printer setup";

// Every service function below goes through this, so calling one before construction or after
// destruction raises instead of dereferencing null.
TMediatorDataModule& Mediator() {
    if (!MediatorDataModule)
        throw Exception(QStringLiteral("The mediator data module has not been created"));
    return *MediatorDataModule;
}

// A name=value list: the value of the first entry of that name (case ignored).
QString ValueOfName(const QStringList& list, const QString& name) {
    // Entries without '=' are skipped and a missing name gives an empty string; e.g.
    // ValueOfName({"a=1","A=2"}, "a") returns "1" from the first entry.
    for (const QString& entry : list) {
        const qsizetype eq = entry.indexOf('=');
        if (eq >= 0 && entry.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return entry.mid(eq + 1);
    }
    return QString();
}

// The name part of the entry at index, raising on a bad index; "en/gb=3" gives "en/gb" and an
// entry without '=' an empty name.
QString NameAt(const QStringList& list, int index) {
    if (index < 0 || index >= list.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    const QString& entry = list.at(index);
    const qsizetype eq = entry.indexOf('=');
    return eq >= 0 ? entry.left(eq) : QString();
}

// Any name other than ApplicationDatabaseName gets the component name PatientDatabase. LoginPrompt
// is off; the password comes from the PASSWORD parameter instead.
TDatabase* NewDatabase(QObject* owner, const QString& name) {
    auto* database = new TDatabase(owner);
    database->SetName(name == ApplicationDatabaseName ? QStringLiteral("Database") : QStringLiteral("PatientDatabase"));
    database->SetDatabaseName(name);
    database->LoginPrompt = false;
    return database;
}

// Each model table of the mediator sits on the application database and starts neither
// diabetes-dependent nor freezable; CalcRisks turns diabetes dependence on afterwards.
template <class T>
T* NewModelTable(QObject* owner, const QString& componentName, const QString& tableName) {
    auto* table = new T(owner);
    table->SetName(componentName);
    table->SetDatabaseName(ApplicationDatabaseName);
    table->SetTableName(tableName);
    table->SetDiabetesDependant(false);
    table->SetFreezable(false);
    return table;
}

// Closes the database, binds it to the alias with the built-in password and
// connects it; at first start the database file is made from its script, an
// older file is migrated, and rights others had on the file are taken away
// (the lines of what was tightened are added to tightened).
void Connect(TDatabase* database, const QString& alias, const QString& scriptName, QStringList& tightened) {
    // Closing first lets alias and password change on a connection that ConnectDatabases opens
    // again.
    if (database->Connected())
        database->Close();
    database->SetAliasName(alias);
    database->SetParamValue(PasswordParam, BuiltInPassword());
    // An unknown alias is left to Open, whose message names it.
    if (Session().AliasExists(alias))
        tightened << PrepareDatabaseFile(Session().AliasFileName(alias), SeedFileName(scriptName)).Tightened;
    // A failing Open raises; ConnectDatabases passes that on to its caller.
    database->Open();
}
} // namespace

// The global is set before CreateMembers and RunCreationSteps, so code reached during them already
// finds the instance through Mediator(). The service lambdas read the global at call time and give
// null or an empty string once it is cleared.
TMediatorDataModule::TMediatorDataModule(QObject* AOwner) : TBuildDataModule(AOwner) {
    SetName(QStringLiteral("MediatorDataModule"));
    MediatorDataModule = this;
    CreateMembers();
    BuildServices().Settings = [] { return MediatorDataModule ? MediatorDataModule->Settings : nullptr; };
    BuildServices().UpdateLevel = [] { return MediatorDataModule ? MediatorDataModule->UpdateLevel() : QString(); };
    RunCreationSteps();
}

TMediatorDataModule::~TMediatorDataModule() {
    // The map is emptied and the shared tables closed before the members, owned by this module,
    // are destroyed with it.
    LanguageMap.clear();
    CloseSharedTables();
    // The dialog was made on FPrinter, so it is deleted before the printer is released.
    delete FPrinterSetupDialog;
    FPrinterSetupDialog = nullptr;
    FPrinter.reset();
    if (MediatorDataModule == this) {
        MediatorDataModule = nullptr;
        BuildServices().Settings = nullptr;
        BuildServices().UpdateLevel = nullptr;
    }
}

// Only makes and wires objects, in the order the header lists them; nothing is opened or connected
// here.
void TMediatorDataModule::CreateMembers() {
    Database = NewDatabase(this, ApplicationDatabaseName);

    MainDictionary = new TBvDictionary(this);
    MainDictionary->SetName(QStringLiteral("MainDictionary"));
    MainDictionary->SetDictionaryName(QStringLiteral("MainDictionary"));
    MainDictionary->PrimaryLanguageId = 9;
    MainDictionary->PrimarySubLanguageId = 0;
    MainDictionary->SetCurrentLanguage(1);
    connect(MainDictionary, &TBvDictionary::LanguageChanged, this, [this] {
        // Qt's own buttons and dialogs speak the same language.
        InstallQtTranslations(CurrentLanguageCode());
        if (OnLanguageChange)
            OnLanguageChange(this);
    });

    Settings = new TMlSettings(this);
    Settings->SetName(QStringLiteral("Settings"));
    Settings->SectionName = QStringLiteral("Software");
    Settings->ProducerName = QStringLiteral("Brovik");
    Settings->ProductName = QStringLiteral("Tavlo");
    Settings->ProductVersion = QStringLiteral("4.0");
    Settings->User = false;

    UnitCnv = NewModelTable<TMlTable>(this, QStringLiteral("UnitCnv"), QStringLiteral("UNITCNV"));

    ExprSource = new TBvExprSource(this, false);
    ExprSource->SetName(QStringLiteral("ExprSource"));

    UnitConverter = new TUnitConverter(this);
    UnitConverter->SetName(QStringLiteral("UnitConverter"));
    UnitConverter->SetExprSource(ExprSource);
    // The converter evaluates its formulas through ExprSource and reads its rows from UnitCnv;
    // CloseSharedTables deactivates it before closing UnitCnv.
    UnitConverter->SetDataSet(UnitCnv);

    General = NewModelTable<TMlTable>(this, QStringLiteral("General"), QStringLiteral("General"));

    Risks = NewModelTable<TMlRiskTable>(this, QStringLiteral("Risks"), QStringLiteral("Risks"));
    Risks->SetFilter(QString());
    Risks->SetFiltered(true);

    ID = NewModelTable<TMlTable>(this, QStringLiteral("ID"), QStringLiteral("ID"));

    DiabetesSwitch = new TMlSwitch(this);
    DiabetesSwitch->SetName(QStringLiteral("DiabetesSwitch"));
    DiabetesSwitch->SetDiabetes(false);
    DiabetesSwitch->SetFrozen(false);
    // RunCreationSteps replaces these suffixes with the edition's own, but only if it gets that
    // far.
    DiabetesSwitch->SetSuffix1(QStringLiteral("_P"));
    DiabetesSwitch->SetSuffix2(QStringLiteral("_D"));

    // Four images, EditionIconImage(0) to EditionIconImage(3), in index order.
    for (int index = 0; index < 4; ++index)
        IconImageList << EditionIconImage(index);

    PatientDatabase = NewDatabase(this, PatientDatabaseName);

    ISO = new TQuery(this);
    ISO->SetName(QStringLiteral("ISO"));
    ISO->SetDatabaseName(ApplicationDatabaseName);
    ISO->SetSQL({QStringLiteral("SELECT ISOLanguage, Name, Enabled"), QStringLiteral("FROM Country"),
                 QStringLiteral("ORDER BY Name")});
    // The persistent fields give Name 50 and ISOLanguage 5 characters; with the filter on,
    // BuildLanguageMap and CountryNames see only rows whose Enabled is true.
    new TStringField(ISO, QStringLiteral("Name"), 50);
    new TStringField(ISO, QStringLiteral("ISOLanguage"), 5);
    new TBooleanField(ISO, QStringLiteral("Enabled"));
    ISO->SetFilter(QStringLiteral("Enabled = True"));
    ISO->SetFiltered(true);

    // A second table on the stored Risks table, whose variant the switch chooses by its suffixes.
    CalcRisks = NewModelTable<TMlRiskTable>(this, QStringLiteral("CalcRisks"), QStringLiteral("Risks"));
    CalcRisks->SetFiltered(true);
    CalcRisks->SetSwitch(DiabetesSwitch);
    CalcRisks->SetDiabetesDependant(true);

    // The settings' plausibility limits read the shared tables.
    Settings->SetRiskTable(Risks);
    Settings->SetGeneralTable(General);
}

// All steps share one try, so the first failure skips every later step: if
// ApplyEngineDecimalSeparator raises, no printer is made, the suffixes stay "_P" and "_D" and the
// dictionary gets no file. EAbort is swallowed silently; other errors are shown.
void TMediatorDataModule::RunCreationSteps() {
    try {
        LanguageMap.clear();
        // Appended to Params rather than set; Connect later sets the PASSWORD value again by name.
        Database->Params << QStringLiteral("PASSWORD=") + BuiltInPassword();
        PatientDatabase->Params << QStringLiteral("PASSWORD=") + BuiltInPassword();
        ApplyEngineDecimalSeparator();
        // A command without windows has no use for the dialog (and could not make it).
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            FPrinter = std::make_unique<QPrinter>();
            FPrinterSetupDialog = new QPrintDialog(FPrinter.get());
            FPrinterSetupDialog->setObjectName(QStringLiteral("PrinterSetupDialog"));
            FPrinterSetupDialog->setOptions(QAbstractPrintDialog::PrintShowPageSize);
        }
        Settings->EnsurePrintDefaults();
        const TEdition edition = Edition();
        // Tested apart from the dialog: a GUI application without widgets still gets the window
        // icon.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setWindowIcon(EditionIcon(edition));
        // The Prevention edition keeps the title it already has.
        if (edition != TEdition::Prevention)
            SetApplicationTitle(EditionTitles(edition));
        const TEditionSuffixes suffixes = EditionSuffixes(edition);
        DiabetesSwitch->SetSuffix1(suffixes.Suffix1);
        DiabetesSwitch->SetSuffix2(suffixes.Suffix2);
        // Named last, so the dictionary only gets its file when every earlier step succeeded.
        MainDictionary->SetFileName(ApplicationDirectory() + QStringLiteral("Tavlo.mld"));
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    } catch (const std::exception& e) {
        TApplication::ShowException(QString::fromUtf8(e.what()));
    }
}

// The converter is deactivated before the tables it reads are closed; the destructor and a
// repeated ConnectDatabases both use this.
void TMediatorDataModule::CloseSharedTables() {
    UnitConverter->SetActive(false);
    for (TDataSet* table : std::initializer_list<TDataSet*>{Risks, CalcRisks, General, ISO, ID, UnitCnv})
        table->Close();
}

// Steps run in order and any error is raised, so one failure skips all later ones; e.g. a failing
// patient connection leaves the shared tables unopened and LanguageMap unchanged.
void TMediatorDataModule::ConnectDatabases(const QString& alias, bool activate) {
    if (Database->Connected() || PatientDatabase->Connected()) {
        // Connecting again: nothing may keep reading the old connection, and
        // the cached variants of CalcRisks came from it (a new name empties them).
        CloseSharedTables();
        CalcRisks->SetTableName(QString());
        CalcRisks->SetTableName(QStringLiteral("Risks"));
    }
    // Both connections add to one list, so a single notice names every tightened file, and none is
    // shown when nothing changed.
    QStringList tightened;
    Connect(Database, alias, ApplicationSeedName, tightened);
    Connect(PatientDatabase, PatientAliasName, PatientSeedName, tightened);
    if (!tightened.isEmpty())
        ShowInfo(TightenedNotice(tightened));
    Risks->Open();
    CalcRisks->Open();
    General->Open();
    // The filter is switched on again before opening, so the map and the country list hold only
    // enabled countries even if it had been turned off.
    ISO->SetFiltered(true);
    ISO->Open();
    BuildLanguageMap();
    // Only these two follow activate; the other shared tables are always opened.
    UnitConverter->SetActive(activate);
    ID->SetActive(activate);
}

// codes[0] holds dictionary language 1, so a match at position at gives number at + 1, and 0 means
// the dictionary lacks that code. E.g. codes {"de","en/gb"} and ISO code "EN/GB" give the entry
// "EN/GB=2", keeping the ISO spelling.
void TMediatorDataModule::BuildLanguageMap() {
    QStringList codes;
    for (int language = 1; language < MainDictionary->LanguageCount(); ++language)
        codes << MainDictionary->LanguageCode(language);
    LanguageMap.clear();
    for (ISO->First(); !ISO->Eof(); ISO->Next()) {
        const QString code = ISO->FieldByName(QStringLiteral("ISOLanguage"))->AsString();
        int number = 0;
        for (int at = 0; at < codes.size(); ++at)
            if (codes.at(at).compare(code, Qt::CaseInsensitive) == 0) {
                number = at + 1;
                break;
            }
        LanguageMap << code + QLatin1Char('=') + IntToStr(number);
    }
}

// Reads Version from General's current row; e.g. build 1234 and Version 7 give "1234 / 7".
QString TMediatorDataModule::UpdateLevel(const TFileVersion& version) const {
    return QStringLiteral("%1 / %2").arg(version.Build).arg(General->FieldByName(QStringLiteral("Version"))->AsInteger());
}

QString TMediatorDataModule::IdExpression(const QString& name) const {
    // The model table's Locate reads a failing search as "not found".
    if (ID->Locate(QStringLiteral("Name"), name, loCaseInsensitive))
        return ID->FieldByName(QStringLiteral("Expression"))->AsString();
    return QStringLiteral("Result := True");
}

// Does nothing without the dialog, which exists only in a widget application whose creation steps
// reached it.
void TMediatorDataModule::PrinterSetup() {
    if (!FPrinterSetupDialog)
        return;
    // The language may have changed since start-up.
    FPrinterSetupDialog->setWindowTitle(MainDictionary->Translate(QString::fromLatin1(PrinterSetupCaption)));
    // It chooses and sets up the printer; it prints nothing.
    if (auto* buttons = FPrinterSetupDialog->findChild<QDialogButtonBox*>()) {
        // A button the dialog does not have is skipped.
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(MainDictionary->Translate(QStringLiteral("OK")));
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(MainDictionary->Translate(QStringLiteral("Cancel")));
    }
    FPrinterSetupDialog->exec();
}

QString TMediatorDataModule::CurrentLanguageCode() const {
    return MainDictionary->LanguageCode(MainDictionary->CurrentLanguage());
}

// Case-insensitive linear search by name; the first match wins and -1 means none. The result is a
// LanguageMap position, which is also an ISO row position.
int TMediatorDataModule::IndexOfLanguage(const QString& code) const {
    for (int index = 0; index < LanguageMap.size(); ++index)
        if (NameAt(LanguageMap, index).compare(code, Qt::CaseInsensitive) == 0)
            return index;
    return -1;
}

// Goes from position to code and back to the number by name, so with duplicate codes the first
// entry's number is used. E.g. map {"de=1","EN/GB=2"} and index 1 give "EN/GB", then "2", and the
// dictionary switches to language 2.
void TMediatorDataModule::SetLanguageByIndex(int index) {
    MainDictionary->SetCurrentLanguage(StrToInt(ValueOfName(LanguageMap, NameAt(LanguageMap, index))));
}

void TMediatorDataModule::SelectDefaultLanguage() {
    int index = IndexOfLanguage(Settings->DefaultLanguage());
    if (index < 0)
        index = IndexOfLanguage(QStringLiteral("en/gb"));
    if (index >= 0)
        SetLanguageByIndex(index);
}

// Names come in ISO order, the order LanguageMap was built in, so the returned index (-1 for none)
// is the current language's position in list while ISO is unchanged since BuildLanguageMap. The
// walk leaves ISO at its end.
int TMediatorDataModule::CountryNames(QStringList& list) const {
    list.clear();
    for (ISO->First(); !ISO->Eof(); ISO->Next())
        list << ISO->FieldByName(QStringLiteral("Name"))->AsString();
    return IndexOfLanguage(CurrentLanguageCode());
}

// Only the first character of the value is used; e.g. "," makes the comma the separator.
void ApplyEngineDecimalSeparator() {
    QStringList params;
    Session().GetConfigParams(QLatin1String(NumberFormatSection), params);
    const QString separator = ValueOfName(params, QLatin1String(DecimalSeparatorName));
    if (!separator.isEmpty())
        FormatSettings().DecimalSeparator = separator.at(0);
}

QString ApplicationTitle() { return QGuiApplication::applicationDisplayName(); }

void SetApplicationTitle(const QString& title) { QGuiApplication::setApplicationDisplayName(title); }

TMlSettings* Settings() { return Mediator().Settings; }

QString UpdateLevel() { return Mediator().UpdateLevel(); }

QString IdExpression(const QString& name) { return Mediator().IdExpression(name); }

void PrinterSetup() { Mediator().PrinterSetup(); }

QPrinter* CurrentPrinter() { return Mediator().Printer(); }

QString CustomVersion() { return Mediator().Settings->CustomVersion(); }

// Any non-empty custom version counts; like the others, this raises without the instance.
bool IsCustomVersion() { return !CustomVersion().isEmpty(); }

QString CurrentLanguageCode() { return Mediator().CurrentLanguageCode(); }

int IndexOfLanguage(const QString& code) { return Mediator().IndexOfLanguage(code); }

void SetLanguageByIndex(int index) { Mediator().SetLanguageByIndex(index); }

void SelectDefaultLanguage() { Mediator().SelectDefaultLanguage(); }

int CountryNames(QStringList& list) { return Mediator().CountryNames(list); }
