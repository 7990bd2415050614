/*
 * Shows a modal dialog when writing back a dataset row fails, so the user can choose how to
 * reconcile it and, if needed, edit the row's values. HandleReconcileError first passes the error
 * through OrdinaryMistake, which turns a missing required field or a read-only database into an
 * EDatabaseError. Without a QApplication it rethrows the original message. Only after both checks
 * does it build TReconcileErrorForm, run it, and read Action and, for Correct, EditedValues. The
 * form shows field names, written values and stored originals in a three-column grid, with radio
 * buttons whose ids are TReconcileAction values.
 */
#include "RecError.h"

#include "BvDictionary.h"
#include "BvTranslator.h"
#include "Conversions.h"
#include "DBClient.h"
#include "DBTables.h"
#include "DateTime.h"
#include "Exceptions.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Pairs an action with the caption of its radio button; the caption plus "Button" also becomes the
// button's object name.
struct TActionChoice {
    TReconcileAction Action;
    const char* Caption;
};
// The order of this array is the order of the buttons, three to a row: Skip, Abort and Correct on
// the first row, Cancel and Refresh on the second.
const TActionChoice Choices[] = {
    {TReconcileAction::raSkip, "Skip"},     {TReconcileAction::raAbort, "Abort"},
    {TReconcileAction::raCorrect, "Correct"}, {TReconcileAction::raCancel, "Cancel"},
    {TReconcileAction::raRefresh, "Refresh"},
};

// Grid column indices; EditedValues reads the edited texts back from ColModified by the same row
// index.
enum { ColName, ColModified, ColOriginal };

} // namespace

// Any kind other than insert or delete is shown as Modified.
QString TReconcileErrorForm::UpdateKindText(TUpdateKind kind) {
    switch (kind) {
    case TUpdateKind::ukInsert: return QStringLiteral("Inserted");
    case TUpdateKind::ukDelete: return QStringLiteral("Deleted");
    default: return QStringLiteral("Modified");
    }
}

TReconcileErrorForm::TReconcileErrorForm(TDataSet* dataSet, const TReconcileError& error, QWidget* parent)
    : QDialog(parent), FDataSet(dataSet), FError(error) {
    setObjectName(QStringLiteral("ReconcileErrorForm"));
    setWindowTitle(QStringLiteral("Update Error"));
    auto* layout = new QVBoxLayout(this);

    auto* info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("Update Type:"), this), 0, 0);
    FUpdateType = new QLabel(UpdateKindText(error.UpdateKind), this);
    FUpdateType->setObjectName(QStringLiteral("UpdateType"));
    info->addWidget(FUpdateType, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Error Message:"), this), 1, 0, Qt::AlignTop);
    FErrorMessage = new QLabel(error.Message, this);
    FErrorMessage->setObjectName(QStringLiteral("UpdateData"));
    FErrorMessage->setWordWrap(true);
    info->addWidget(FErrorMessage, 1, 1);
    info->setColumnStretch(1, 1);
    layout->addLayout(info);

    // One grid row per field definition, so row i lines up with Values[i] and Original[i].
    FGrid = new QTableWidget(int(error.Defs.size()), 3, this);
    FGrid->setObjectName(QStringLiteral("UpdateGrid"));
    // Header items are no widgets: the window's translation does not reach them.
    FGrid->setHorizontalHeaderLabels({TranslateText(QStringLiteral("Field Name")),
                                      TranslateText(QStringLiteral("Modified Value")),
                                      TranslateText(QStringLiteral("Original Value"))});
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < error.Defs.size(); ++i) {
        const TFieldDef& def = error.Defs[i];
        auto* name = new QTableWidgetItem(def.Name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        FGrid->setItem(i, ColName, name);
        // Only this column stays editable. value(i) yields an empty QVariant when Values is
        // shorter than Defs, so a short list shows an empty cell instead of reading past the end.
        FGrid->setItem(i, ColModified, new QTableWidgetItem(FieldValueText(def.DataType, error.Values.value(i))));
        // A deleted or inserted row has no separate stored values.
        auto* original = new QTableWidgetItem(FieldValueText(def.DataType, error.Original.value(i)));
        original->setFlags(original->flags() & ~Qt::ItemIsEditable);
        FGrid->setItem(i, ColOriginal, original);
    }
    layout->addWidget(FGrid, 1);

    auto* group = new QGroupBox(QStringLiteral("Reconcile Action"), this);
    group->setObjectName(QStringLiteral("ActionGroup"));
    auto* groupLayout = new QGridLayout(group);
    FActions = new QButtonGroup(this);
    int at = 0;
    for (const TActionChoice& choice : Choices) {
        auto* button = new QRadioButton(QString::fromLatin1(choice.Caption), group);
        button->setObjectName(QString::fromLatin1(choice.Caption) + QStringLiteral("Button"));
        // The button id is the enum's integer value, which Action and SetAction convert back and
        // forth.
        FActions->addButton(button, int(choice.Action));
        // Three buttons per row: at = 3 goes to row 1, column 0 (Cancel), and at = 4 to row 1,
        // column 1 (Refresh).
        groupLayout->addWidget(button, at / 3, at % 3);
        ++at;
    }
    // Preselecting Skip means the exclusive group always has a checked button, so checkedId gives
    // a real action and not -1.
    SetAction(TReconcileAction::raSkip);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    // The platform's own button texts differ between styles; these are the dictionary's.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(480, 360);
    // A window of the system like any other: in the user's language.
    TranslateWidgetTree(this, TBvDictionary::Find(QStringLiteral("MainDictionary")));
}

