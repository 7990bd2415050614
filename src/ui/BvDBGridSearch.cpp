// The sortable data grid's sort orders and its incremental search on the
// sort column (the grid itself: BvDBGrid.cpp).

#include "BvDBGrid.h"

#include "BvUtils.h"
#include "DBTables.h"
#include "DataSetModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {

const QString OrderByText = QStringLiteral("ORDER BY ");

// "Last name;First name" as the field list of an ORDER BY; a name that is
// not a plain word is quoted, so a name with blanks stays one name.
QString OrderList(const QString& indexFieldNames) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList names;
    for (const QString& name : SplitFieldNames(indexFieldNames))
        names << (plain.match(name).hasMatch() ? name : QuoteName(name));
    return names.join(QStringLiteral(", "));
}

bool SameFieldList(const QString& a, const QString& b) {
    const QStringList x = SplitFieldNames(a), y = SplitFieldNames(b);
    if (x.size() != y.size())
        return false;
    for (int i = 0; i < x.size(); ++i)
        if (!SameName(x[i], y[i]))
            return false;
    return true;
}

QString StatementText(const TQuery* query) { return query->SQL().join('\n'); }

// The text after the last ORDER BY, -1 when there is none.
int OrderByAt(const QString& text) { return int(text.lastIndexOf(QStringLiteral("ORDER BY"), -1, Qt::CaseInsensitive)); }

// The key of a letter in the other case.
QString WithLastCase(const QString& text, bool upper) {
    if (text.isEmpty())
        return text;
    QString result = text;
    result[result.size() - 1] = upper ? result.back().toUpper() : result.back().toLower();
    return result;
}

