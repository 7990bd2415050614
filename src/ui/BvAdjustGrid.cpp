/*
 * A data-aware grid that repeats one panel layout over the rows of a dataset, each panel showing
 * one row. PanelControls fills every new panel, and its TBvPanelEdit and TBvPanelText children are
 * bound by DataField to fields of that panel's row. A TLink turns each dataset notification into
 * UpdatePanels, which scrolls FTop so the current row stays visible and then fills each panel from
 * its row. Typing marks one edit as FDirty, and WriteControl later moves its text into the field.
 * Focus, arrow keys and the scroll bar move the dataset's current row, and Fixed mode sets the row
 * count from the grid's height.
 */
#include "BvAdjustGrid.h"

#include "BvUtils.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>

// Each Qt modifier maps to its own flag, so Shift+Ctrl gives ssShift|ssCtrl; any other modifier is
// dropped.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

// The combo uses a TBvPanelEdit as its line edit, so Bind treats the combo's text like a bare
// panel edit and writes it to the field.
TBvPanelCombo::TBvPanelCombo(QWidget* parent) : QComboBox(parent), FEdit(new TBvPanelEdit(this)) {
    setEditable(true);
    setLineEdit(FEdit);
    // A typed value is a value of the row, never a new entry of the list.
    setInsertPolicy(QComboBox::NoInsert);
    // Removes the combo's own completion from its list, so typed text reaches the field exactly as
    // typed.
    setCompleter(nullptr);
}

namespace {
// Applying the rows moves and resizes panels, which can resize a grid again
// (this one or one on its panels): one application at a time for all grids.
bool ApplyingFixedRows = false;
} // namespace

// Every change the dataset reports redraws the panels. UpdateData and CheckBrowseMode write the
// pending typed text before the dataset leaves or posts the row.
class TBvAdjustGrid::TLink : public TDataLink {
public:
    explicit TLink(TBvAdjustGrid* grid) : FGrid(grid) {}

protected:
    void ActiveChanged() override { FGrid->UpdatePanels(); }
    void RecordChanged(TField*) override { FGrid->UpdatePanels(); }
    void DataSetChanged() override { FGrid->UpdatePanels(); }
    void DataSetScrolled() override { FGrid->UpdatePanels(); }
    void EditingChanged() override { FGrid->UpdatePanels(); }
    // The dataset leaves the row: what was typed goes into the field first.
    void UpdateData() override {
        if (FGrid->FDirty)
            FGrid->WriteControl(FGrid->FDirty);
    }
    void CheckBrowseMode() override { UpdateData(); }

private:
    TBvAdjustGrid* FGrid;
};

TBvAdjustGrid::TBvAdjustGrid(QWidget* parent)
    : QFrame(parent), FLink(std::make_unique<TLink>(this)), FArea(new QWidget(this)), FScrollBar(new QScrollBar(this)) {
    setFrameShape(QFrame::StyledPanel);
    FArea->setObjectName(QStringLiteral("Panels"));
    FScrollBar->setOrientation(Qt::Vertical);
    // UpdatePanels sets the bar's value itself; the FUpdating check keeps that from moving the
    // dataset again.
    connect(FScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!FUpdating)
            MoveToRow(value);
    });
    RebuildPanels();
}

TBvAdjustGrid::~TBvAdjustGrid() {
    // Cleared first so that an UpdateData raised while the source is unlinked finds nothing to
    // write.
    FDirty = nullptr;
    FLink->SetDataSource(nullptr);
}

TDataSource* TBvAdjustGrid::DataSource() const { return FLink->DataSource(); }
void TBvAdjustGrid::SetDataSource(TDataSource* source) {
    FLink->SetDataSource(source);
    // A new source starts again at the first row.
    FTop = 0;
    UpdatePanels();
}

void TBvAdjustGrid::SetRowCount(int value) {
    // Counts below 1 are raised to 1, which keeps the division by FColCount in LayoutPanels valid.
    // A real change rebuilds the panels and drops any pending typed text.
    value = qMax(1, value);
    if (value == FRowCount)
        return;
    FRowCount = value;
    RebuildPanels();
}

