/*
 * Shows a dataset as a table. TDataSetModel gives one logical column per visible field, and TProxy
 * adds the columns' titles, colours, fonts and editability. The TBvColumn list picks which fields
 * show and in which visual order, with LogicalOf and ColumnOfLogical mapping between a column's
 * index and its model column. The view's current cell and the dataset's current row are kept in
 * step both ways through SyncCurrent and currentChanged; FSyncing and FRowsChanging keep each
 * side's moves from echoing back. Chain wraps the dataset's after-handlers so that AutoEdit can
 * switch between row selection and cell editing.
 */
#include "BvDBGrid.h"

#include "BvDictionary.h"
#include "BvUtils.h"
#include "Conversions.h"
#include "DataSetModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPainter>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

// ---------------------------------------------------------------- columns

TBvColumn::TBvColumn(TBvDBGrid* grid, const QString& fieldName) : QObject(grid), FGrid(grid), FFieldName(fieldName) {}

int TBvColumn::Index() const { return int(FGrid->FColumns.indexOf(const_cast<TBvColumn*>(this))); }

void TBvColumn::SetFieldName(const QString& name) {
    FFieldName = name;
    // The column may now map to another model column or to none, so the header's order, widths and
    // hidden sections are laid out again.
    FGrid->ApplyColumns();
}

TField* TBvColumn::Field() const {
    TDataSet* ds = FGrid->DataSet();
    // The field is looked up by name on every call; the result is null when there is no dataset or
    // no field of that name.
    return ds ? ds->FindField(FFieldName) : nullptr;
}

QString TBvColumn::Title() const {
    if (!FTitle.isEmpty())
        return FTitle;
    TField* field = Field();
    return field ? field->DisplayLabel() : FFieldName;
}

void TBvColumn::SetTitle(const QString& title) {
    FTitle = title;
    FGrid->horizontalHeader()->viewport()->update();
}

int TBvColumn::Width() const {
    const int logical = FGrid->LogicalOf(Index());
    // A column shown in the header reports the header's live section size; a hidden or unmapped
    // column reports its stored width.
    return logical >= 0 ? FGrid->horizontalHeader()->sectionSize(logical) : FWidth;
}

void TBvColumn::SetWidth(int width) {
    FWidth = qMax(0, width);
    const int logical = FGrid->LogicalOf(Index());
    if (logical >= 0)
        FGrid->horizontalHeader()->resizeSection(logical, FWidth);
}

void TBvColumn::SetVisible(bool value) {
    FVisible = value;
    FGrid->ApplyColumns();
}

void TBvColumn::SetIndexFieldNames(const QString& names) {
    // Index field names and index name exclude each other, so setting one clears the other; only
    // the header is repainted.
    FIndexFieldNames = names;
    FIndexName.clear();
    FGrid->horizontalHeader()->viewport()->update();
}

void TBvColumn::SetIndexName(const QString& name) {
    FIndexName = name;
    FIndexFieldNames.clear();
    FGrid->horizontalHeader()->viewport()->update();
}

bool TBvColumn::Sorted() const { return FGrid->IsSorted(this); }
void TBvColumn::SetSorted(bool value) { FGrid->SortBy(this, value); }

// ---------------------------------------------------------------- the grid's model and painting

// The dataset model as the grid shows it: the columns' titles, colours and
// fonts, and cells of fields that cannot be modified but set their own text.
class TBvDBGrid::TProxy : public QIdentityProxyModel {
public:
    explicit TProxy(TBvDBGrid* grid) : QIdentityProxyModel(grid), FGrid(grid) {}

