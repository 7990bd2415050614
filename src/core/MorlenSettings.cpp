/*
 * Extends the settings object with window placement, print defaults and confirmation questions.
 * Window placement is stored per sub-key as Left, Top, Width, Height and State (0 normal, 1
 * minimized, 2 maximized), and loading reads the same names that saving writes. Every question
 * goes through AskWithWarning, which requires a Boolean Qt property of the given name: while it is
 * true the warning form is shown, and the form's check box writes it back, so a question can be
 * switched off. Answers are the dialog results of DialogResults.h.
 */
#include "MorlenSettings.h"

#include "BvDictionary.h"
#include "BvTranslator.h"
#include "BvUtils.h"
#include "Conversions.h"
#include "DialogResults.h"
#include "Exceptions.h"
#include "Keyboard.h"
#include "ScopeExit.h"
#include "ScreenPlacement.h"
#include "SettingsWarningFM.h"

#include <QCheckBox>
#include <QLabel>
#include <QMetaProperty>
#include <QWidget>
#include <memory>

namespace {
// A window both minimized and maximized counts as minimized, since that flag is tested first.
int StateValue(const QWidget* window) {
    const Qt::WindowStates state = window->windowState();
    if (state.testFlag(Qt::WindowMinimized))
        return 1;
    if (state.testFlag(Qt::WindowMaximized))
        return 2;
    return 0;
}

// Below a set minimum or above a set maximum; a value on a limit is inside.
bool Outside(const TValueLimits& limits, double value) {
    return (limits.Min && value < *limits.Min) || (limits.Max && value > *limits.Max);
}

// Inverse of StateValue; any stored number other than 1 or 2 gives a normal window.
Qt::WindowState WindowStateOf(int value) {
    return value == 1 ? Qt::WindowMinimized : value == 2 ? Qt::WindowMaximized : Qt::WindowNoState;
}
} // namespace

// Returns false and writes nothing when the print key already exists, so existing print settings
// are kept; otherwise stores each default as a single byte and returns true.
bool TMlSettings::EnsurePrintDefaults() const {
    if (KeyExists(QString(), PrintKey, true))
        return false;
    WriteBytes(PrintKey, "Include", QByteArray(1, char(PrintIncludeDefault)), 1, true);
    WriteBytes(PrintKey, "Use", QByteArray(1, char(PrintUseDefault)), 1, true);
    return true;
}

void TMlSettings::LoadFormPosition(const QString& subKey, QWidget* window) const {
    // Holding Shift skips the whole restore, state included, leaving the window as it was created.
    if (IsShiftDown())
        return;
    // A value that is missing keeps what the window has.
    bool stored = false;
    for (const char* name : {"Left", "Top", "Width", "Height"})
        stored = stored || ValueExists(subKey, QString::fromLatin1(name), true);
    // Example: with only Width stored as 800, the window keeps its own position and height and
    // becomes 800 wide.
    if (stored) {
        const QRect bounds(ReadInteger(subKey, "Left", window->x(), true), ReadInteger(subKey, "Top", window->y(), true),
                           ReadInteger(subKey, "Width", window->width(), true),
                           ReadInteger(subKey, "Height", window->height(), true));
        // Never off every screen: a monitor may have gone since.
        const QRect placed = PlaceOnScreens(bounds);
        window->resize(placed.size());
        window->move(placed.topLeft());
    }
    // Clearing the state first leaves the window normal before the stored state is applied; with
    // no State stored it stays normal.
    window->setWindowState(Qt::WindowNoState);
    window->setWindowState(WindowStateOf(ReadInteger(subKey, "State", 0, true)));
}

void TMlSettings::SaveFormPosition(const QString& subKey, QWidget* window) const {
    // Nothing is written while SavePosition is off.
    if (!SavePosition())
        return;
    const int state = StateValue(window);
    // Bounds are saved only for a normal window, so a maximized or minimized one keeps the last
    // normal bounds stored; example: a maximized window writes State 2 alone.
    if (state == 0) {
        WriteInteger(subKey, "Left", window->x(), true);
        WriteInteger(subKey, "Top", window->y(), true);
        WriteInteger(subKey, "Width", window->width(), true);
        WriteInteger(subKey, "Height", window->height(), true);
    }
    WriteInteger(subKey, "State", state, true);
}