// A text laid into an edit mask ("90/90/00;1;_": the mask, whether the text
// carries the literals, the blank): each character place takes the next
// character of the text or the blank, each literal shows itself (and uses
// up the text's own literal when the text carries them).
QString MaskedText(const QString& editMask, const QString& text) {
    const QStringList sections = editMask.split(';');
    const QString mask = sections.value(0);
    const bool withLiterals = sections.value(1, QStringLiteral("1")).trimmed() != QStringLiteral("0");
    const QChar blank = sections.value(2).isEmpty() ? QChar('_') : sections.value(2).front();
    static const QString places = QStringLiteral("09#LlAaCc");
    QString result;
    int at = 0;
    for (int i = 0; i < mask.size(); ++i) {
        QChar m = mask[i];
        if (m == '!' || m == '<' || m == '>')
            continue;
        const bool escaped = m == '\\' && i + 1 < mask.size();
        if (escaped)
            m = mask[++i];
        if (!escaped && places.contains(m)) {
            result += at < text.size() ? text[at++] : blank;
        } else {
            result += m;
            if (withLiterals && at < text.size())
                ++at;
        }
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------- sorting

bool TBvDBGrid::IsSorted(const TBvColumn* column) const {
    TDataSet* ds = DataSet();
    if (!ds || !column->Sortable())
        return false;
    if (auto* query = qobject_cast<TQuery*>(ds)) {
        if (column->IndexFieldNames().isEmpty())
            return false;
        const QString text = StatementText(query);
        const int at = OrderByAt(text);
        return at >= 0 &&
               QString::compare(text.mid(at + OrderByText.size()).trimmed(), OrderList(column->IndexFieldNames()),
                                Qt::CaseInsensitive) == 0;
    }
    if (!ds->IndexName().isEmpty())
        return !column->IndexName().isEmpty() && SameName(ds->IndexName(), column->IndexName());
    return !column->IndexFieldNames().isEmpty() && SameFieldList(ds->IndexFieldNames(), column->IndexFieldNames());
}

// A column without an order sorts nothing: the dataset keeps its order.
void TBvDBGrid::SortBy(TBvColumn* column, bool on) {
    TDataSet* ds = DataSet();
    if (!ds || !column->Sortable())
        return;
    EndSearch();
    clearSelection();
    WithHourGlass([&] {
        if (auto* query = qobject_cast<TQuery*>(ds)) {
            if (column->IndexFieldNames().isEmpty())
                return;
            const QStringList before = query->SQL();
            QString text = StatementText(query);
            const int at = int(text.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive));
            if (at >= 0)
                text = text.left(at);
            while (text.endsWith('\n') || text.endsWith(' '))
                text.chop(1);
            QStringList lines = text.split('\n');
            if (on)
                lines << OrderByText + OrderList(column->IndexFieldNames());
            // A statement the engine refuses leaves the query as it was.
            try {
                query->Close();
                query->SetSQL(lines);
                query->Open();
            } catch (...) {
                query->Close();
                query->SetSQL(before);
                query->Open();
                throw;
            }
            return;
        }
        if (!column->IndexName().isEmpty())
            ds->SetIndexName(on ? column->IndexName() : QString());
        else
            ds->SetIndexFieldNames(on ? column->IndexFieldNames() : QString());
    });
    horizontalHeader()->viewport()->update();
    SyncCurrent();
}

int TBvDBGrid::SortColumn() const {
    for (int i = 0; i < FColumns.size(); ++i)
        if (IsSorted(FColumns[i]))
            return i;
    return -1;
}

void TBvDBGrid::SetSortColumn(int index) {
    if (index >= 0 && index < FColumns.size())
        FColumns[index]->SetSorted(true);
}

void TBvDBGrid::StepSortColumn(int step) {
    const int start = SortColumn();
    const int count = int(FColumns.size());
    if (start < 0)
        return;
    int i = start;
    do {
        i = (i + step + count) % count;
        FColumns[i]->SetSorted(true);
    } while (SortColumn() == start && i != start);
}

void TBvDBGrid::PriorSortColumn() { StepSortColumn(-1); }
void TBvDBGrid::NextSortColumn() { StepSortColumn(1); }

// ---------------------------------------------------------------- incremental search

bool TBvDBGrid::SearchActive() const {
    TDataSet* ds = DataSet();
    return AllowSearch && ds && ds->State() == TDataSetState::dsBrowse && SortColumn() >= 0;
}

bool TBvDBGrid::IsSearchCell(const QModelIndex& index) const {
    return Searching() && index.row() == FModel->CurrentRow() && index.column() == LogicalOf(SortColumn());
}

// With an edit mask, the part of the masked search text that agrees with
// the masked field text.
QString TBvDBGrid::SearchCellText() const {
    TBvColumn* column = Column(SortColumn());
    TField* field = column ? column->Field() : nullptr;
    if (!field || field->EditMask().isEmpty())
        return FSearchText;
    QString fieldText;
    try {
        fieldText = field->Text();
    } catch (const Exception&) {
        return FSearchText;
    }
    const QString search = MaskedText(field->EditMask(), FSearchText);
    const QString shown = MaskedText(field->EditMask(), fieldText);
    int agree = 0;
    while (agree < search.size() && agree < shown.size() && search[agree].toCaseFolded() == shown[agree].toCaseFolded())
        ++agree;
    return shown.left(agree);
}

void TBvDBGrid::Beep() {
    ++FBeeps;
    QApplication::beep();
}

void TBvDBGrid::ReturnToSearchStart() {
    TDataSet* ds = DataSet();
    if (!ds || !FSearchStart.isValid() || !ds->BookmarkValid(FSearchStart))
        return;
    const QScopedValueRollback moving(FSearchMoving, true);
    ds->GotoBookmark(FSearchStart);
}

void TBvDBGrid::EndSearch() {
    if (!Searching())
        return;
    FSearchStart = QVariant();
    FSearchText.clear();
    viewport()->update();
    Fire(AfterSearch);
}

// Tables by a nearest-key search on their order: the text as typed, then
// with its last letter in the other case (the order compares case, the
// search does not), then a case-insensitive partial locate, which the store
// runs on its index. Queries by the locate alone.
void TBvDBGrid::SearchField(TField* field, const QString& text) {
    TDataSet* ds = DataSet();
    auto reached = [&] { return field->DisplayText().startsWith(text, Qt::CaseInsensitive); };
    const TLocateOptions anyCase = loCaseInsensitive | loPartialKey;
    if (qobject_cast<TQuery*>(ds)) {
        ds->Locate(field->FieldName(), text, anyCase);
        return;
    }
    const QStringList order = ds->OrderFieldNames();
    if (!order.isEmpty() && SameName(order.first(), field->FieldName())) {
        QStringList keys{WithLastCase(text, true), WithLastCase(text, false)};
        if (!keys.contains(text))
            keys.prepend(text);
        keys.removeDuplicates();
        for (const QString& key : keys) {
            ds->FindNearest({key});
            if (reached())
                return;
        }
    }
    if (IsTextType(field->DataType()))
        ds->Locate(field->FieldName(), text, anyCase);
}

// One typed key: true when the search took it.
bool TBvDBGrid::SearchKey(QChar key) {
    TDataSet* ds = DataSet();
    TBvColumn* column = Column(SortColumn());
    TField* field = column ? column->Field() : nullptr;
    if (!ds || !field)
        return false;
    const ushort code = key.unicode();
    QString next = FSearchText;
    bool toStart = false;
    bool taken = true;
    if (code == 8) {
        next.chop(1);
        toStart = next.isEmpty();
    } else if (code == 13) {
        next.clear();
    } else if (code == 27) {
        next.clear();
        toStart = true;
    } else if (code >= 32 && code != 127) {
        next += key;
    } else {
        next.clear();
        taken = Searching();
    }
    if (!Searching() && next.isEmpty())
        return taken && code >= 32;
    if (toStart)
        ReturnToSearchStart();
    if (next == FSearchText)
        return true;
    if (next.isEmpty()) {
        EndSearch();
        return true;
    }
    const bool starting = FSearchText.isEmpty();
    if (starting)
        Fire(BeforeSearch);
    const TDataSet::TBookmark position = ds->GetBookmark();
    const QScopedValueRollback moving(FSearchMoving, true);
    bool found = false;
    QString fieldText;
    try {
        if (!(OnSearch && OnSearch(this, next)))
            SearchField(field, next);
        fieldText = field->DisplayText();
        found = fieldText.startsWith(next, Qt::CaseInsensitive);
    } catch (const Exception&) {
        found = false; // a text the field cannot take (letters in a date) finds nothing
    }
    if (!found) {
        try {
            if (ds->BookmarkValid(position))
                ds->GotoBookmark(position);
        } catch (const Exception&) {
        }
        Beep();
        // A search that never found a row ends as it began.
        if (starting)
            Fire(AfterSearch);
    } else {
        FSearchText = fieldText.left(next.size());
        if (!FSearchStart.isValid())
            FSearchStart = position;
    }
    viewport()->update();
    return true;
}