void TBvAdjustGrid::SetColCount(int value) {
    value = qMax(1, value);
    if (value == FColCount)
        return;
    FColCount = value;
    RebuildPanels();
}

void TBvAdjustGrid::SetPanelHeight(int value) {
    value = qMax(1, value);
    if (value == FPanelHeight)
        return;
    FPanelHeight = value;
    // Only the geometry changes; the panels and their controls are kept.
    LayoutPanels();
}

void TBvAdjustGrid::SetOrientation(TBvGridOrientation value) {
    if (value == FOrientation)
        return;
    FOrientation = value;
    FScrollBar->setOrientation(value == TBvGridOrientation::goVertical ? Qt::Vertical : Qt::Horizontal);
    ApplyFixedRows();
    LayoutPanels();
}

// Switching Fixed on remembers the panel height; switching it off restores it.
void TBvAdjustGrid::SetFixed(bool value) {
    if (value == FFixed)
        return;
    FFixed = value;
    if (value) {
        FRememberedHeight = FPanelHeight;
        ApplyFixedRows();
    } else {
        SetPanelHeight(FRememberedHeight);
    }
}

void TBvAdjustGrid::SetFixedHeight(int value) {
    value = qMax(1, value);
    if (value == FFixedHeight)
        return;
    FFixedHeight = value;
    ApplyFixedRows();
}

void TBvAdjustGrid::EndLoad() {
    // Loading nests: the decrement happens only while positive, and fixed rows are applied once,
    // when the outermost load ends.
    if (FLoading > 0 && --FLoading == 0)
        ApplyFixedRows();
}

// With a fixed height the row count is the number of whole panels that fit. For example, a height
// of 250 with FixedHeight 30 gives 8 rows; a horizontal bar of extent 16 gives (250-16)/30 = 7.
// The shared flag blocks re-entry from any grid and is restored on exit, even when an exception is
// thrown.
void TBvAdjustGrid::ApplyFixedRows() {
    if (!FFixed || Loading() || ApplyingFixedRows)
        return;
    const QScopedValueRollback applying(ApplyingFixedRows, true);
    const int scrollBar =
        FOrientation == TBvGridOrientation::goHorizontal ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    FPanelHeight = FFixedHeight;
    SetRowCount((height() - scrollBar) / FFixedHeight);
    LayoutPanels();
    if (OnRowsChanged)
        OnRowsChanged(this);
}

void TBvAdjustGrid::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ApplyFixedRows();
    LayoutPanels();
}

QRect TBvAdjustGrid::PanelArea() const {
    // Room for the bar is kept even while the bar is hidden, so the panels never change width when
    // it appears.
    const QRect inside = contentsRect();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (FOrientation == TBvGridOrientation::goVertical)
        return QRect(inside.left(), inside.top(), qMax(0, inside.width() - bar), inside.height());
    return QRect(inside.left(), inside.top(), inside.width(), qMax(0, inside.height() - bar));
}

void TBvAdjustGrid::LayoutPanels() {
    const QRect area = PanelArea();
    const QRect inside = contentsRect();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    FArea->setGeometry(area);
    if (FOrientation == TBvGridOrientation::goVertical)
        FScrollBar->setGeometry(area.right() + 1, inside.top(), bar, inside.height());
    else
        FScrollBar->setGeometry(inside.left(), area.bottom() + 1, inside.width(), bar);
    // Panels split the width equally, and index i goes to column i % FColCount and panel row i /
    // FColCount. With 3 columns, panel 4 sits at column 1, row 1. Pixels left over from the
    // division stay empty.
    const int width = area.width() / FColCount;
    for (int i = 0; i < FPanels.size(); ++i)
        FPanels[i]->setGeometry((i % FColCount) * width, (i / FColCount) * FPanelHeight, width, FPanelHeight);
}

void TBvAdjustGrid::RebuildPanels() {
    // Deleting the panels also deletes their edits, so the pending pointer is cleared first.
    FDirty = nullptr;
    qDeleteAll(FPanels);
    FPanels.clear();
    for (int i = 0; i < FRowCount * FColCount; ++i) {
        auto* panel = new QWidget(FArea);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setAutoFillBackground(true);
        if (PanelControls)
            PanelControls(panel);
        Bind(panel);
        FPanels << panel;
        panel->show();
    }
    LayoutPanels();
    UpdatePanels();
}