    // Horizontal display titles come from the grid column mapped to the section, translated.
    // Sections that no column maps to, and every other role, fall back to the model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            if (TBvColumn* column = FGrid->Column(FGrid->ColumnOfLogical(section)))
                return TranslateText(column->Title());
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // Background and font come only from the grid column. A section without a column gets
        // neither, and an invalid Color or a false HasFont gives the view's default.
        if (role == Qt::BackgroundRole || role == Qt::FontRole) {
            TBvColumn* column = FGrid->Column(FGrid->ColumnOfLogical(index.column()));
            if (!column)
                return QVariant();
            if (role == Qt::BackgroundRole)
                return column->Color.isValid() ? QVariant(column->Color) : QVariant();
            return column->HasFont ? QVariant(column->Font) : QVariant();
        }
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // The model's editable flag is cleared and then set again only by Editable, so the grid's
        // and columns' read-only settings override the model.
        Qt::ItemFlags result = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
        if (Editable(index))
            result |= Qt::ItemIsEditable;
        return result;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !Editable(index))
            return false;
        TDataSet* ds = FGrid->DataSet();
        // Editable has already shown that both the column and its field exist, so neither is
        // checked again here.
        TField* field = FGrid->Column(FGrid->ColumnOfLogical(index.column()))->Field();
        // Inside the view's event handling: a text the field refuses is
        // shown with the field's message, never dropped unseen.
        try {
            // The dataset first moves to the edited row. It is put into edit mode only from
            // browse, so a row already being edited or inserted is not restarted. The text goes
            // through the field's SetText, so its own conversion applies.
            FGrid->FModel->MoveTo(index.row());
            if (ds->State() == TDataSetState::dsBrowse)
                ds->Edit();
            field->SetText(value.toString());
            return true;
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            ShowError(QStringLiteral("%1: %2").arg(field->DisplayLabel(), e.Message()));
        }
        return false;
    }

private:
    // A read-only column is never edited; a field that cannot be modified
    // may be when it sets its own text.
    bool Editable(const QModelIndex& index) const {
        TBvColumn* column = FGrid->Column(FGrid->ColumnOfLogical(index.column()));
        TDataSet* ds = FGrid->DataSet();
        if (!column || !ds || FGrid->ReadOnly() || column->ReadOnly())
            return false;
        TField* field = column->Field();
        return field && (field->CanModify() || field->OnSetText);
    }
    TBvDBGrid* FGrid;
};

namespace {

// The search text is drawn over the sort column's cell of the current row
// in the column's own colours.
class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TBvDBGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    // The cell editor open now, if any: its text belongs to the row.
    mutable QPointer<QWidget> Editor;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The created editor is remembered so EndCellEdit can commit or revert it; the QPointer
        // clears itself when the editor is deleted.
        Editor = QStyledItemDelegate::createEditor(parent, option, index);
        return Editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The search cell is filled first so that no selection highlight shows behind the search
        // text; initStyleOption supplies that text and drops the selected state.
        if (FGrid->IsSearchCell(index)) {
            const QVariant color = index.data(Qt::BackgroundRole);
            painter->fillRect(option.rect, color.isValid() ? color.value<QColor>() : option.palette.color(QPalette::Base));
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (FGrid->IsSearchCell(index)) {
            option->text = FGrid->SearchCellText();
            option->state &= ~QStyle::State_Selected;
        }
    }

private:
    TBvDBGrid* FGrid;
};

// Titles with the sort indicator of the sorted column: an arrow after the
// caption, or a pressed frame.
class TGridHeader : public QHeaderView {
public:
    explicit TGridHeader(TBvDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), FGrid(grid) {
        setSectionsClickable(true);
        setHighlightSections(false);
        // Captions start at the left, as the arrow after them expects.
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        // The indicator is drawn only when sorting is allowed and titles are shown, and only on
        // the sort column's section.
        if (!FGrid->AllowSort || !FGrid->ShowTitles())
            return;
        const int column = FGrid->ColumnOfLogical(logicalIndex);
        if (column < 0 || column != FGrid->SortColumn())
            return;
        painter->save();
        painter->setClipRect(rect);
        if (FGrid->SortIndicators & siArrow) {
            const QString caption = TranslateText(FGrid->Column(column)->Title());
            const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
            // The arrow starts after the caption plus the width of two letters and points down, h
            // tall and 2h wide, with h at least 4: a 24-pixel header gives h = 6.
            const int x = rect.left() + margin + fontMetrics().horizontalAdvance(caption + QStringLiteral("XX"));
            const int h = qMax(4, rect.height() / 4);
            const int top = rect.center().y() - h / 2;
            const QPolygon arrow({QPoint(x, top), QPoint(x + h * 2, top), QPoint(x + h, top + h)});
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette().color(QPalette::ButtonText));
            painter->drawPolygon(arrow);
        }
        if (FGrid->SortIndicators & siButton) {
            // Dark lines on the top and left and button-coloured lines on the right and bottom
            // draw the pressed frame.
            const QRect r = rect.adjusted(0, 0, -1, -1);
            painter->setPen(palette().color(QPalette::Dark));
            painter->drawLine(r.topLeft(), r.topRight());
            painter->drawLine(r.topLeft(), r.bottomLeft());
            painter->setPen(palette().color(QPalette::Button));
            painter->drawLine(r.topRight(), r.bottomRight());
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        }
        painter->restore();
    }