int TMlSettings::AskWithWarning(const QString& settingName, const QString& text, int style) const {
    const QMetaObject* meta = metaObject();
    // settingName must name a Boolean property of this object's meta-object; any other name
    // raises.
    const int index = meta->indexOfProperty(settingName.toLatin1().constData());
    if (index < 0 || meta->property(index).metaType().id() != QMetaType::Bool)
        throw Exception(QStringLiteral("%1 is not a warning setting").arg(settingName));
    const QMetaProperty setting = meta->property(index);
    // A warning switched off is answered Yes without showing anything.
    if (!setting.read(this).toBool())
        return mrYes;

    int answer = mrYes;
    auto form = std::make_unique<TSettingsWarningForm>();
    // Whatever happens, the check box decides whether the question comes again.
    const TScopeExit writeBack([&] {
        // Stores the negated check box, also when exec throws: ticking it stores false, so the
        // next call returns mrYes at once. The const_cast lets this const method store the
        // setting.
        setting.write(const_cast<TMlSettings*>(this), !form->DoNotShowCheck->isChecked());
    });
    form->WarningLabel->setText(text);
    form->SetButtonStyle(style);
    // The form's widgets are translated through the main dictionary before it is shown.
    TranslateWidgetTree(form.get(), TBvDictionary::Find(QStringLiteral("MainDictionary")));
    answer = form->exec();
    return answer;
}

int TMlSettings::AskPatientDelete(const QString& patientName) const {
    return AskWithWarning(QStringLiteral("ConfirmPatientDelete"),
                          FormatText(TranslateText(QStringLiteral("Delete patient %s including all examinations?")),
                                     {patientName}),
                          0);
}

int TMlSettings::AskJournalDelete(TDateTime date) const {
    return AskWithWarning(QStringLiteral("ConfirmJournalDelete"),
                          FormatText(TranslateText(QStringLiteral("Delete examination of %s?")), {DateToStr(date)}),
                          0);
}

int TMlSettings::AskDateChange() const {
    // Passed untranslated; the dialog's translation still reaches it.
    return AskWithWarning(QStringLiteral("ConfirmDateChange"), QStringLiteral("Change examination date?"), 0);
}

int TMlSettings::CheckRiskValue(int riskId, const TRiskNames* country,
                                const std::function<double(double)>& toDisplay, double value) const {
    // No limits function, or no limits for this risk, accepts any value with mrYes.
    const std::optional<TValueLimits> limits = RiskLimits ? RiskLimits(riskId) : std::nullopt;
    if (!limits || !Outside(*limits, value))
        return mrYes;
    // Too low when Min is not below the value; an empty Min never is.
    const bool tooLow = limits->Min && !(*limits->Min < value);
    // Example with Min 3 and Max 10: value 2 is too low and the message names 3; value 12 leaves
    // tooLow false and names 10. The limit is converted for display only when toDisplay is given.
    double limit = tooLow ? *limits->Min : *limits->Max;
    if (toDisplay)
        limit = toDisplay(limit);
    const QString pattern = tooLow ? QStringLiteral("%s must be above %s. Change risk value anyway?")
                                   : QStringLiteral("%s must be below %s. Change risk value anyway?");
    // Without a country the risk is named by its number.
    const QString name = country ? country->RiskName(riskId) : IntToStr(riskId);
    return AskWithWarning(QStringLiteral("ShowRiskWarning"),
                          FormatText(TranslateText(pattern), {name, FloatToStr(limit)}), 0);
}

int TMlSettings::CheckAbsoluteRisk(double value) const {
    const std::optional<TValueLimits> limits = AbsoluteLimits ? AbsoluteLimits() : std::nullopt;
    if (!limits || !Outside(*limits, value))
        return 0;
    // Inside the limits the result is 0. Outside them, a value above the minimum (or above 0 when
    // there is none) lies past the maximum and gives mrYes, otherwise mrNo; example with Min 0.1
    // and Max 0.9: 0.95 gives mrYes, 0.05 gives mrNo.
    return limits->Min.value_or(0) < value ? mrYes : mrNo;
}