void TBvAdjustGrid::Bind(QWidget* panel) {
    // Every descendant is watched for keys and focus. Edits report typing, and when editing
    // finishes they write their text only if it is still pending.
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        control->installEventFilter(this);
        if (auto* edit = qobject_cast<TBvPanelEdit*>(control)) {
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { ControlEdited(edit); });
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
                if (FDirty != edit)
                    return;
                try {
                    WriteControl(edit);
                } catch (const EAbort&) {
                } catch (const Exception& e) {
                    ShowError(e.Message());
                }
            });
        }
    }
}

int TBvAdjustGrid::Rows() const {
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    if (!ds)
        return 0;
    // A row being inserted is not yet counted by RecordCount, so it adds one.
    return ds->RecordCount() + (ds->InsertIndex() >= 0 ? 1 : 0);
}

int TBvAdjustGrid::CurrentRow() const {
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    if (!ds)
        return -1;
    // While inserting, the current row is the insert position rather than the active index.
    return ds->InsertIndex() >= 0 ? ds->InsertIndex() : ds->ActiveIndex();
}

int TBvAdjustGrid::PanelRow(int index) const {
    const int row = FTop + index;
    // Gives -1 for an index outside the panels or a panel past the last row.
    return index >= 0 && index < FPanels.size() && row < Rows() ? row : -1;
}

// The row being inserted shows where it will be; the rows after it move down.
void TBvAdjustGrid::ReadRow(int row, const std::function<void()>& fn) const {
    TDataSet* ds = FLink->DataSet();
    const int inserting = ds->InsertIndex();
    // The current row is read from the dataset's current buffer, which also covers the row being
    // inserted.
    if (row == CurrentRow()) {
        fn();
        return;
    }
    // Stored rows after the insert position appear one lower. For example, with an insert at 2,
    // panel row 5 reads stored record 4.
    if (inserting >= 0 && row > inserting)
        --row;
    ds->WithRecord(row, fn);
}

void TBvAdjustGrid::ScrollToCurrent() {
    // The top stays at the start of a panel row, so a row's panels keep
    // their places while the grid scrolls.
    const int current = CurrentRow();
    const int rows = Rows();
    const int shown = FRowCount * FColCount;
    if (current >= 0) {
        if (current < FTop)
            FTop = current - current % FColCount;
        else if (current >= FTop + shown)
            FTop = (current / FColCount - FRowCount + 1) * FColCount;
    }
    const int lastTop = qMax(0, ((rows + FColCount - 1) / FColCount - FRowCount) * FColCount);
    FTop = qBound(0, FTop, lastTop);
}

