// The single-line edit of one field of the work window (TWorkDBEdit) and
// the store's edit masks in Qt's letters.

#include "WorkDBEdit.h"
#include "TvWorkFMParts.h"

#include "BvUtils.h"
#include "DataSet.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

using namespace WorkForm;

// ---------------------------------------------------------------- masks

QString InputMaskOf(const QString& editMask) {
    const QStringList parts = editMask.split(QLatin1Char(';'));
    QString mask = parts.value(0);
    const QString blank = parts.size() > 2 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    if (mask.startsWith(QLatin1Char('!')))
        mask.remove(0, 1); // the store's "keep leading blanks" has no counterpart
    QString result;
    for (QChar c : mask) {
        switch (c.unicode()) {
        case '0': result += QLatin1Char('9'); break; // a digit is required
        case '9': result += QLatin1Char('0'); break; // a digit may be left out
        case 'A': result += QLatin1Char('N'); break;
        case 'a': result += QLatin1Char('n'); break;
        case 'L': result += QLatin1Char('A'); break;
        case 'l': result += QLatin1Char('a'); break;
        case 'N': case 'n': case 'X': case 'x': case 'D': case 'd': case '#': case 'H': case 'h':
        case 'B': case 'b': case '>': case '<': case '[': case ']': case '{': case '}': case '\\':
            result += QLatin1Char('\\');
            result += c;
            break;
        default: result += c;
        }
    }
    return result.isEmpty() ? QString() : result + QLatin1Char(';') + blank;
}

// ---------------------------------------------------------------- TWorkDBEdit

class TWorkDBEdit::TLink : public TDataLink {
public:
    explicit TLink(TWorkDBEdit* edit) : FEdit(edit) {}

protected:
    void ActiveChanged() override { FEdit->Reset(); }
    void RecordChanged(TField* field) override {
        if (!field || field == FEdit->Field())
            FEdit->Reset();
    }
    void EditingChanged() override { FEdit->Reset(); }
    void UpdateData() override { FEdit->UpdateRecord(); }

private:
    TWorkDBEdit* FEdit;
};

TWorkDBEdit::TWorkDBEdit(QWidget* parent) : QLineEdit(parent), FLink(std::make_unique<TLink>(this)) {
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (FShowing)
            return;
        if (TField* field = Field(); field && field->DataSet()->State() == TDataSetState::dsBrowse) {
            const QString typed = text();
            const int cursor = cursorPosition();
            const QScopedValueRollback showing(FShowing, true);
            field->DataSet()->Edit();
            setText(typed);
            setCursorPosition(cursor);
        }
        FModified = true;
    });
}

TWorkDBEdit::~TWorkDBEdit() { FLink->SetDataSource(nullptr); }

void TWorkDBEdit::SetDataSource(TDataSource* source) {
    FLink->SetDataSource(source);
    Reset();
}

TField* TWorkDBEdit::Field() const {
    TDataSet* dataSet = FLink->DataSet();
    if (!dataSet || !dataSet->Active() || DataField.isEmpty())
        return nullptr;
    return dataSet->FindField(DataField);
}

void TWorkDBEdit::Reset() {
    if (FShowing)
        return;
    TField* field = Field();
    const QScopedValueRollback showing(FShowing, true);
    const QString mask = field ? InputMaskOf(field->EditMask()) : QString();
    if (inputMask() != mask)
        setInputMask(mask);
    const QString shown = field ? field->Text() : QString();
    setText(shown);
    // An empty masked edit shows its blanks, and the cursor after them
    // would refuse every key: typing starts at the first place.
    if (!mask.isEmpty() && shown.isEmpty())
        setCursorPosition(0);
    FModified = false;
}

void TWorkDBEdit::UpdateRecord() {
    TField* field = Field();
    if (!field || !FModified)
        return;
    QString typed = text();
    if (UpperCase)
        typed = typed.toUpper();
    TDataSet* dataSet = field->DataSet();
    // A text of separators only is an empty date.
    if (DigitsOf(typed).isEmpty() && field->DataType() == TFieldType::ftDateTime)
        typed.clear();
    // The text the field shows already is no change: writing it again would
    // undo what the program made of it (a birth date moved back a century
    // reads the same with a two-digit year).
    if (typed.trimmed() == field->Text())
        return;
    const QScopedValueRollback showing(FShowing, true);
    if (dataSet->State() == TDataSetState::dsBrowse)
        dataSet->Edit();
    field->SetText(typed.trimmed());
}

void TWorkDBEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && Field() && IsEditing(Field()->DataSet())) {
        Field()->DataSet()->Cancel();
        Reset();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (UpperCase && !event->text().isEmpty()) {
        const int cursor = cursorPosition();
        const QString upper = text().toUpper();
        if (upper != text()) {
            setText(upper);
            setCursorPosition(cursor);
        }
    }
}

void TWorkDBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Guarded([this] { UpdateRecord(); });
}