private:
    TBvDBGrid* FGrid;
};

} // namespace

// Follows the dataset being replaced under the data source.
class TBvDBGrid::TLink : public TDataLink {
public:
    explicit TLink(TBvDBGrid* grid) : FGrid(grid) {}

protected:
    // When the link becomes inactive the dataset's handlers are unchained; when it becomes active
    // the link's dataset is chained.
    void ActiveChanged() override { FGrid->Chain(Active() ? DataSet() : nullptr); }
    void LayoutChanged() override { FGrid->ApplyColumns(); }
    // Text typed into a cell goes with the row that is posted, and is
    // dropped with the row's edit when that is cancelled.
    void UpdateData() override { FGrid->EndCellEdit(true); }
    // Only a return to browse closes an open editor; entering edit or insert leaves it as it is.
    void EditingChanged() override {
        if (DataSet() && DataSet()->State() == TDataSetState::dsBrowse)
            FGrid->EndCellEdit(false);
    }

private:
    TBvDBGrid* FGrid;
};

// ---------------------------------------------------------------- the grid

TBvDBGrid::TBvDBGrid(QWidget* parent)
    : QTableView(parent), FModel(new TDataSetModel(this)), FProxy(new TProxy(this)), FLink(std::make_unique<TLink>(this)) {
    // While rows go or move, the view picks itself another current cell
    // (the row above a removed one); that is no move of the user's, and
    // the dataset's own row is taken up once the rows are in place. Told
    // before the proxy passes the change to the view.
    connect(FModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { FRowsChanging = true; });
    connect(FModel, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { FRowsChanging = true; });
    FProxy->setSourceModel(FModel);
    setHorizontalHeader(new TGridHeader(this));
    setModel(FProxy);
    setItemDelegate(new TGridDelegate(this));
    setSortingEnabled(false);
    setTabKeyNavigation(true);
    setWordWrap(false);
    // Rows of one height: the view finds a row by arithmetic, never by
    // measuring the rows above it.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSortIndicatorShown(false);
    connect(FModel, &TDataSetModel::currentRowChanged, this, [this] { SyncCurrent(); });
    // A row inserted at the current place keeps the current row's number,
    // but the view's current cell moves down with the old row: it is put
    // back on the dataset's row, or typing would go into the old one.
    for (auto rowsChanged : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(FModel, rowsChanged, this, [this] {
            // Clears the flag set before the removal or move, so the next move the user makes
            // reaches the dataset again.
            FRowsChanging = false;
            SyncCurrent();
        });
    connect(FModel, &QAbstractItemModel::rowsMoved, this, [this] {
        FRowsChanging = false;
        SyncCurrent();
    });
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        // A reset may bring a different field list, so the columns are applied again before the
        // current cell is placed.
        ApplyColumns();
        SyncCurrent();
    });
    // A width the user gives a column stays through a change of order or rows.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (TBvColumn* column = Column(ColumnOfLogical(logical)); column && !FApplyingColumns)
            column->FWidth = size;
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        TBvColumn* column = Column(ColumnOfLogical(logical));
        if (!column)
            return;
        // A sorting error is shown, EAbort ends the sort silently, and OnTitleClick runs after
        // every click on a mapped column.
        try {
            column->SetSorted(true);
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            ShowError(e.Message());
        }
        if (OnTitleClick)
            OnTitleClick(column);
    });
    ApplyOptions();
}