// Any way of closing other than OK (the Cancel button, Escape, the window's close box) reads as
// Abort, whichever radio button is checked.
TReconcileAction TReconcileErrorForm::Action() const {
    if (result() != QDialog::Accepted)
        return TReconcileAction::raAbort;
    return TReconcileAction(FActions->checkedId());
}

// An action with no button in Choices leaves the selection as it was.
void TReconcileErrorForm::SetAction(TReconcileAction action) {
    if (QAbstractButton* button = FActions->button(int(action)))
        button->setChecked(true);
}

// Starts from the written values, padded or trimmed to the field count. A cell whose text still
// equals the display of its value keeps the exact variant, so type and precision survive. Empty
// text on a non-text field becomes null. Other text is converted by the dataset's field of the
// same name, which may throw, or kept as a plain string when there is no such field.
QVector<QVariant> TReconcileErrorForm::EditedValues() const {
    QVector<QVariant> values = FError.Values;
    values.resize(FError.Defs.size());
    for (int i = 0; i < FError.Defs.size(); ++i) {
        const TFieldDef& def = FError.Defs[i];
        // The constructor created an item for every row below Defs.size(), so item() is not null
        // here.
        const QString text = FGrid->item(i, ColModified)->text();
        if (text == FieldValueText(def.DataType, values[i]))
            continue; // untouched: keep the value exactly
        TField* field = FDataSet ? FDataSet->FindField(def.Name) : nullptr;
        if (text.isEmpty() && !IsTextType(def.DataType))
            values[i] = QVariant();
        else
            values[i] = field ? field->Coerce(text) : QVariant(text);
    }
    return values;
}

// Only Correct is checked before closing. A failed conversion puts its message in the error label
// and returns without closing, so the user can edit the cell again; every other action closes at
// once.
void TReconcileErrorForm::accept() {
    if (TReconcileAction(FActions->checkedId()) == TReconcileAction::raCorrect) {
        try {
            // The result is thrown away; only a possible exception matters here, and
            // HandleReconcileError converts again after exec.
            EditedValues();
        } catch (const Exception& error) {
            FErrorMessage->setText(error.Message());
            return;
        }
    }
    QDialog::accept();
}

namespace {
// The stored file behind a dataset that writes back, empty when unknown.
QString StoreFileOf(TDataSet* dataSet) {
    // A client dataset with a provider is traced to its provider's dataset; otherwise the dataset
    // itself is used, if it is a TTable.
    auto* client = qobject_cast<TClientDataSet*>(dataSet);
    TTable* table = client && client->Provider() ? client->Provider()->DataSet() : qobject_cast<TTable*>(dataSet);
    // Database() may open the connection and throw. Any Exception gives an empty name, and the
    // caller then falls back to the dataset's object name.
    try {
        return table ? QDir::toNativeSeparators(table->Database()->FileName()) : QString();
    } catch (const Exception&) {
        return QString();
    }
}

// A user's ordinary mistake is no conflict between two writers: it is said
// in the user's language, naming the field or the file, and the post fails
// with it. Empty for a conflict to reconcile (a key another writer took
// meanwhile is one; a window that knows a key it checks says so itself).
QString OrdinaryMistake(TDataSet* dataSet, const TReconcileError& error) {
    // Matches, for example, "Field 'Name' must have a value." and captures Name; the final period
    // is optional. It is static, so it is compiled only once.
    static const QRegularExpression required(QStringLiteral("^Field '(.+)' must have a value\\.?$"));
    if (const QRegularExpressionMatch match = required.match(error.Message); match.hasMatch()) {
        TField* field = dataSet ? dataSet->FindField(match.captured(1)) : nullptr;
        // The label is the field's DisplayLabel when the dataset has that field, otherwise the
        // captured name; either way it is translated.
        const QString label = TranslateText(field ? field->DisplayLabel() : match.captured(1));
        // The translated template carries a literal %s, so it is filled by replace rather than
        // arg.
        return TranslateText(QStringLiteral("Field '%s' must have a value")).replace(QLatin1String("%s"), label);
    }
    // Both spellings are matched without regard to case.
    if (error.Message.contains(QLatin1String("readonly database"), Qt::CaseInsensitive) ||
        error.Message.contains(QLatin1String("read-only"), Qt::CaseInsensitive)) {
        const QString file = StoreFileOf(dataSet);
        return TranslateText(QStringLiteral("The change cannot be saved: the database %s is read-only."))
            .replace(QLatin1String("%s"), file.isEmpty() ? dataSet->objectName() : file);
    }
    // Any other message counts as a real conflict and goes on to the dialog.
    return QString();
}
} // namespace

// Returns the chosen action and changes error.Values only for Correct. Ordinary mistakes throw
// even when windows are available, and the headless check comes before any widget is created.
TReconcileAction HandleReconcileError(TDataSet* dataSet, TReconcileError& error) {
    if (const QString mistake = OrdinaryMistake(dataSet, error); !mistake.isEmpty())
        throw EDatabaseError(mistake);
    // Without windows (the command line) nobody could answer: the error goes on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EDatabaseError(error.Message);
    TReconcileErrorForm form(dataSet, error);
    // The exec result is not used, because Action reads result() itself.
    form.exec();
    const TReconcileAction action = form.Action();
    if (action == TReconcileAction::raCorrect)
        error.Values = form.EditedValues();
    return action;
}
