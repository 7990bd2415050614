/*
 * Holds shared helpers: message boxes, busy indicators, walks over the datasets an owner holds,
 * copying record values and text helpers. A message box is built from a table of button rows; each
 * button it adds is mapped to its modal result, and the clicked button is looked up in that map.
 * The busy indicators share one override cursor but keep separate nesting counters, and a guarded
 * pointer holds the message window, so every "on" must be matched by an "off" of the same routine.
 * The dataset operations collect the owner's datasets again on every call, then act on those with
 * the asked tag.
 */
#include "BvUtils.h"

#include "BvDictionary.h"
#include "DialogResults.h"
#include "Exceptions.h"
#include "ScopeExit.h"
#include "TableStore.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// ---------------------------------------------------------------- message boxes

namespace {
// One row per button flag: the bit tested against the button set, the untranslated text that also
// gives the object name, the role in the box and the modal result returned for it.
struct TButtonSpec {
    TMsgDlgBtn Button;
    const char* Text;
    QMessageBox::ButtonRole Role;
    int Result;
};
// Buttons are added in the order of these rows, whatever order the caller's flags have.
const TButtonSpec ButtonSpecs[] = {
    {mbYes, "&Yes", QMessageBox::YesRole, mrYes},
    {mbNo, "&No", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Cancel", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "&Abort", QMessageBox::RejectRole, mrAbort},
    {mbIgnore, "&Ignore", QMessageBox::AcceptRole, mrIgnore},
};

// mtConfirmation, and any value the switch does not list, falls through to "Confirm".
QString CaptionOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Warning");
    case TMsgDlgType::mtError: return QStringLiteral("Error");
    case TMsgDlgType::mtInformation: return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation: break;
    }
    return QStringLiteral("Confirm");
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: break;
    }
    return QMessageBox::Question;
}
} // namespace

// The result comes from `results`, which maps each added button to its modal result. With Yes and
// Ignore only, no escape button exists; closing the box then finds no button in the map and
// answers mrCancel.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
    QMessageBox box(IconOf(type), TranslateText(CaptionOf(type)), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageDlg"));
    // Plain text, so markup in the message shows as typed.
    box.setTextFormat(Qt::PlainText);
    QHash<QAbstractButton*, int> results;
    QPushButton* defaultPush = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* abort = nullptr;
    QPushButton* no = nullptr;
    QPushButton* ok = nullptr;
    for (const TButtonSpec& entry : ButtonSpecs) {
        if (!(buttons & entry.Button))
            continue;
        QPushButton* push = box.addButton(TranslateText(QString::fromLatin1(entry.Text)), entry.Role);
        // "&Yes" gives "YesButton" and "OK" gives "OKButton".
        push->setObjectName(QString::fromLatin1(entry.Text).remove('&') + QStringLiteral("Button"));
        results.insert(push, entry.Result);
        if (entry.Button == defaultButton)
            defaultPush = push;
        if (entry.Button == mbCancel)
            cancel = push;
        if (entry.Button == mbAbort)
            abort = push;
        if (entry.Button == mbNo)
            no = push;
        if (entry.Button == mbOK)
            ok = push;
    }
    // An empty button set still gets one OK button, answering mrOk; the escape choice below then
    // falls to it.
    if (results.isEmpty()) {
        ok = box.addButton(TranslateText(QStringLiteral("OK")), QMessageBox::AcceptRole);
        results.insert(ok, mrOk);
    }
    box.setEscapeButton(cancel ? cancel : abort ? abort : no ? no : ok);
    // A default button outside the chosen set leaves the box with no default.
    if (defaultPush) {
        box.setDefaultButton(defaultPush);
        defaultPush->setFocus();
    }
    box.exec();
    // Closing the box without a button is the escape button's answer.
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        clicked = box.escapeButton();
    return results.value(clicked, mrCancel);
}

bool AskYesNo(const QString& text, bool yesIsDefault) {
    return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo, yesIsDefault ? mbYes : mbNo) == mrYes;
}

void ShowInfo(const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK, mbOK); }

void ShowError(const QString& text) { MessageDlg(text, TMsgDlgType::mtError, mbOK, mbOK); }

// ---------------------------------------------------------------- busy indicators