TBvDBGrid::~TBvDBGrid() {
    // The dataset gets its original handlers back before the link is detached.
    Unchain();
    FLink->SetDataSource(nullptr);
}

TDataSource* TBvDBGrid::DataSource() const { return FModel->DataSource(); }

void TBvDBGrid::SetDataSource(TDataSource* source) {
    // Any search is ended first. The link and the model take the source before Chain reads the
    // model's dataset; the columns and the current cell are then rebuilt for it.
    EndSearch();
    FLink->SetDataSource(source);
    FModel->SetDataSource(source);
    Chain(DataSet());
    ApplyColumns();
    SyncCurrent();
}

TDataSet* TBvDBGrid::DataSet() const { return FModel->DataSet(); }

TBvColumn* TBvDBGrid::AddColumn(const QString& fieldName) {
    // The first explicit column replaces the automatically made default columns; later ones are
    // appended.
    if (FDefaultColumns) {
        qDeleteAll(FColumns);
        FColumns.clear();
        FDefaultColumns = false;
    }
    auto* column = new TBvColumn(this, fieldName);
    FColumns << column;
    ApplyColumns();
    return column;
}

void TBvDBGrid::ClearColumns() {
    qDeleteAll(FColumns);
    FColumns.clear();
    FDefaultColumns = true;
    ApplyColumns();
}

int TBvDBGrid::LogicalOf(int column) const {
    // Returns -1 for a missing or invisible column or one whose field the model does not show;
    // otherwise the field's position among the model's columns.
    TBvColumn* c = Column(column);
    if (!c || !c->Visible())
        return -1;
    TField* field = c->Field();
    return field ? int(FModel->Columns().indexOf(field)) : -1;
}

int TBvDBGrid::ColumnOfLogical(int logical) const {
    // This is a linear search. When two columns use the same field the first wins, which matches
    // ApplyColumns: it gives a logical column to only one grid column.
    for (int i = 0; i < FColumns.size(); ++i)
        if (LogicalOf(i) == logical && logical >= 0)
            return i;
    return -1;
}

// The model shows every visible field; the grid's columns pick and order them.
void TBvDBGrid::ApplyColumns() {
    const QList<TField*> fields = FModel->Columns();
    // Default columns are remade only when the model's field names differ from theirs in content
    // or order, so settings on unchanged default columns survive a reset.
    if (FDefaultColumns) {
        QStringList names;
        for (TField* field : fields)
            names << field->FieldName();
        QStringList have;
        for (TBvColumn* column : FColumns)
            have << column->FieldName();
        if (names != have) {
            qDeleteAll(FColumns);
            FColumns.clear();
            for (const QString& name : names)
                FColumns << new TBvColumn(this, name);
        }
    }
    QHeaderView* header = horizontalHeader();
    // The flag keeps the sectionResized handler from recording the widths set here as user widths.
    const QScopedValueRollback applying(FApplyingColumns, true);
    QVector<bool> used(fields.size(), false);
    int visual = 0;
    for (int i = 0; i < FColumns.size(); ++i) {
        const int logical = LogicalOf(i);
        // A column without a shown field is skipped, and a second column on an already shown field
        // gets no section.
        if (logical < 0 || used[logical])
            continue;
        used[logical] = true;
        header->showSection(logical);
        // Each shown column is moved to the next visual position, so the visual order follows the
        // column list.
        header->moveSection(header->visualIndex(logical), visual++);
        TBvColumn* column = FColumns[i];
        // When no width is stored, the width is the larger of the field's DisplayWidth in '0'
        // digits and the title plus four letters, plus 8 pixels. For example, DisplayWidth 10 with
        // a 7-pixel '0' and a narrower title gives 78. The result is stored, so it is worked out
        // only once.
        const int width =
            column->FWidth >= 0
                ? column->FWidth
                : qMax(fields[logical]->DisplayWidth() * fontMetrics().horizontalAdvance(QLatin1Char('0')),
                       fontMetrics().horizontalAdvance(TranslateText(column->Title()) + QStringLiteral("XXXX"))) + 8;
        column->FWidth = width;
        header->resizeSection(logical, width);
    }
    for (int logical = 0; logical < fields.size(); ++logical)
        if (!used[logical])
            header->hideSection(logical);
    // Every column whose field sets its own text is a tab stop.
    try {
        for (int i = 0; i < FColumns.size(); ++i)
            TabStop(i);
    } catch (const Exception&) {
        ShowError(QStringLiteral("SetColumnAttributes: TabStops error"));
    }
}