void TBvAdjustGrid::UpdatePanels() {
    // Re-entry from the changes made below, such as setText or setValue, is ignored.
    if (FUpdating)
        return;
    {
        const QScopedValueRollback updating(FUpdating, true);
        TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
        ScrollToCurrent();
        const int rows = Rows();
        const int current = CurrentRow();
        // The bar moves through the rows; with every row on a panel it has
        // nothing to move to and stays away, its place kept so the
        // captions above stay over their columns.
        const int shown = FRowCount * FColCount;
        // The bar counts rows, not pages, so its value is the current row and dragging it moves
        // the dataset row by row.
        FScrollBar->setRange(0, qMax(0, rows - 1));
        FScrollBar->setPageStep(qMax(1, shown));
        FScrollBar->setValue(qMax(0, current));
        FScrollBar->setVisible(rows > shown);
        for (int i = 0; i < FPanels.size(); ++i) {
            QWidget* panel = FPanels[i];
            const int row = PanelRow(i);
            // A panel without a row shows nothing to type into.
            panel->setEnabled(row >= 0);
            for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                control->setVisible(row >= 0);
            // Only the current row's panel takes the alternate background.
            panel->setBackgroundRole(row >= 0 && row == current ? QPalette::AlternateBase : QPalette::Base);
            for (QWidget* control : panel->findChildren<QWidget*>()) {
                auto* edit = qobject_cast<TBvPanelEdit*>(control);
                auto* text = qobject_cast<TBvPanelText*>(control);
                const QString fieldName = edit ? edit->DataField : text ? text->DataField : QString();
                // The pending edit is skipped, so redrawing never overwrites text that has not
                // been written yet.
                if (fieldName.isEmpty() || (edit && edit == FDirty))
                    continue;
                QString value;
                if (ds && row >= 0)
                    if (TField* field = ds->FindField(fieldName)) {
                        try {
                            // An edit shows the text to type while it has the focus and
                            // the shown text (with its marks) otherwise.
                            const bool typing = edit && edit->hasFocus();
                            ReadRow(row, [&] { value = typing ? field->Text() : field->DisplayText(); });
                        } catch (const Exception&) {
                            value.clear(); // a text that cannot be formed shows empty
                        }
                    }
                if (edit) {
                    edit->setText(value);
                    // An edit is read-only when there is no dataset, no such field, or a field
                    // that cannot be modified.
                    const bool readOnly = !ds || !ds->FindField(fieldName) || !ds->FindField(fieldName)->CanModify();
                    edit->setReadOnly(readOnly);
                    // A value that cannot be typed cannot be picked either.
                    if (auto* combo = qobject_cast<TBvPanelCombo*>(edit->parentWidget()))
                        combo->setEnabled(!readOnly);
                } else {
                    text->setText(value);
                }
            }
        }
    }
    // Called after FUpdating is restored, so the handler may update the panels again. A re-entrant
    // call returns early and does not call it.
    if (OnPanelsUpdated)
        OnPanelsUpdated(this);
}

// Gives the raw field value of the panel's row, or an invalid QVariant when the panel has no row
// or the field is missing.
QVariant TBvAdjustGrid::PanelValue(int index, const QString& fieldName) const {
    const int row = PanelRow(index);
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    TField* field = ds && row >= 0 ? ds->FindField(fieldName) : nullptr;
    QVariant value;
    if (field)
        ReadRow(row, [&] { value = field->Value(); });
    return value;
}

int TBvAdjustGrid::RowOfControl(QObject* control) const {
    // Walks up the parents until it reaches a panel; a control outside every panel gives -1.
    for (QObject* o = control; o; o = o->parent()) {
        const int index = int(FPanels.indexOf(qobject_cast<QWidget*>(o)));
        if (index >= 0)
            return PanelRow(index);
    }
    return -1;
}

