// The sortable data grid's keys and mouse: the record-level keys, Tab
// through the tab stops and the typed keys of the search (the grid itself:
// BvDBGrid.cpp).

#include "BvDBGrid.h"

#include "BvAdjustGrid.h"
#include "BvUtils.h"

#include <QKeyEvent>
#include <QMouseEvent>

// ---------------------------------------------------------------- keys and mouse

void TBvDBGrid::MoveRows(int delta) {
    TDataSet* ds = DataSet();
    if (!ds)
        return;
    const bool inserting = ds->State() == TDataSetState::dsInsert;
    ds->CheckBrowseMode();
    if (inserting && delta > 0 && ds->State() == TDataSetState::dsBrowse)
        ds->Next(); // the posted row stands in its place; the next one after it
    else
        ds->MoveBy(delta);
}

// The toolkit's Tab (next column, past the last the next row's first), then
// on to the next tab stop; when no column is one, the last column.
void TBvDBGrid::TabKey(bool forward) {
    TDataSet* ds = DataSet();
    const int count = int(FColumns.size());
    if (!ds || count == 0)
        return;
    const bool wasInserting = ds->State() == TDataSetState::dsInsert;
    int column = qMax(0, SelectedIndex());
    const int step = forward ? 1 : -1;
    auto advance = [&] {
        column += step;
        if (column >= count || column < 0) {
            column = forward ? 0 : count - 1;
            MoveRows(step);
        }
    };
    advance();
    int tries = 0;
    while (!TabStop(column) && tries++ < count) {
        column = (column + step + count) % count;
    }
    if (!TabStop(column))
        column = count - 1;
    SyncCurrent();
    SetSelectedIndex(column);
    if (forward && AutoInsert && wasInserting && ds->State() != TDataSetState::dsInsert)
        InsertRecord();
}

// The record-level keys, only while no search text is typed.
bool TBvDBGrid::RecordKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    TDataSet* ds = DataSet();
    switch (event->key()) {
    case Qt::Key_Tab:
        if (mods == Qt::NoModifier) {
            TabKey(true);
            return true;
        }
        return false;
    case Qt::Key_Backtab:
        TabKey(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier)
            return false;
        Choose();
        return true;
    case Qt::Key_Escape: {
        if (mods != Qt::NoModifier)
            return false;
        const bool inserting = ds && ds->State() == TDataSetState::dsInsert;
        if (ds && IsEditing(ds))
            ds->Cancel();
        if (inserting)
            return true;
        event->ignore(); // the window's own Escape
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (mods == Qt::NoModifier && FRowSelect && !FCellEditing) {
            event->key() == Qt::Key_Left ? PriorSortColumn() : NextSortColumn();
            return true;
        }
        if (mods == Qt::ControlModifier)
            event->key() == Qt::Key_Left ? PriorSortColumn() : NextSortColumn();
        return false;
    case Qt::Key_Delete:
        if (mods == Qt::ControlModifier)
            return true;
        if (mods != Qt::NoModifier)
            return false;
        DeleteRecords();
        return true;
    case Qt::Key_Insert:
        if (mods != Qt::NoModifier)
            return false;
        InsertRecord();
        return true;
    default:
        return false;
    }
}

void TBvDBGrid::keyPressEvent(QKeyEvent* event) {
    try {
        if (!Searching() && RecordKey(event))
            return;
        if (SearchActive() || Searching()) {
            QChar key;
            switch (event->key()) {
            case Qt::Key_Backspace: key = QChar(8); break;
            case Qt::Key_Return:
            case Qt::Key_Enter: key = QChar(13); break;
            case Qt::Key_Escape: key = QChar(27); break;
            case Qt::Key_Tab: key = QChar(9); break;
            default:
                // Ctrl with a letter types its control character.
                if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
                    key = QChar(event->key() - Qt::Key_A + 1);
                else if (!event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                    key = event->text().front();
                else if (!event->text().isEmpty() && event->text().front().unicode() < 32)
                    key = event->text().front();
            }
            if (!key.isNull() && SearchKey(key))
                return;
        }
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        ShowError(e.Message());
        return;
    }
    QTableView::keyPressEvent(event);
}

// A right click does nothing; whatever goes wrong while the button goes
// down (the handler included) is swallowed.
void TBvDBGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    try {
        QTableView::mousePressEvent(event);
        if (OnMouseDown)
            OnMouseDown(this, event->button(), ShiftStateOf(event->modifiers()), int(event->position().x()),
                        int(event->position().y()));
    } catch (...) {
    }
}

void TBvDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid())
        return;
    try {
        Choose();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}