bool TBvDBGrid::TabStop(int column) const {
    TBvColumn* c = Column(column);
    // A tab stop is a shown column that is not read-only and whose field can be modified or sets
    // its own text.
    if (!c || LogicalOf(column) < 0 || c->ReadOnly())
        return false;
    TField* field = c->Field();
    return field && (field->CanModify() || field->OnSetText);
}

int TBvDBGrid::SelectedIndex() const { return ColumnOfLogical(currentIndex().column()); }

void TBvDBGrid::SetSelectedIndex(int index) {
    const int logical = LogicalOf(index);
    const int row = FModel->CurrentRow();
    if (logical < 0 || row < 0)
        return;
    const QScopedValueRollback syncing(FSyncing, true);
    setCurrentIndex(FProxy->index(row, logical));
}

void TBvDBGrid::SyncCurrent() {
    const int row = FModel->CurrentRow();
    // Nothing is done while the dataset has no current row or the view does not yet have that row.
    if (row < 0 || row >= FProxy->rowCount())
        return;
    int logical = currentIndex().isValid() ? currentIndex().column() : -1;
    // The current column is kept. If there is none, or it is hidden, the first grid column's
    // section is used, or else the header's first visual section.
    if (logical < 0 || horizontalHeader()->isSectionHidden(logical))
        logical = LogicalOf(0) >= 0 ? LogicalOf(0) : horizontalHeader()->logicalIndex(0);
    if (logical < 0)
        return;
    const QModelIndex index = FProxy->index(row, logical);
    if (index != currentIndex()) {
        const QScopedValueRollback syncing(FSyncing, true);
        const auto flags = FRowSelect && !FCellEditing ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                       : QItemSelectionModel::ClearAndSelect;
        selectionModel()->setCurrentIndex(index, flags);
    }
    // scrollTo runs even when the index is unchanged, so the current row is brought into view
    // after every sync.
    scrollTo(index);
}

void TBvDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Moving to another cell ends a search, unless the search itself moved.
    if (!FSearchMoving && current != previous)
        EndSearch();
    // Only a user move to another row reaches the dataset. Moves made by SyncCurrent, moves while
    // rows are removed or moved, and moves within the same row stop here.
    if (FSyncing || FRowsChanging || !current.isValid() || current.row() == FModel->CurrentRow())
        return;
    try {
        // If the move fails, the error is shown and SyncCurrent puts the view back on whatever row
        // the dataset is on.
        FModel->MoveTo(current.row());
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    SyncCurrent();
}

