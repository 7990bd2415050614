/*
 * Lays out the widgets in a scroll area's contents widget as a grid of equal Width × Height cells,
 * offset by Border, filled row by row. TArrangeData holds the cell settings and re-arranges on
 * each real change. The arranger re-arranges on its own resize and when a child is removed, and
 * places a newly added child in the next free cell at once. The contents widget is sized to the
 * rows used and is at least as wide as the viewport.
 */
#include "BvArranger.h"

#include <QChildEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>

TArrangeData::TArrangeData(TBvArranger* arranger) : QObject(arranger), FArranger(arranger) {}

// The value is clamped to the minimum first, so SetWidth(0) stores 1, and a value equal to the
// stored one causes no layout.
void TArrangeData::Set(int& field, int value, int minimum) {
    value = qMax(value, minimum);
    if (value == field)
        return;
    field = value;
    FArranger->Arrange();
}

void TArrangeData::SetWidth(int value) { Set(FWidth, value, 1); }
void TArrangeData::SetHeight(int value) { Set(FHeight, value, 1); }
void TArrangeData::SetBorder(int value) { Set(FBorder, value, 0); }
void TArrangeData::SetMinColumns(int value) { Set(FMinColumns, value, 1); }
void TArrangeData::SetFixed(bool value) {
    if (value == FFixed)
        return;
    FFixed = value;
    FArranger->Arrange();
}

TBvArranger::TBvArranger(QWidget* parent) : QScrollArea(parent), FData(new TArrangeData(this)), FContents(new QWidget) {
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    FContents->setObjectName(QStringLiteral("Contents"));
    FContents->installEventFilter(this);
    setWidget(FContents);
}

QList<QWidget*> TBvArranger::Children() const {
    QList<QWidget*> result;
    for (QObject* child : FContents->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            result << static_cast<QWidget*>(child);
    return result;
}

// c columns fit while c × Width + Border (+ the scroll bar when shown) stays
// below the width. The used width starts at the MinColumns cells already
// taken: counted as one cell, MinColumns above 1 would add columns that
// overflow the width.
int TBvArranger::Columns() const {
    // Fixed keeps exactly MinColumns whatever the width. Otherwise, with Width 100, Border 4, no
    // scroll bar, MinColumns 1 and width 350: 204 and 304 are below 350 but 404 is not, so 3
    // columns.
    if (FData->Fixed())
        return FData->MinColumns();
    int columns = FData->MinColumns();
    int used = columns * FData->Width();
    const int scrollBar = verticalScrollBar()->isVisible() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int margin = FData->Border() + FData->Width() + scrollBar;
    while (used + margin < width()) {
        ++columns;
        used += FData->Width();
    }
    return qMax(columns, FData->MinColumns());
}

QPoint TBvArranger::CellOrigin(int index, int columns) const {
    // Cells fill row by row: with 3 columns, index 5 is column 2 of row 1, at (2 × Width + Border,
    // Height + Border).
    return QPoint((index % columns) * FData->Width() + FData->Border(), (index / columns) * FData->Height() + FData->Border());
}

void TBvArranger::FitContents(int count, int columns) {
    // The row count rounds up: 7 children in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int w = qMax(columns * FData->Width() + FData->Border(), viewport()->width());
    FContents->resize(w, rows * FData->Height() + FData->Border());
}

void TBvArranger::Arrange() {
    // Moving children and resizing the contents can raise events that call Arrange again; while a
    // pass runs, such calls return at once, and the rollback clears the flag on every exit.
    if (FArranging)
        return;
    const QScopedValueRollback arranging(FArranging, true);
    const QList<QWidget*> children = Children();
    const int columns = Columns();
    for (int i = 0; i < children.size(); ++i)
        children[i]->move(CellOrigin(i, columns));
    FitContents(int(children.size()), columns);
}

void TBvArranger::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    Arrange();
}

bool TBvArranger::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FContents) {
        if (event->type() == QEvent::ChildAdded) {
            // The child is still being made: it takes the next free cell now.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) {
                const QList<QWidget*> children = Children();
                const int columns = Columns();
                // A child not yet among Children() is placed after the last one, and the contents
                // are sized for one more.
                const int index = int(children.indexOf(static_cast<QWidget*>(child)));
                static_cast<QWidget*>(child)->move(CellOrigin(index < 0 ? int(children.size()) : index, columns));
                FitContents(int(children.size()) + (index < 0 ? 1 : 0), columns);
            }
        } else if (event->type() == QEvent::ChildRemoved) {
            Arrange();
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
