/*
 * Builds the dialog that every import and export shares. The file name can be typed into a combo
 * box or picked with a file dialog. Each change of name runs CheckFile again, and the controls
 * tagged ValidFileTag are enabled only while it passes. OkButtonClick saves the remembered file
 * name, runs Execute and then AfterExecute, catches their exceptions, and turns Cancel into Close.
 * The import form adds a record count and condition checkboxes and copies the subject checks into
 * its TPatientImport run. The export form fills a format list from the run, matches the file's
 * extension to the chosen format and asks before overwriting a file.
 */
#include "StdExchangeFM.h"

#include "BuildMediatorDM.h"
#include "BvDictionary.h"
#include "BvGauge.h"
#include "BvSettings.h"
#include "BvUtils.h"
#include "DBTables.h"
#include "MorlenSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// OkButton and the import form's two count labels carry this tag, so EnableControlsByTag switches
// all of them together from the outcome of CheckFile.
constexpr int ValidFileTag = 1;
// Reports list at most this many passed-over patients and records; the
// command line prints them all.
constexpr int ReportedSkips = 25;

// Returns an empty string when nothing was passed over, and callers test for that to leave the
// block out. Otherwise it gives a heading and then at most ReportedSkips entries. Example: 30
// skipped entries give 25 lines and then "... and 5 more".
QString SkippedText(const TExchangeResult& result) {
    if (result.Skipped.isEmpty())
        return QString();
    QStringList lines = result.Skipped.mid(0, ReportedSkips);
    if (result.Skipped.size() > ReportedSkips)
        lines << TranslateText(QStringLiteral("... and %d more")).replace(QLatin1String("%d"), QString::number(result.Skipped.size() - ReportedSkips));
    // CR LF is replaced before a lone CR, so one pair becomes one blank rather than two and each
    // entry stays on one line of the message. A lone LF is left as it is.
    for (QString& line : lines)
        line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return TranslateText(QStringLiteral("Passed over:")) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace

// ---------------------------------------------------------------- base

TStandardExchangeForm::TStandardExchangeForm(QWidget* owner) : TBuildForm(owner) {
    setObjectName(QStringLiteral("StandardExchangeForm"));
    // The form owns the data module for its whole lifetime. The module is built over the
    // mediator's patient database and main database, and its DiabetesEdition flag is set once here
    // from the program edition.
    FModule = std::make_unique<TPatientExchangeDataModule>(MediatorDataModule->PatientDatabase, MediatorDataModule->Database);
    FModule->DiabetesEdition = Edition() == TEdition::Diabetes;

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);
    GeneralSheet = new QWidget(PageControl);
    GeneralSheet->setObjectName(QStringLiteral("GeneralSheet"));
    PageControl->addTab(GeneralSheet, QStringLiteral("General"));
    auto* general = new QGridLayout(GeneralSheet);
    FileLabel = new QLabel(QStringLiteral("File"), GeneralSheet);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileComboBox = new QComboBox(GeneralSheet);
    FileComboBox->setObjectName(QStringLiteral("FileComboBox"));
    FileComboBox->setEditable(true);
    FileComboBox->setMinimumWidth(320);
    // Typed text reaches SetFileName through editTextChanged, but NoInsert keeps it from ever
    // becoming a list item.
    FileComboBox->setInsertPolicy(QComboBox::NoInsert);
    FileLabel->setBuddy(FileComboBox);
    FileButton = new QToolButton(GeneralSheet);
    FileButton->setObjectName(QStringLiteral("FileButton"));
    FileButton->setText(QStringLiteral("..."));
    FileButton->setToolTip(QStringLiteral("Select file via the file explore"));
    general->addWidget(FileLabel, 0, 0);
    general->addWidget(FileComboBox, 0, 1);
    general->addWidget(FileButton, 0, 2);
    general->setColumnStretch(1, 1);

    FButtons = new QWidget(this);
    auto* buttons = new QHBoxLayout(FButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    OkButton = new QPushButton(FButtons);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // The tag lets DoCreate disable OK until a file passes CheckFile.
    SetComponentTag(OkButton, ValidFileTag);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), FButtons);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addWidget(FButtons);

    // Every keystroke goes through SetFileName. The file is checked again only when the text
    // differs from FCurrentFileName.
    connect(FileComboBox, &QComboBox::editTextChanged, this, [this](const QString& text) { SetFileName(text); });
    connect(FileButton, &QToolButton::clicked, this, [this] { FileButtonClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    // Cancel rejects the dialog only until the first run, because OkButtonClick rewires it to
    // accept.
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

TStandardExchangeForm::~TStandardExchangeForm() = default;

// InitNames has to set Section before LoadSaveSettings reads the remembered name. The tagged
// controls are disabled first because SetFileName skips the check when the remembered name equals
// FCurrentFileName, for example when both are empty. That leaves OK off.
void TStandardExchangeForm::DoCreate() {
    InitNames();
    EnableControlsByTag(this, ValidFileTag, false);
    PageControl->setCurrentWidget(GeneralSheet);
    FileComboBox->setFocus();
    LoadSaveSettings(true);
}

// Clearing both names means a form that does not override this remembers nothing.
void TStandardExchangeForm::InitNames() {
    Category.clear();
    Section.clear();
}

// The name is trimmed, so a name made only of blanks counts as empty in CheckFile and FileDate.
QString TStandardExchangeForm::GetFileName() const { return FileComboBox->currentText().trimmed(); }

// The text is written under a QSignalBlocker so that it does not come back into SetFileName
// through editTextChanged. FCurrentFileName is compared untrimmed, so adding a trailing blank
// still counts as a change and runs the check again.
void TStandardExchangeForm::SetFileName(const QString& name) {
    if (FileComboBox->currentText() != name) {
        const QSignalBlocker quiet(FileComboBox);
        FileComboBox->setEditText(name);
    }
    if (name == FCurrentFileName)
        return;
    FCurrentFileName = name;
    CheckChosenFile();
}

// Any Exception from CheckFile is treated as an unusable file. The tagged controls are disabled
// and no message appears, so an import's reason is visible only in the count label's tooltip.
void TStandardExchangeForm::CheckChosenFile() {
    bool ok = false;
    try {
        ok = CheckFile();
    } catch (const Exception&) {
        ok = false; // a file that cannot be checked cannot be run; nothing to show
    }
    EnableControlsByTag(this, ValidFileTag, ok);
}

bool TStandardExchangeForm::CheckFile() { return !GetFileName().isEmpty(); }

TDateTime TStandardExchangeForm::FileDate() const {
    const QFileInfo info(GetFileName());
    // The result is TDateTime(0) both for an empty name and for a name with no file behind it.
    return !GetFileName().isEmpty() && info.exists() ? DateTimeOf(info.lastModified()) : TDateTime(0);
}

std::unique_ptr<TBvGauge> TStandardExchangeForm::CreateProgress() {
    return std::make_unique<TBvGauge>(this, TBvGaugeEvent{}, ProgressCaption());
}

// The run sees the gauge only while body runs. TUnhook is declared after gauge, so it is destroyed
// first and clears run->Gauge on every exit, including an exception from body, before the gauge
// itself is freed. Hide is skipped when body throws, but the gauge is destroyed anyway.
void TStandardExchangeForm::RunWithProgress(TStandardExchange* run, const std::function<void()>& body) {
    const std::unique_ptr<TBvGauge> gauge = CreateProgress();
    run->Gauge = gauge.get();
    struct TUnhook {
        TStandardExchange* Run;
        ~TUnhook() { Run->Gauge = nullptr; }
    } unhook{run};
    gauge->Show();
    body();
    gauge->Hide();
}

QString TStandardExchangeForm::RememberedFileName() const {
    // With no Section the settings are not read at all.
    return Section.isEmpty() ? QString() : Settings()->ReadString(Section, QStringLiteral("FileName"), QString(), false);
}

// Loading goes through SetFileName, so the remembered file is checked at once. Saving writes the
// trimmed name. When Section is empty, neither happens.
void TStandardExchangeForm::LoadSaveSettings(bool load) {
    if (Section.isEmpty())
        return;
    if (load)
        SetFileName(RememberedFileName());
    else
        Settings()->WriteString(Section, QStringLiteral("FileName"), GetFileName(), false);
}

// The base form reports nothing, and the import and export forms override this.
void TStandardExchangeForm::ReportResult() {}

// Both buttons stay disabled during the run so that it can be neither started twice nor closed
// halfway. The file name is saved before Execute, so it is kept even when the run fails.
// AfterExecute runs only when Execute returns normally. An EAbort, such as declining to overwrite,
// passes silently, and any other Exception is shown.
void TStandardExchangeForm::OkButtonClick() {
    OkButton->setEnabled(false);
    CancelButton->setEnabled(false);
    try {
        if (Shown())
            LoadSaveSettings(false);
        Execute();
        AfterExecute();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    // Whatever the outcome, the dialog then treats the run as done. Cancel becomes the default
    // Close button, so Enter closes the dialog.
    OkButton->setEnabled(true);
    OkButton->setDefault(false);
    CancelButton->setEnabled(true);
    CancelButton->setDefault(true);
    CancelButton->setText(TranslateText(QStringLiteral("&Close")));
    CancelButton->setToolTip(TranslateText(QStringLiteral("Close")));
    // disconnect(this) drops every connection from CancelButton to this form, including the first
    // reject lambda. Repeated runs therefore leave exactly one accepting connection.
    CancelButton->disconnect(this);
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// ---------------------------------------------------------------- import

TStandardImportForm::TStandardImportForm(QWidget* owner) : TStandardExchangeForm(owner) {
    setObjectName(QStringLiteral("StandardImportForm"));
    setWindowTitle(QStringLiteral("Import"));
    OkButton->setText(QStringLiteral("Import"));
    OkButton->setToolTip(QStringLiteral("Reads the stated file"));
    CancelButton->setToolTip(QStringLiteral("Close without importing"));
    // The static_cast relies on the base constructor having put a QGridLayout on GeneralSheet,
    // where the file sits in row 0.
    auto* general = static_cast<QGridLayout*>(GeneralSheet->layout());
    CountLabel = new QLabel(QStringLiteral("Number of records:"), GeneralSheet);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    CountValueLabel = new QLabel(QStringLiteral("0"), GeneralSheet);
    CountValueLabel->setObjectName(QStringLiteral("CountValueLabel"));
    // Tagged like OK, the count is enabled only while the chosen file passes CheckFile.
    SetComponentTag(CountLabel, ValidFileTag);
    SetComponentTag(CountValueLabel, ValidFileTag);
    general->addWidget(CountLabel, 1, 0);
    general->addWidget(CountValueLabel, 1, 1);
    general->setRowStretch(2, 1);

    ConditionSheet = new QWidget(PageControl);
    ConditionSheet->setObjectName(QStringLiteral("ConditionSheet"));
    PageControl->addTab(ConditionSheet, QStringLiteral("Condition"));
    auto* condition = new QVBoxLayout(ConditionSheet);
    auto* subjects = new QGroupBox(QStringLiteral("Subjects"), ConditionSheet);
    subjects->setObjectName(QStringLiteral("SubjectsGroup"));
    auto* subjectsLayout = new QVBoxLayout(subjects);
    // Makes one named checkbox with a tooltip and an initial state, and adds it to the given
    // group's layout.
    auto check = [](QWidget* parent, QVBoxLayout* layout, const char* name, const QString& text, const QString& hint, bool on) {
        auto* box = new QCheckBox(text, parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(hint);
        box->setChecked(on);
        layout->addWidget(box);
        return box;
    };
    CreateNewCheck = check(subjects, subjectsLayout, "CreateNewCheck", QStringLiteral("Create new"), QStringLiteral("Creates new subjects"), true);
    ChangeExistingCheck = check(subjects, subjectsLayout, "ChangeExistingCheck", QStringLiteral("Change existing"),
                                QStringLiteral("Make changes on existing subjects"), true);
    DeleteFolderCheck = check(subjects, subjectsLayout, "DeleteFolderCheck", QStringLiteral("Delete folder"),
                              QStringLiteral("Deletes existing subjects which can not be found in the import file"), false);
    DeleteFolderCheck->setEnabled(false);
    auto* converting = new QGroupBox(QStringLiteral("Converting"), ConditionSheet);
    converting->setObjectName(QStringLiteral("ConvertingGroup"));
    auto* convertingLayout = new QVBoxLayout(converting);
    SmallLettersCheck = check(converting, convertingLayout, "SmallLettersCheck", QStringLiteral("Change to small letters"),
                              QStringLiteral("Transform texts into lower case"), true);
    AdjustSpacesCheck = check(converting, convertingLayout, "AdjustSpacesCheck", QStringLiteral("Adjust spaces"), QString(), true);
    condition->addWidget(subjects);
    condition->addWidget(converting);
    condition->addStretch();
}

void TStandardImportForm::InitNames() { Section = QStringLiteral("Import"); }

QString TStandardImportForm::ProgressCaption() const { return TranslateText(QStringLiteral("Importing")); }

// The count is reset first so a failing file never shows the previous file's count. Without a run,
// no file is valid. The run's CheckFile fills either TotalCount or CheckError. The error goes into
// the tooltip because CheckChosenFile shows nothing.
bool TStandardImportForm::CheckFile() {
    CountValueLabel->setText(QStringLiteral("0"));
    if (!TStandardExchangeForm::CheckFile() || !ImportRun())
        return false;
    ImportRun()->FileName = GetFileName();
    if (!ImportRun()->CheckFile()) {
        CountValueLabel->setToolTip(ImportRun()->CheckError);
        return false;
    }
    CountValueLabel->setToolTip(QString());
    CountValueLabel->setText(QString::number(ImportRun()->TotalCount));
    return true;
}

// Only the file name and the two subject checks are copied into the run before it executes. The
// report comes only from a visible dialog.
void TStandardImportForm::Execute() {
    TPatientImport* run = ImportRun();
    run->FileName = GetFileName();
    run->CreateNew = CreateNewCheck->isChecked();
    run->ChangeExisting = ChangeExistingCheck->isChecked();
    RunWithProgress(run, [run] { run->Execute(); });
    if (Shown())
        ReportResult();
}

// When Error is set it replaces ResultText. In either case the passed-over block follows after a
// blank line.
void TStandardImportForm::ReportResult() {
    const TExchangeResult& result = Result();
    const QString skipped = SkippedText(result);
    if (!result.Error.isEmpty())
        ShowError(result.Error + (skipped.isEmpty() ? QString() : QStringLiteral("\n\n") + skipped));
    else
        ShowInfo(result.ResultText + (skipped.isEmpty() ? QString() : QStringLiteral("\n\n") + skipped));
}

void TStandardImportForm::FileButtonClick() {
    const QString current = GetFileName();
    // The picker opens at the current name, or at the home folder when there is none. Cancelling
    // it returns an empty string, which leaves the name unchanged.
    const QString start = current.isEmpty() ? QDir::homePath() : current;
    const QString chosen = QFileDialog::getOpenFileName(this, TranslateText(QStringLiteral("Import")), start,
                                                        FRun ? QtFileFilter(FRun->Formats()) : QString());
    if (!chosen.isEmpty())
        SetFileName(chosen);
}

// ---------------------------------------------------------------- export

TStandardExportForm::TStandardExportForm(QWidget* owner) : TStandardExchangeForm(owner) {
    setObjectName(QStringLiteral("StandardExportForm"));
    setWindowTitle(QStringLiteral("Export"));
    OkButton->setText(QStringLiteral("Export"));
    OkButton->setToolTip(QStringLiteral("Serves out the data to the stated file"));
    CancelButton->setToolTip(QStringLiteral("Close with out exporting"));
    // The same layout cast as the import form. Format goes in row 1 and its description in row 2,
    // below the file row.
    auto* general = static_cast<QGridLayout*>(GeneralSheet->layout());
    FormatLabel = new QLabel(QStringLiteral("Format"), GeneralSheet);
    FormatLabel->setObjectName(QStringLiteral("FormatLabel"));
    FormatComboBox = new QComboBox(GeneralSheet);
    FormatComboBox->setObjectName(QStringLiteral("FormatComboBox"));
    DescriptionLabel = new QLabel(GeneralSheet);
    DescriptionLabel->setObjectName(QStringLiteral("DescriptionLabel"));
    DescriptionLabel->setWordWrap(true);
    general->addWidget(FormatLabel, 1, 0);
    general->addWidget(FormatComboBox, 1, 1);
    general->addWidget(DescriptionLabel, 2, 1);
    general->setRowStretch(3, 1);
    VolumeSheet = new QWidget(PageControl);
    VolumeSheet->setObjectName(QStringLiteral("VolumeSheet"));
    PageControl->addTab(VolumeSheet, QStringLiteral("Volume"));
    // Every change of format goes through SelectFormat, which may also change the file's
    // extension.
    connect(FormatComboBox, &QComboBox::currentTextChanged, this, [this](const QString& name) { SelectFormat(name); });
}

void TStandardExportForm::InitNames() { Section = QStringLiteral("Export"); }

QString TStandardExportForm::ProgressCaption() const { return TranslateText(QStringLiteral("Exporting")); }

// This runs after the base DoCreate, so the remembered file name is already loaded when its
// extension is matched to the format. Without a run there are no formats and nothing more happens.
void TStandardExportForm::DoCreate() {
    TStandardExchangeForm::DoCreate();
    if (!FRun)
        return;
    {
        // The blocker keeps each addItem from calling SelectFormat.
        const QSignalBlocker quiet(FormatComboBox);
        for (const TExchangeFormat& format : FRun->Formats())
            FormatComboBox->addItem(format.Format);
    }
    // The remembered format is looked up without regard to case. When it is not in the list, the
    // first item is used.
    QString remembered = Section.isEmpty() ? QString() : Settings()->ReadString(Section, QStringLiteral("FileFormat"), QString(), false);
    if (FormatComboBox->findText(remembered, Qt::MatchFixedString) < 0)
        remembered = FormatComboBox->itemText(0);
    FormatComboBox->setCurrentIndex(std::max(0, FormatComboBox->findText(remembered, Qt::MatchFixedString)));
    // SelectFormat is called explicitly because the first addItem already made index 0 current.
    // setCurrentIndex then emits nothing when that index is chosen.
    SelectFormat(remembered);
}

// This only forwards to the base form. The format itself is read in DoCreate and written in
// AfterExecute.
void TStandardExportForm::LoadSaveSettings(bool load) { TStandardExchangeForm::LoadSaveSettings(load); }

// The run selects the format and its description is shown. Then the file's extension is replaced
// with the format's, using completeBaseName, so "a.b.txt" keeps "a.b". Example with Extension
// "csv": "/data/out.txt" becomes "/data/out.csv", and a bare "out.txt" or "out" becomes "out.csv"
// with no directory part added. A bare name is renamed only when its suffix differs. Each rename
// goes through SetFileName, so the file is checked again.
void TStandardExportForm::SelectFormat(const QString& name) {
    if (!FRun)
        return;
    FRun->SelectFormat(name);
    const TExchangeFormat* format = FRun->Format();
    DescriptionLabel->setText(format ? TranslateText(format->Description) : QString());
    const QString file = GetFileName();
    if (format && !format->Extension.isEmpty() && !file.isEmpty()) {
        const QFileInfo info(file);
        const QString renamed = QDir(info.path()).filePath(info.completeBaseName() + QLatin1Char('.') + format->Extension);
        if (renamed != file && info.path() != QLatin1String("."))
            SetFileName(renamed);
        else if (info.path() == QLatin1String(".") && info.suffix() != format->Extension)
            SetFileName(info.completeBaseName() + QLatin1Char('.') + format->Extension);
    }
}

void TStandardExportForm::Execute() {
    TPatientExport* run = ExportRun();
    // The absolute path gives the run and the overwrite question the same full name, whatever the
    // current directory is.
    run->FileName = QFileInfo(GetFileName()).absoluteFilePath();
    // Only a visible dialog asks before overwriting, so a run that is not shown overwrites without
    // asking. Answering No calls Abort, whose EAbort OkButtonClick swallows, so AfterExecute does
    // not remember the format.
    if (QFileInfo::exists(run->FileName) && Shown()
        && !AskYesNo(TranslateText(QStringLiteral("Override \"%s\"?")).replace(QLatin1String("%s"), run->FileName), true))
        Abort();
    RunWithProgress(run, [run] { run->Execute(); });
    if (Shown())
        ReportResult();
}

void TStandardExportForm::AfterExecute() {
    // The format is remembered only after an export that returned normally.
    if (FRun && FRun->Format() && !Section.isEmpty())
        Settings()->WriteString(Section, QStringLiteral("FileFormat"), FRun->Format()->Format, false);
}

// A failed or stopped run shows an error with Error, or with ResultText when the run was only
// stopped, plus the NotWritten count. Example: NotWritten 3 adds "...; 3 patients of the selection
// are not in any file." The passed-over block appears only in a successful report.
void TStandardExportForm::ReportResult() {
    const TExchangeResult& result = Result();
    const QString skipped = SkippedText(result);
    if (!result.Error.isEmpty() || result.Stopped) {
        QString text = result.Error.isEmpty() ? result.ResultText : result.Error;
        if (result.NotWritten > 0)
            text += QLatin1Char('\n')
                + TranslateText(QStringLiteral("The file was not written; %d patients of the selection are not in any file."))
                      .replace(QLatin1String("%d"), QString::number(result.NotWritten));
        ShowError(text);
    } else {
        ShowInfo(result.ResultText + (skipped.isEmpty() ? QString() : QStringLiteral("\n\n") + skipped));
    }
}

void TStandardExportForm::FileButtonClick() {
    const QString current = GetFileName();
    // The picker's own overwrite prompt is turned off because Execute asks by itself when the
    // dialog is shown.
    const QString chosen = QFileDialog::getSaveFileName(this, TranslateText(QStringLiteral("Export")),
                                                        current.isEmpty() ? QDir::homePath() : current,
                                                        FRun ? QtFileFilter(FRun->Formats()) : QString(), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        SetFileName(chosen);
}