void TBvDBGrid::ApplyOptions() {
    setSelectionBehavior(FRowSelect && !FCellEditing ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Editing starts with the edit key or any typed key, never with a double click. It is off
    // entirely when the grid is read-only, or when whole rows are selected outside cell editing.
    setEditTriggers(FReadOnly || (FRowSelect && !FCellEditing)
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setVisible(FShowTitles);
}

void TBvDBGrid::SetRowSelect(bool value) {
    FRowSelect = value;
    ApplyOptions();
}
void TBvDBGrid::SetMultiSelect(bool value) {
    FMultiSelect = value;
    ApplyOptions();
}
void TBvDBGrid::SetShowTitles(bool value) {
    FShowTitles = value;
    ApplyOptions();
}
void TBvDBGrid::SetReadOnly(bool value) {
    FReadOnly = value;
    ApplyOptions();
}

// The selection as the grid shows it when it has no focus.
void TBvDBGrid::SetInactiveColor(const QColor& color) {
    FInactiveColor = color;
    QPalette p = palette();
    if (color.isValid())
        p.setColor(QPalette::Inactive, QPalette::Highlight, color);
    else
        p.setColor(QPalette::Inactive, QPalette::Highlight, QApplication::palette().color(QPalette::Inactive, QPalette::Highlight));
    setPalette(p);
}

// ---------------------------------------------------------------- chained dataset events

// With AutoEdit, editing or inserting switches whole-row selection to cell
// editing, and posting or cancelling switches back; the dataset's own
// handlers run first.
void TBvDBGrid::Chain(TDataSet* dataSet) {
    // Chaining the same dataset again would wrap the wrappers, so it returns; a different dataset
    // is chained only after the old one is unchained.
    if (dataSet == FChained)
        return;
    Unchain();
    if (!dataSet)
        return;
    FChained = dataSet;
    auto chain = [this](TDataSetNotifyEvent& handler, TDataSetNotifyEvent& old, bool toCells) {
        old = handler;
        // The wrapper reaches the saved handler through a reference to the grid's member. It
        // changes FCellEditing and the options only when the state actually differs, so repeated
        // edits do nothing.
        handler = [this, &old, toCells](TDataSet* ds) {
            if (old)
                old(ds);
            if (!AutoEdit || !FRowSelect || FCellEditing == toCells)
                return;
            FCellEditing = toCells;
            ApplyOptions();
        };
    };
    chain(dataSet->AfterEdit, FOldAfterEdit, true);
    chain(dataSet->AfterInsert, FOldAfterInsert, true);
    chain(dataSet->AfterPost, FOldAfterPost, false);
    chain(dataSet->AfterCancel, FOldAfterCancel, false);
}

void TBvDBGrid::Unchain() {
    // The dataset gets back the handlers it had before Chain, and the saved copies are cleared.
    if (FChained) {
        FChained->AfterEdit = FOldAfterEdit;
        FChained->AfterInsert = FOldAfterInsert;
        FChained->AfterPost = FOldAfterPost;
        FChained->AfterCancel = FOldAfterCancel;
    }
    FChained = nullptr;
    FOldAfterEdit = FOldAfterInsert = FOldAfterPost = FOldAfterCancel = nullptr;
}

// ---------------------------------------------------------------- cell editing and width

void TBvDBGrid::EndCellEdit(bool keep) {
    auto* delegate = dynamic_cast<TGridDelegate*>(itemDelegate());
    QWidget* editor = delegate ? delegate->Editor.data() : nullptr;
    // Only an editor that is still open in editing state is handled. With keep, the text is
    // committed to the model before closing; otherwise RevertModelCache closes the editor and
    // drops the text.
    if (!editor || state() != EditingState)
        return;
    if (keep)
        commitData(editor);
    closeEditor(editor, keep ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

void TBvDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab and Backtab arrive as EditNextItem and EditPreviousItem hints. The view is told only to
    // close the editor, and TabKey chooses the next cell.
    const bool tab = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
    if (tab) {
        try {
            TabKey(hint == QAbstractItemDelegate::EditNextItem);
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            ShowError(e.Message());
        }
    }
}

// Columns that grow with the grid share the change of its width: each its
// share in column order, the last what remains.
void TBvDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The first resize has no old size, so it changes no column.
    if (event->oldSize().width() < 0)
        return;
    const int delta = event->size().width() - event->oldSize().width();
    QList<TBvColumn*> growing;
    for (TBvColumn* column : FColumns)
        if (column->SizeWithGrid)
            growing << column;
    if (delta == 0 || growing.isEmpty())
        return;
    try {
        // For example, +10 over 3 growing columns gives 3, 3 and 4, and -10 gives -3, -3 and -4,
        // because integer division truncates toward zero. No column goes below MinWidth.
        const int share = delta / int(growing.size());
        for (int i = 0; i < growing.size(); ++i) {
            const int add = i + 1 < growing.size() ? share : delta - share * int(growing.size() - 1);
            growing[i]->SetWidth(qMax(MinWidth, growing[i]->Width() + add));
        }
    } catch (...) {
    }
}

// ---------------------------------------------------------------- choose, insert, delete

void TBvDBGrid::Choose() {
    TDataSet* ds = DataSet();
    // Nothing happens on an empty dataset or while IsEditing reports it editing. Otherwise
    // BeforeChoose fires, then an edit starts if the grid and dataset allow it, then AfterChoose
    // fires.
    if (!ds || ds->IsEmpty())
        return;
    if (IsEditing(ds))
        return;
    Fire(BeforeChoose);
    if (!FReadOnly && ds->CanModify())
        ds->Edit();
    Fire(AfterChoose);
}

void TBvDBGrid::InsertRecord() {
    // BeforeInsert fires even when no insert follows: the grid is read-only, there is no dataset,
    // an insert is already open, or the dataset cannot be modified.
    Fire(BeforeInsert);
    TDataSet* ds = DataSet();
    if (FReadOnly || !ds || ds->State() == TDataSetState::dsInsert || !ds->CanModify())
        return;
    ds->Insert();
    Fire(AfterInsert);
}

QList<QVariant> TBvDBGrid::SelectedBookmarks() const {
    QList<QVariant> bookmarks;
    TDataSet* ds = DataSet();
    if (!ds || !selectionModel())
        return bookmarks;
    QList<int> rows;
    // Rows are taken from the selected cells, each row once, in order of first appearance. Rows
    // past the dataset's record count are skipped, and each bookmark is read through WithRecord on
    // its row.
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()))
            rows << index.row();
    for (int row : rows)
        if (row >= 0 && row < ds->RecordCount())
            ds->WithRecord(row, [&] { bookmarks << ds->GetBookmark(); });
    return bookmarks;
}