void TBvAdjustGrid::MoveToRow(int row) {
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    if (!ds || row < 0 || row == CurrentRow())
        return;
    try {
        // Pending text is written before the move, because leaving the row may post it.
        if (FDirty)
            WriteControl(FDirty);
        const int inserting = ds->InsertIndex();
        ds->CheckBrowseMode();
        // Posting the inserted row put it in its place; the rows after it moved.
        if (inserting >= 0 && row > inserting && ds->InsertIndex() < 0 && ds->State() == TDataSetState::dsBrowse)
            row = qMin(row, ds->RecordCount() - 1);
        // SetRecNo counts from 1.
        ds->SetRecNo(row + 1);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    // The panels are redrawn even after an error, so they match wherever the dataset ended up.
    UpdatePanels();
}

void TBvAdjustGrid::ControlEdited(TBvPanelEdit* edit) {
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    if (!ds)
        return;
    const int row = RowOfControl(edit);
    if (row != CurrentRow())
        MoveToRow(row);
    // Marked first: the dataset's change of state shows the panels again,
    // and the text being typed must stay.
    FDirty = edit;
    try {
        if (ds->State() == TDataSetState::dsBrowse)
            ds->Edit();
    } catch (const EAbort&) {
        // If the dataset refuses to edit, the text is not kept as pending, and the next redraw
        // shows the field's value again.
        FDirty = nullptr;
    } catch (const Exception& e) {
        FDirty = nullptr;
        ShowError(e.Message());
    }
}

// What was typed goes into the field; a text the field refuses stays in the
// control with the field's message, so nothing typed is lost unseen. A text
// the user took back (a silent abort, such as No to a question about the
// value) gives way to the field's value again.
void TBvAdjustGrid::WriteControl(TBvPanelEdit* edit) {
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    // Only the pending edit is written, so a stale editingFinished from another edit does nothing.
    if (!ds || FDirty != edit)
        return;
    TField* field = ds->FindField(edit->DataField);
    if (!field)
        return;
    // Cleared before SetText so the redraw that the change triggers shows the field's new value in
    // this edit too.
    FDirty = nullptr;
    try {
        if (ds->State() == TDataSetState::dsBrowse)
            ds->Edit();
        field->SetText(edit->text());
    } catch (const EAbort&) {
        UpdatePanels();
        throw;
    } catch (...) {
        // Any other failure marks the text pending again and rethrows, so the text stays in the
        // edit and the caller shows the message.
        FDirty = edit;
        throw;
    }
}

// Forgets the pending text without writing it; the next redraw shows the field's value.
void TBvAdjustGrid::DropTyped(TBvPanelEdit* edit) {
    if (FDirty == edit)
        FDirty = nullptr;
}

// Focus lands on the control at the same position in the target panel's descendant list; this
// holds only if PanelControls built every panel alike. For example, the third child of one panel
// leads to the third child of the other. The index is taken after MoveToRow, which has already
// scrolled.
void TBvAdjustGrid::FocusRow(int row, QObject* likeControl) {
    MoveToRow(row);
    const int panelIndex = CurrentRow() - FTop;
    QWidget* from = nullptr;
    int fromPanel = -1;
    for (QObject* o = likeControl; o; o = o->parent()) {
        fromPanel = int(FPanels.indexOf(qobject_cast<QWidget*>(o)));
        if (fromPanel >= 0)
            break;
    }
    if (fromPanel < 0 || panelIndex < 0 || panelIndex >= FPanels.size())
        return;
    from = FPanels[fromPanel];
    const QList<QWidget*> source = from->findChildren<QWidget*>();
    const QList<QWidget*> target = FPanels[panelIndex]->findChildren<QWidget*>();
    const int at = int(source.indexOf(qobject_cast<QWidget*>(likeControl)));
    if (at >= 0 && at < target.size())
        target[at]->setFocus(Qt::OtherFocusReason);
}

bool TBvAdjustGrid::ChildKey(QObject* control, QKeyEvent* event) {
    int key = event->key();
    if (OnChildKey) {
        try {
            OnChildKey(control, key, ShiftStateOf(event->modifiers()));
        } catch (const EAbort&) {
            return true;
        } catch (const Exception& e) {
            ShowError(e.Message());
            return true;
        }
        // A key of 0 after the handler counts as handled, and the grid does nothing more with it.
        if (key == 0)
            return true;
    }
    const int row = RowOfControl(control);
    // Up and Down move to the neighbouring row index, which is the next panel in reading order,
    // keeping the same control focused.
    if (key == Qt::Key_Up && row > 0) {
        FocusRow(row - 1, control);
        return true;
    }
    if (key == Qt::Key_Down && row >= 0 && row + 1 < Rows()) {
        FocusRow(row + 1, control);
        return true;
    }
    return false;
}

bool TBvAdjustGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only controls inside the panel area are handled; other watched objects pass straight
    // through.
    if (watched->isWidgetType() && FArea->isAncestorOf(static_cast<QWidget*>(watched))) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                // Tab and the left and right keys reach the default handling unless OnChildKey
                // consumes them; by default only Up and Down are taken.
                if (ChildKey(watched, key))
                    return true;
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // The current row follows the focus.
            const int row = RowOfControl(watched);
            // Focusing a control in another panel makes that panel's row current, writing any
            // pending text first.
            if (row >= 0 && row != CurrentRow())
                MoveToRow(row);
            UpdatePanels(); // the focused edit shows the text to type
        } else if (event->type() == QEvent::FocusOut) {
            UpdatePanels();
        }
    }
    return QFrame::eventFilter(watched, event);
}