namespace {
// Separate counters for HourGlass and BusyMessage. Each pushes its own override cursor on its
// first "on", and Qt stacks override cursors, so the two can nest in any order.
int HourGlassNesting = 0;
int BusyNesting = 0;
// A guarded pointer, so it reads null once the window is deleted.
QPointer<QWidget> BusyWindow;

// The screen cursor is the application's override cursor; the hour-glass
// goes on top of it and taking it off shows the remembered one again.
void ShowWaitCursor() {
    if (qApp)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
void RestoreCursor() {
    // Popping only when a cursor is set keeps an extra restore from acting on an empty stack.
    if (qApp && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// A frameless-edged top-level window sized to the text plus 100 by 50 pixels of margin (text of
// 200×20 gives 300×70), centred on the primary screen's free area. Closing it does not delete it;
// only BusyMessage does.
QWidget* CreateBusyWindow(const QString& text) {
    auto* window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setObjectName(QStringLiteral("BusyMessageForm"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* panel = new QLabel(text, window);
    panel->setObjectName(QStringLiteral("BusyPanel"));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAlignment(Qt::AlignCenter);
    panel->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    // Measured inside a large rectangle, so text with several lines gets the width of its widest
    // line and the height of all of them.
    const QRect textRect = panel->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, text);
    window->setFixedSize(textRect.width() + 100, textRect.height() + 50);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    return window;
}
} // namespace

void HourGlass(bool on) {
    if (on) {
        if (HourGlassNesting == 0)
            ShowWaitCursor();
        ++HourGlassNesting;
    } else {
        if (--HourGlassNesting == 0)
            RestoreCursor();
    }
}

int HourGlassCount() { return HourGlassNesting; }

// The window is made only by the "on" that starts the count, and only when that call brings text.
// A nested "on" with text changes nothing. repaint paints the text at once, without waiting for
// the event loop.
void BusyMessage(bool on, const QString& text) {
    if (on) {
        if (BusyNesting == 0) {
            ShowWaitCursor();
            if (!BusyWindow && !text.isEmpty() && qApp) {
                BusyWindow = CreateBusyWindow(text);
                BusyWindow->show();
                BusyWindow->repaint();
            }
        }
        ++BusyNesting;
    } else {
        if (--BusyNesting == 0) {
            // Deleting through the guarded pointer also works when no window was made, and it
            // leaves the pointer null for the next round.
            delete BusyWindow.data();
            RestoreCursor();
        }
    }
}

int BusyMessageCount() { return BusyNesting; }

QWidget* BusyMessageWindow() { return BusyWindow.data(); }

void WithHourGlass(const std::function<void()>& operation) {
    HourGlass(true);
    const TScopeExit off([] { HourGlass(false); });
    operation();
}

// ---------------------------------------------------------------- datasets of an owner

namespace {
// Datasets are not searched further. Widgets that are not windows are searched for nested
// datasets. Other objects, such as a data module, are passed over with what they own.
void CollectDataSets(const QObject* owner, QList<TDataSet*>& list) {
    for (QObject* child : owner->children()) {
        if (auto* dataSet = qobject_cast<TDataSet*>(child)) {
            list << dataSet;
            continue;
        }
        // Controls on panels belong to the window, as do their datasets;
        // another window keeps its own.
        if (const auto* widget = qobject_cast<const QWidget*>(child); widget && !widget->isWindow())
            CollectDataSets(child, list);
    }
}

// Collects the owner's datasets anew on each call, so datasets created since the last call are
// included.
template <typename Fn>
void ForTag(QObject* owner, int tag, Fn fn) {
    for (TDataSet* dataSet : OwnedDataSets(owner))
        if (dataSet->Tag() == tag)
            fn(dataSet);
}
} // namespace

QList<TDataSet*> OwnedDataSets(const QObject* owner) {
    QList<TDataSet*> list;
    if (owner)
        CollectDataSets(owner, list);
    return list;
}

bool IsEditing(const TDataSet* dataSet) {
    return dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert;
}

void PostIfEditing(TDataSet* dataSet) {
    if (IsEditing(dataSet))
        dataSet->Post();
}

void PostFormDataSets(QObject* window) {
    for (TDataSet* dataSet : OwnedDataSets(window))
        PostIfEditing(dataSet);
}

void OpenDataSets(QObject* owner, int tag) {
    ForTag(owner, tag, [](TDataSet* dataSet) { dataSet->Open(); });
}

void PostDataSets(QObject* owner, int tag) { ForTag(owner, tag, PostIfEditing); }

void RefreshDataSets(QObject* owner, int tag) {
    ForTag(owner, tag, [](TDataSet* dataSet) {
        // Only active datasets are refreshed; refreshing a closed one has nothing to show.
        if (dataSet->Active() && !qobject_cast<TQuery*>(dataSet))
            dataSet->Refresh();
    });
}

void CloseDataSets(QObject* owner, int tag) {
    ForTag(owner, tag, [](TDataSet* dataSet) { dataSet->Close(); });
}

// Saves the master link, filter flag and filter text first; the scope guard below puts them back
// in reverse. With a mode other than 0 to 3, nothing is changed and the rows as shown are deleted.
void DeleteAllRecords(TDataSet* table, int mode, const QString& fieldName, int value) {
    TDisableControlsScope suspended(table);
    TDataSource* const master = table->MasterSource();
    const bool filtered = table->Filtered();
    const QString filter = table->Filter();
    const bool detach = mode == 2 || mode == 3;
    // Put back what the mode changes, also after a failed deletion.
    const TScopeExit restore([&] {
        // Mode 3 with filtering off before: filtering is switched off before the old text goes
        // back, then set again to its old state.
        if (mode == 3) {
            if (!filtered)
                table->SetFiltered(false);
            table->SetFilter(filter);
        }
        if (mode == 1 || mode == 3)
            table->SetFiltered(filtered);
        if (detach)
            table->SetMasterSource(master);
    });
    if (detach)
        table->SetMasterSource(nullptr);
    if (mode == 1)
        table->SetFiltered(false);
    if (mode == 3) {
        // fieldName "Kind" and value 4 give the filter "[Kind] = 4".
        table->SetFilter(QStringLiteral("[%1] = %2").arg(fieldName).arg(value));
        table->SetFiltered(true);
    }
    // Each Delete leaves the cursor on the following row, so the loop ends at Eof. An empty
    // selection is Eof at once.
    table->First();
    while (!table->Eof())
        table->Delete();
}

namespace {
// The fields a field list names, in the order the values go.
QList<TField*> ListedFields(TDataSet* dataSet, const QString& fieldList) {
    // The exclusion test is HasToken's substring test against the text after the "-".
    QList<TField*> fields;
    if (fieldList.isEmpty())
        return dataSet->Fields();
    if (fieldList.startsWith('-')) {
        const QString excluded = fieldList.mid(1);
        for (TField* field : dataSet->Fields())
            if (!HasToken(excluded, field->FieldName(), ';'))
                fields << field;
        return fields;
    }
    // Names are looked up in list order, so values follow the list and not the field order.
    for (const QString& name : SplitFieldNames(fieldList))
        fields << dataSet->FieldByName(name);
    return fields;
}
} // namespace

void GetRecordValues(TDataSet* dataSet, const QString& fieldList, QVariantList& values) {
    values.clear();
    for (TField* field : ListedFields(dataSet, fieldList))
        values << field->Value();
}

QVariantList GetRecordValues(TDataSet* dataSet, const QString& fieldList) {
    QVariantList values;
    GetRecordValues(dataSet, fieldList, values);
    return values;
}

// An explicit list may receive fewer values: list "A;B;C" with two values sets A and B and leaves
// C alone; four values raise "4 values for 3 fields of …" before any field changes.
void SetRecordValues(TDataSet* dataSet, const QString& fieldList, const QVariantList& values) {
    const QList<TField*> fields = ListedFields(dataSet, fieldList);
    const bool allFields = fieldList.isEmpty();
    // A wrong count would put values into the wrong fields or leave a row
    // half assigned.
    if (values.size() > fields.size() || (allFields && values.size() != fields.size()))
        throw Exception(QStringLiteral("%1 values for %2 fields of %3")
                            .arg(values.size())
                            .arg(fields.size())
                            .arg(dataSet->Name()));
    // The calculated fields are not recomputed after every value: a half
    // assigned row would feed them.
    const bool autoCalc = dataSet->AutoCalcFields();
    dataSet->SetAutoCalcFields(false);
    const TScopeExit restore([&] { dataSet->SetAutoCalcFields(autoCalc); });
    // Value i always goes to field i, even when an earlier field was skipped.
    for (int i = 0; i < values.size(); ++i) {
        TField* field = fields.at(i);
        if (!field->CanModify() || field->DataType() == TFieldType::ftAutoInc)
            continue;
        field->SetValue(values.at(i));
    }
}

// Only a stored table changes its index; any other dataset runs the operation with its views
// suspended and is brought back to its row. The field list is cleared before the index name goes
// in, and on the way back the field list, when there was one, is restored in place of the old
// index name.
void WithIndex(TDataSet* dataSet, const QString& indexName, const std::function<void()>& operation) {
    TDisableControlsScope suspended(dataSet);
    const TDataSet::TBookmark bookmark = dataSet->GetBookmark();
    auto* table = qobject_cast<TTable*>(dataSet);
    TDataSource* const master = dataSet->MasterSource();
    const QString fieldNames = dataSet->IndexFieldNames();
    const QString oldIndex = dataSet->IndexName();
    const TScopeExit restore([&] {
        if (table) {
            if (!fieldNames.isEmpty())
                table->SetIndexFieldNames(fieldNames);
            else
                table->SetIndexName(oldIndex);
            table->SetMasterSource(master);
        }
        // The row is revisited only while the dataset is still open and its bookmark still points
        // to a row.
        if (dataSet->Active() && dataSet->BookmarkValid(bookmark))
            dataSet->GotoBookmark(bookmark);
    });
    if (table) {
        table->SetMasterSource(nullptr);
        table->SetIndexFieldNames(QString());
        table->SetIndexName(indexName);
    }
    operation();
}

// ---------------------------------------------------------------- windows and components

void EnableControlsByTag(QWidget* window, int tag, bool enabled) {
    // findChildren searches the whole tree of descendants, so controls on nested panels are
    // reached.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (ComponentTag(control) != tag)
            continue;
        control->setEnabled(enabled);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QPalette palette = edit->palette();
            const QPalette standard = QApplication::palette(edit);
            // Base is set for all colour groups here and again for the disabled group below, so a
            // disabled edit shows the button face.
            palette.setColor(QPalette::Base, enabled ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
            palette.setColor(QPalette::Disabled, QPalette::Base,
                             enabled ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
            edit->setPalette(palette);
        }
    }
}

void ForEachComponent(QObject* component, void* data, const TComponentProc& operation) {
    // A copy: the operation may create or free components.
    const QObjectList owned = component->children();
    // The child's own children are read only after the operation ran on it, so components it
    // creates under that child are visited too.
    for (QObject* child : owned) {
        operation(child, data);
        ForEachComponent(child, data, operation);
    }
}

// ---------------------------------------------------------------- table store

bool AliasExists(const QString& alias) { return Session().AliasExists(alias); }

QString AliasPath(const QString& alias) { return Session().AliasPath(alias); }

// ---------------------------------------------------------------- text

// Fills each "%s" with the next argument in one pass, so that an argument
// holding "%s" itself stays as it is; "%%" is a percent sign.
QString FormatText(const QString& pattern, const QStringList& args) {
    QString result;
    qsizetype next = 0;
    // A "%s" with no argument left, or a "%" before any other character or at the end, is copied
    // as it is: "%s of %s%%" with the one argument "3" gives "3 of %s%".
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == '%' && i + 1 < pattern.size()) {
            const QChar c = pattern.at(i + 1);
            if (c == 's' && next < args.size()) {
                result += args.at(next++);
                ++i;
                continue;
            }
            if (c == '%') {
                result += '%';
                ++i;
                continue;
            }
        }
        result += pattern.at(i);
    }
    return result;
}

QString ExtractToken(const QString& text, int n, QChar separator) {
    if (n < 1)
        return {};
    // Empty pieces count: "a;;c" with n 2 gives an empty string.
    const QStringList pieces = text.split(separator);
    return n <= pieces.size() ? pieces.at(n - 1) : QString();
}

bool HasToken(const QString& list, const QString& token, QChar separator) {
    // "Id;Name" holds the token "Name" through ";Name".
    return list == token || list.contains(token + separator) || list.contains(separator + token);
}

int CountChar(const QString& text, QChar character) { return int(text.count(character)); }

QString PadLeft(const QString& text, int length, QChar character) {
    // Never shortens: ("7", 3, '0') gives "007", while "1234" comes back whole.
    return text.size() >= length ? text : QString(length - text.size(), character) + text;
}

// "C:\Data\Tavlo" becomes "C:/Data/Tavlo/" with "C:/" taken as done; then "C:/Data" and
// "C:/Data/Tavlo" are created when missing. A path with no root, such as "logs/day", is created
// from the current directory.
void ForceDirectory(const QString& path) {
    QString rest = path;
    rest.replace('\\', '/');
    if (rest.isEmpty())
        return;
    if (!rest.endsWith('/'))
        rest += '/';
    // The drive or the root is there already.
    QString done;
    if (rest.size() >= 3 && rest.at(0).isLetter() && rest.at(1) == ':' && rest.at(2) == '/')
        done = rest.left(3);
    else if (rest.startsWith('/'))
        done = QStringLiteral("/");
    rest = rest.mid(done.size());
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('/');
        const QString piece = rest.left(end);
        if (piece.isEmpty())
            return; // two separators in a row: no further piece will come
        done += piece;
        // Directories that already exist are passed over, so only a failed mkdir raises.
        if (!QDir(done).exists() && !QDir().mkdir(done))
            throw Exception(QStringLiteral("Cannot create directory %1").arg(QDir::toNativeSeparators(done)));
        done += '/';
        rest = rest.mid(end + 1);
    }
}