void TBvDBGrid::DeleteRecords() {
    // As with insert, BeforeDelete fires before the checks that can stop the delete.
    Fire(BeforeDelete);
    TDataSet* ds = DataSet();
    if (FReadOnly || !ds || ds->IsEmpty() || (ds->Eof() && ds->Bof()) || !ds->CanModify())
        return;
    // The dataset is brought back to browse mode before the selection is read and rows are
    // deleted.
    ds->CheckBrowseMode();
    const QList<QVariant> selected = SelectedBookmarks();
    // Two or more selected rows are deleted through their bookmarks; with one or none, only the
    // current row is deleted.
    if (selected.size() >= 2) {
        if (ConfirmDelete &&
            !AskYesNo(TranslateText(QStringLiteral("Slet %d markerede emner?")).replace(QStringLiteral("%d"), IntToStr(selected.size())),
                      false))
            return;
        QProgressDialog progress(this);
        progress.setWindowTitle(TranslateText(QStringLiteral("Sletter")));
        progress.setCancelButton(nullptr);
        progress.setRange(0, int(selected.size()));
        progress.setMinimumDuration(0);
        {
            // The dataset's own after-delete handler stays out of the walk.
            const QScopedValueRollback<TDataSetNotifyEvent> noAfterDelete(ds->AfterDelete, nullptr);
            TDisableControlsScope quiet(ds);
            // The current row's bookmark is taken before deleting, and the dataset returns to it
            // afterwards if that row still exists.
            const TDataSet::TBookmark position = ds->GetBookmark();
            int done = 0;
            // Rows whose place became invalid are passed over.
            for (const QVariant& bookmark : selected) {
                // The progress counts the rows handled so far, skipped ones included, and reaches
                // the full count after the loop.
                progress.setValue(done++);
                if (!ds->BookmarkValid(bookmark))
                    continue;
                ds->GotoBookmark(bookmark);
                ds->Delete();
            }
            progress.setValue(done);
            if (ds->BookmarkValid(position))
                ds->GotoBookmark(position);
        }
        clearSelection();
    } else {
        if (ConfirmDelete && !AskYesNo(TranslateText(QStringLiteral("Slet?")), false))
            return;
        ds->Delete();
    }
    Fire(AfterDelete);
}
