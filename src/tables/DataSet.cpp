/*
 * Holds the record cursor shared by the engine's datasets and the links that tell attached
 * controls about it. A TDataSet keeps one current-row buffer over rows that a subclass supplies
 * through its Internal* methods (count, row by index, post, delete, reload, locate). It moves
 * between the inactive, browse, edit and insert states, and each change ends in DataEvent, which
 * TDataSource passes on to its links and handlers unless controls are disabled. Fields read and
 * write the buffer by slot, and calculated and lookup fields are computed when first read. Orders,
 * filters and a master link arrange or narrow the rows, and searches use the order when they can.
 */
#include "DataSet.h"

#include "BvDictionary.h"
#include "Conversions.h"
#include "DataFilter.h"
#include "DataSet_p.h"
#include "FormatSettings.h"
#include "HeldKind.h"

#include <cmath>
#include <QDate>
#include <QDateTime>
#include <QScopedValueRollback>
#include <QVarLengthArray>

// ---------------------------------------------------------------- helpers

QStringList SplitFieldNames(const QString& names) {
    // Splits on ';', trims each part and drops empty parts: "A; ;B;" gives A and B.
    QStringList result;
    for (const QString& part : names.split(';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

// Texts of different lengths never compare equal ignoring case (the case
// folding is one character for one): the length decides most names at
// once, and most names are written as they are declared.
bool SameName(const QString& a, const QString& b) {
    return a.size() == b.size() && (a == b || QString::compare(a, b, Qt::CaseInsensitive) == 0);
}

// Quotes as an SQL identifier, doubling any inner quote: a"b becomes "a""b".
QString QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

// ---------------------------------------------------------------- links

TDataLink::~TDataLink() { SetDataSource(nullptr); }

// Moves `item` from the list of the holder it had to that of `to`; false
// when the holder stays.
template <class THolder, class TItem>
static bool MoveBetween(THolder*& holder, THolder* to, QList<TItem*> THolder::*list, TItem* item) {
    // The item leaves its old holder's list before joining the new one, so it is never in two
    // lists at once.
    if (holder == to)
        return false;
    if (holder)
        (holder->*list).removeOne(item);
    holder = to;
    if (holder)
        (holder->*list).append(item);
    return true;
}

// ActiveChanged fires only when being active really changes; moving from one active source to
// another fires nothing.
void TDataLink::SetDataSource(TDataSource* source) {
    if (!MoveBetween(FDataSource, source, &TDataSource::FLinks, this))
        return;
    const bool active = Active();
    if (active != FLinkActive) {
        FLinkActive = active;
        ActiveChanged();
    }
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
// A link is active only with a source, an open dataset behind it, and the source enabled.
bool TDataLink::Active() const { return DataSet() && DataSet()->Active() && FDataSource->Enabled(); }

TDataSource::~TDataSource() {
    // The owner's handlers may already be gone: detaching tells the links only.
    OnStateChange = nullptr;
    OnDataChange = nullptr;
    OnUpdateData = nullptr;
    SetDataSet(nullptr);
    // Iterates over a copy because each SetDataSource call removes the link from FLinks.
    for (TDataLink* link : QList<TDataLink*>(FLinks))
        link->SetDataSource(nullptr);
}

// The state update lets each link work out its activity again against the new dataset.
void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (MoveBetween(FDataSet, dataSet, &TDataSet::FDataSources, this))
        DataEvent(TDataEvent::deUpdateState, nullptr);
}

// The links are told even when the value did not change.
void TDataSource::SetEnabled(bool enabled) {
    FEnabled = enabled;
    DataEvent(TDataEvent::deUpdateState, nullptr);
}

TDataSetState TDataSource::State() const { return FDataSet ? FDataSet->State() : TDataSetState::dsInactive; }

// Acts only in browse mode on a modifiable dataset; otherwise it does nothing and raises nothing.
void TDataSource::Edit() {
    if (FDataSet && FDataSet->State() == TDataSetState::dsBrowse && FDataSet->CanModify())
        FDataSet->Edit();
}

// deUpdateState reaches every link, whether or not the source is enabled or the link active. Other
// events are dropped while the source is disabled, and reach only active links and then the
// handlers.
void TDataSource::DataEvent(TDataEvent event, TField* field) {
    if (event == TDataEvent::deUpdateState) {
        // A copy, because a link's handler may detach links while the loop runs.
        for (TDataLink* link : QList<TDataLink*>(FLinks)) {
            const bool active = link->Active();
            if (active != link->FLinkActive) {
                link->FLinkActive = active;
                link->ActiveChanged();
            }
            // EditingChanged is sent on every state update, even when the link's activity stays
            // the same.
            link->EditingChanged();
        }
        if (OnStateChange)
            OnStateChange(this);
        return;
    }
    if (!FEnabled)
        return;
    for (TDataLink* link : QList<TDataLink*>(FLinks)) {
        if (!link->FLinkActive)
            continue;
        switch (event) {
        case TDataEvent::deFieldChange:
        // A field change and a record change both reach RecordChanged; the field is null for a
        // whole-record change.
        case TDataEvent::deRecordChange: link->RecordChanged(field); break;
        case TDataEvent::deDataSetChange: link->DataSetChanged(); break;
        case TDataEvent::deDataSetScroll: link->DataSetScrolled(); break;
        case TDataEvent::deLayoutChange: link->LayoutChanged(); break;
        case TDataEvent::deUpdateRecord: link->UpdateData(); break;
        case TDataEvent::deCheckBrowseMode: link->CheckBrowseMode(); break;
        default: break;
        }
    }
    switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
        if (OnDataChange)
            OnDataChange(this, field);
        break;
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, nullptr);
        break;
    case TDataEvent::deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default: break;
    }
}

// Finds the master's fields by name on each call. FieldByName raises for an unknown name, and no
// master gives an empty list.
QList<TField*> TMasterDataLink::Fields() const {
    QList<TField*> result;
    if (TDataSet* master = DataSet())
        for (const QString& name : SplitFieldNames(FieldNames))
            result << master->FieldByName(name);
    return result;
}

// The detail reloads only while it is open.
void TMasterDataLink::ActiveChanged() {
    if (FDetail->Active())
        FDetail->MasterChanged();
}
void TMasterDataLink::DataSetChanged() { FDetail->MasterChanged(); }
void TMasterDataLink::DataSetScrolled() { FDetail->MasterChanged(); }
// A whole-record change, or a change to one of the key fields, reloads the detail; edits to other
// master fields do not.
void TMasterDataLink::RecordChanged(TField* field) {
    if (!field || Fields().contains(field))
        FDetail->MasterChanged();
}
// When the master leaves edit mode, the open detail posts or cancels its own pending row first.
void TMasterDataLink::CheckBrowseMode() {
    if (FDetail->Active())
        FDetail->CheckBrowseMode();
}

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet(QObject* owner) : TComponent(owner), FMasterLink(std::make_unique<TMasterDataLink>(this)) {}

TDataSet::~TDataSet() {
    // The storage is gone already: no more reading, only detaching.
    FState = TDataSetState::dsInactive;
    FMasterLink->SetDataSource(nullptr);
    // Sources are unhooked by clearing their pointer directly rather than by SetDataSet, so a
    // dying dataset sends them no events.
    for (TDataSource* source : QList<TDataSource*>(FDataSources))
        source->FDataSet = nullptr;
    FDataSources.clear();
    for (TField* field : QList<TField*>(FFields)) {
        field->FDataSet = nullptr;
        delete field;
    }
    FFields.clear();
}

// Message prefix "Name: ", or nothing for an unnamed dataset.
QString TDataSet::ErrorPrefix() const { return Name().isEmpty() ? QString() : Name() + QStringLiteral(": "); }

void TDataSet::DatabaseError(const QString& message) const { throw EDatabaseError(ErrorPrefix() + message); }

void TDataSet::CheckActive() const {
    if (!Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Every real state change clears FModified, so Edit and Insert start unmodified and leaving them
// resets the flag too.
void TDataSet::SetState(TDataSetState state) {
    if (FState == state)
        return;
    FState = state;
    FModified = false;
    DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::DataEvent(TDataEvent event, TField* field) {
    const bool always = event == TDataEvent::deCheckBrowseMode || event == TDataEvent::deUpdateRecord;
    // While controls are disabled, events are dropped and a flag is kept. Check-browse and
    // update-record still pass, so that Post and CheckBrowseMode can gather the controls' edits.
    if (FDisableCount > 0 && !always) {
        FPendingEnable = true;
        return;
    }
    for (TDataSource* source : QList<TDataSource*>(FDataSources))
        source->DataEvent(event, field);
}

void TDataSet::DisableControls() { ++FDisableCount; }

// An unmatched call is ignored. At the outermost call, the dropped events are replaced by one
// state update and one full data change, not replayed one by one.
void TDataSet::EnableControls() {
    if (FDisableCount == 0)
        return;
    if (--FDisableCount == 0 && FPendingEnable) {
        FPendingEnable = false;
        DataEvent(TDataEvent::deUpdateState);
        DataEvent(TDataEvent::deDataSetChange);
    }
}

// Opening builds the field defs, binds the fields and the filter, then opens the store. On any
// failure the state goes back to inactive and a close is tried; errors from that close are
// swallowed and the first error is rethrown.
void TDataSet::SetActive(bool active) {
    if (active == Active())
        return;
    if (active) {
        FireEvent(BeforeOpen);
        try {
            FFieldDefs.clear();
            InternalInitFieldDefs();
            BindFields();
            PrepareFilter();
            FState = TDataSetState::dsBrowse; // the loaders ask for the range and the state
            FLastMasterValues.clear();
            InternalOpen();
            QStringList rangeFields;
            MasterRange(rangeFields, FLastMasterValues);
        } catch (...) {
            FState = TDataSetState::dsInactive;
            try {
                InternalClose();
            } catch (...) {
            }
            throw;
        }
        // Reset to inactive so that SetState(dsBrowse) below is a real change and sends the state
        // update.
        FState = TDataSetState::dsInactive;
        // The cursor starts on the first row, or at -1 when the dataset is empty.
        FRecIndex = InternalRecordCount() > 0 ? 0 : -1;
        FBof = true;
        FEof = FRecIndex < 0;
        FInsertIndex = -1;
        SetState(TDataSetState::dsBrowse);
        LoadCurrent();
        DataEvent(TDataEvent::deDataSetChange);
        FireEvent(AfterOpen);
    } else {
        FireEvent(BeforeClose);
        FState = TDataSetState::dsBrowse;
        SetState(TDataSetState::dsInactive);
        InternalClose();
        // The current row is cleared so that field reads on a closed dataset give null.
        FBuffer = TRecordBuffer();
        FBufferValid = false;
        FCalcPending = false;
        FRecIndex = -1;
        FInsertIndex = -1;
        FBof = FEof = true;
        FireEvent(AfterClose);
    }
}

TField* TDataSet::CreateField(const TFieldDef& def) { return CreateFieldOfType(this, def); }

// Without persistent fields, the default fields are rebuilt only when their names or types differ
// position by position from the defs. Data fields then take their def's index as slot, and the
// other fields take consecutive calculated slots.
void TDataSet::BindFields() {
    if (!FPersistentFields) {
        bool same = FFields.size() == FFieldDefs.size();
        for (int i = 0; same && i < FFields.size(); ++i)
            same = FFields[i]->FieldName() == FFieldDefs[i].Name && FFields[i]->DataType() == FFieldDefs[i].DataType;
        if (!same) {
            for (TField* field : QList<TField*>(FFields))
                delete field;
            // The flag is restored when this scope ends, even if CreateField throws.
            const QScopedValueRollback creating(FCreatingDefaults, true);
            for (const TFieldDef& def : FFieldDefs)
                CreateField(def);
        }
    }
    FCalcCount = 0;
    for (TField* field : FFields) {
        if (field->FieldKind() == TFieldKind::fkData) {
            field->FFieldNo = IndexOfFieldDef(FFieldDefs, field->FieldName());
            if (field->FFieldNo < 0)
                DatabaseError(QStringLiteral("Field '%1' not found").arg(field->FieldName()));
        } else {
            // Calculated slots count up from zero: two calculated fields get slots 0 and 1, and
            // FCalcCount ends at 2.
            field->FFieldNo = FCalcCount++;
        }
    }
}

// The cache is keyed by the exact spelling asked for and remembers misses (null) too, so repeated
// failed lookups skip the scan. It is emptied at 1024 entries.
TField* TDataSet::FindField(const QString& name) const {
    if (const auto known = FFieldsByName.constFind(name); known != FFieldsByName.constEnd())
        return *known;
    TField* found = nullptr;
    for (TField* field : FFields)
        if (SameName(field->FieldName(), name)) {
            found = field;
            break;
        }
    if (FFieldsByName.size() >= 1024) // names made up at run time must not pile up
        FFieldsByName.clear();
    FFieldsByName.insert(name, found);
    return found;
}

// Returns a reference into the cache, which is emptied at 256 entries, so the reference is valid
// only until the next call that adds an entry.
const QStringList& TDataSet::SplitNames(const QString& names) const {
    if (const auto known = FSplitNames.constFind(names); known != FSplitNames.constEnd())
        return *known;
    if (FSplitNames.size() >= 256)
        FSplitNames.clear();
    return *FSplitNames.insert(names, SplitFieldNames(names));
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* field = FindField(name);
    if (!field)
        DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

// One name gives the bare value; several give a list in the order of the names.
QVariant TDataSet::FieldValues(const QString& names) const {
    const QStringList list = SplitNames(names);
    if (list.size() == 1)
        return FieldByName(list[0])->Value();
    QVariantList values;
    for (const QString& name : list)
        values << FieldByName(name)->Value();
    return values;
}

void TDataSet::GetFieldNames(QStringList& list) const {
    list.clear();
    for (TField* field : FFields)
        list << field->FieldName();
}

int TDataSet::DataIndexOfField(const QString& name) const { return IndexOfFieldDef(FFieldDefs, name); }

// Gives null when there is no current row or the field is unbound. The first read of any non-data
// field computes all calculated fields of the row once.
QVariant TDataSet::GetFieldValue(const TField* field) const {
    if (!FBufferValid || field->FFieldNo < 0)
        return QVariant();
    if (FCalcPending && field->FieldKind() != TFieldKind::fkData) {
        FCalcPending = false; // the handler reads the fields it has set already
        auto* self = const_cast<TDataSet*>(this);
        self->ComputeCalcFields(self->FBuffer);
    }
    const QVector<QVariant>& cells = field->FieldKind() == TFieldKind::fkData ? FBuffer.Data : FBuffer.Calc;
    // A slot beyond the buffer's cells reads as null.
    return field->FFieldNo < cells.size() ? cells[field->FFieldNo] : QVariant();
}

// In edit mode this is the value as it was at Edit (from FOldBuffer). In insert mode it is null,
// and in any other case it is the current value.
QVariant TDataSet::GetOldValue(const TField* field) const {
    if (field->FieldKind() != TFieldKind::fkData || field->FFieldNo < 0)
        return GetFieldValue(field);
    if (FState == TDataSetState::dsEdit)
        return FOldBuffer.Data.value(field->FFieldNo);
    if (FState == TDataSetState::dsInsert)
        return QVariant();
    return GetFieldValue(field);
}

// Calculated fields may be written only while they are being computed. Data fields need edit or
// insert mode and must not be read-only.
void TDataSet::SetFieldValue(TField* field, const QVariant& value) {
    if (field->FieldKind() != TFieldKind::fkData) {
        if (!FInCalc)
            DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayLabel()));
        if (field->FFieldNo >= 0 && field->FFieldNo < FBuffer.Calc.size())
            FBuffer.Calc[field->FFieldNo] = field->Coerce(value);
        return;
    }
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field->ReadOnly())
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayLabel()));
    const QVariant coerced = field->Coerce(value);
    if (field->OnValidate) {
        const QVariant saved = FBuffer.Data[field->FFieldNo];
        // The new value is in place while OnValidate runs, so the handler reads it. If the handler
        // throws, the old value is restored before the exception moves on.
        FBuffer.Data[field->FFieldNo] = coerced;
        try {
            field->OnValidate(field);
        } catch (...) {
            FBuffer.Data[field->FFieldNo] = saved;
            throw;
        }
    }
    FBuffer.Data[field->FFieldNo] = coerced;
    FModified = true;
    if (field->OnChange)
        field->OnChange(field);
    // With FAutoCalcFields set, each field change recomputes the calculated fields of the row
    // being edited.
    if (FAutoCalcFields)
        ComputeCalcFields(FBuffer);
    DataEvent(TDataEvent::deFieldChange, field);
}

// Guarded by FInCalc against re-entry from the handler. All calculated slots are first reset to
// null, then the lookup fields are filled, and OnCalcFields runs last.
void TDataSet::ComputeCalcFields(TRecordBuffer& buffer) {
    if (FCalcCount == 0 || FInCalc)
        return;
    buffer.Calc = QVector<QVariant>(FCalcCount);
    const QScopedValueRollback inCalc(FInCalc, true);
    for (TField* field : FFields) {
        if (field->FieldKind() != TFieldKind::fkLookup || !field->LookupDataSet())
            continue;
        TDataSet* lookup = field->LookupDataSet();
        // A lookup whose dataset is closed stays null.
        if (!lookup->Active())
            continue;
        const QStringList keys = SplitNames(field->KeyFields);
        QVariantList values;
        for (const QString& key : keys)
            values << FieldByName(key)->Value();
        // One key field is passed as a bare value and several as a list, the same form Lookup
        // expects.
        buffer.Calc[field->FFieldNo] =
            field->Coerce(lookup->Lookup(field->LookupKeyFields, values.size() == 1 ? values[0] : QVariant(values),
                                         field->LookupResultField));
    }
    if (OnCalcFields)
        OnCalcFields(this);
}

// The calculated fields of the row follow once one of them is read: moves
// that read stored values only (searches, walks over the rows, a copy filled
// again) do not compute what no one reads.
void TDataSet::LoadCurrent() {
    FCalcPending = false;
    const int count = InternalRecordCount();
    if (FRecIndex >= 0 && FRecIndex < count) {
        InternalGetRow(FRecIndex, FBuffer);
        FBuffer.Calc.clear();
        FBufferValid = true;
        // A row is marked for calculation only when calculated fields exist.
        FCalcPending = FCalcCount > 0;
    } else {
        FBuffer = TRecordBuffer();
        FBufferValid = false;
    }
}

// With 5 rows, index 7 becomes 4 and -1 becomes 0; with no rows, any index becomes -1.
void TDataSet::ClampCursor() {
    const int count = InternalRecordCount();
    if (FRecIndex >= count)
        FRecIndex = count - 1;
    if (FRecIndex < 0 && count > 0)
        FRecIndex = 0;
    if (count == 0)
        FRecIndex = -1;
}

int TDataSet::RecordCount() const { return Active() ? InternalRecordCount() : 0; }
// One-based. It is 0 when closed, and also when open but empty, since the index is then -1.
int TDataSet::RecNo() const { return Active() ? FRecIndex + 1 : 0; }
void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    // Goes through MoveBy, so the target is clamped, a pending edit is settled, and scroll events
    // fire.
    MoveBy(recNo - 1 - FRecIndex);
}

// The insert position counts only while inserting; in any other state it is -1.
int TDataSet::InsertIndex() const { return FState == TDataSetState::dsInsert ? FInsertIndex : -1; }

void TDataSet::MoveTo(int index, bool fireScroll) {
    FRecIndex = index;
    ClampCursor();
    LoadCurrent();
    if (fireScroll)
        DataEvent(TDataEvent::deDataSetScroll);
}

// Settles any pending edit first. BOF becomes true and EOF only when there are no rows. A full
// data change is sent instead of a scroll event.
void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    FireEvent(BeforeScroll);
    MoveTo(0, false);
    FBof = true;
    FEof = InternalRecordCount() == 0;
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterScroll);
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    FireEvent(BeforeScroll);
    MoveTo(InternalRecordCount() - 1, false);
    FEof = true;
    FBof = InternalRecordCount() == 0;
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterScroll);
}

// Returns the distance really moved. At index 3 of 5 rows, MoveBy(5) targets 4, sets EOF and
// returns 1. BOF and EOF record running past an end, not where the row sits. With no movement, the
// scroll events still fire but no data event is sent.
int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    FireEvent(BeforeScroll);
    const int count = InternalRecordCount();
    const int from = FRecIndex;
    FBof = FEof = false;
    int target = from + distance;
    if (target >= count) {
        target = count - 1;
        FEof = true;
    }
    if (target < 0) {
        target = count > 0 ? 0 : -1;
        FBof = true;
        if (count == 0)
            FEof = true;
    }
    const int moved = target - from;
    if (moved != 0)
        MoveTo(target, true);
    FireEvent(AfterScroll);
    return moved;
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

void TDataSet::Reload(bool refresh) {
    // The current row is kept by its Id when it survives the reload; otherwise Resync falls back
    // to the same index, clamped.
    const bool hadRow = FBufferValid;
    const qint64 id = FBuffer.Id;
    if (refresh)
        InternalRefresh();
    else
        InternalReload();
    Resync(hadRow, id);
}

void TDataSet::ViewChanged() { Resync(FBufferValid, FBuffer.Id); }

void TDataSet::ShowFirstRow() {
    FRecIndex = InternalRecordCount() > 0 ? 0 : -1;
    FBof = true;
    FEof = FRecIndex < 0;
    LoadCurrent();
    DataEvent(TDataEvent::deDataSetChange);
}

// BOF is true on the first row or with no rows; EOF only when there are no rows.
void TDataSet::Resync(bool hadRow, qint64 id) {
    int index = hadRow ? IndexOfId(id) : -1;
    if (index < 0)
        index = FRecIndex;
    FRecIndex = index;
    ClampCursor();
    LoadCurrent();
    FBof = FRecIndex <= 0;
    FEof = InternalRecordCount() == 0;
    DataEvent(TDataEvent::deDataSetChange);
}

// An edit stands on a row the rollback may have taken back, whose identity
// another writer may reuse: it is cancelled, and the rows are read again.
void TDataSet::DatabaseRolledBack() {
    if (State() == TDataSetState::dsEdit)
        Cancel();
    if (State() == TDataSetState::dsBrowse)
        Refresh();
}

void TDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    FireEvent(BeforeRefresh);
    Reload(true);
    FireEvent(AfterRefresh);
}

// A bookmark is the row's Id, or null while inserting or when there is no current row.
TDataSet::TBookmark TDataSet::GetBookmark() const {
    return Active() && FBufferValid && FState != TDataSetState::dsInsert ? QVariant(FBuffer.Id) : QVariant();
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
    return Active() && bookmark.isValid() && IndexOfId(bookmark.toLongLong()) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckActive();
    // An unknown bookmark raises before CheckBrowseMode runs, so a pending edit is left as it was.
    const int index = bookmark.isValid() ? IndexOfId(bookmark.toLongLong()) : -1;
    if (index < 0)
        DatabaseError(QStringLiteral("Record not found"));
    CheckBrowseMode();
    FireEvent(BeforeScroll);
    MoveTo(index, true);
    FBof = FEof = false;
    FireEvent(AfterScroll);
}

// Every data and calculated slot starts null, sized from the field defs and the calculated count.
void TDataSet::InitNewRecord() {
    FCalcPending = false;
    FBuffer = TRecordBuffer();
    FBuffer.Data = QVector<QVariant>(FFieldDefs.size());
    FBuffer.Calc = QVector<QVariant>(FCalcCount);
    FBufferValid = true;
}

// The links are asked to finish their edits first. A modified row is then posted, and an
// unmodified one cancelled, so an untouched new row is dropped.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) {
        DataEvent(TDataEvent::deUpdateRecord);
        if (FModified)
            Post();
        else
            Cancel();
    }
}

// Does nothing while already editing, and on an empty dataset it starts an insert instead.
void TDataSet::Edit() {
    CheckActive();
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        return;
    if (InternalRecordCount() == 0) {
        Insert();
        return;
    }
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    FireEvent(BeforeEdit);
    // The calculated fields of the row as it was read, before any change.
    if (FCalcPending) {
        FCalcPending = false;
        ComputeCalcFields(FBuffer);
    }
    // Snapshot read by GetOldValue until the edit ends.
    FOldBuffer = FBuffer;
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange);
    FireEvent(AfterEdit);
}

void TDataSet::Insert() {
    CheckActive();
    CheckBrowseMode();
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    FireEvent(BeforeInsert);
    FireEvent(BeforeScroll);
    // The new row goes at the current index, or at 0 when there is no current row.
    FInsertIndex = qMax(FRecIndex, 0);
    InitNewRecord();
    SetState(TDataSetState::dsInsert);
    // A detail's new row takes the master's key.
    QStringList fields;
    QVariantList values;
    if (MasterRange(fields, values))
        for (int i = 0; i < fields.size(); ++i) {
            const int slot = DataIndexOfField(fields[i]);
            if (slot >= 0)
                FBuffer.Data[slot] = CoerceTo(FFieldDefs[slot].DataType, FFieldDefs[slot].Size, values[i], FFieldDefs[slot].Name);
        }
    // Cleared after the master key was filled in, so a new row holding only that key counts as
    // unmodified and CheckBrowseMode cancels it.
    FModified = false;
    DoOnNewRecord();
    ComputeCalcFields(FBuffer);
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterInsert);
    FireEvent(AfterScroll);
}

void TDataSet::Append() {
    CheckActive();
    CheckBrowseMode();
    // Append is an insert placed after the last row.
    const int saved = FRecIndex;
    FRecIndex = InternalRecordCount();
    try {
        Insert();
    } catch (...) {
        FRecIndex = saved;
        ClampCursor();
        throw;
    }
    // Insert placed the row at FRecIndex, which was set to the row count, and this sets it there
    // again. The cursor then goes back to the row shown before, and a failed Insert restores it
    // and clamps it.
    FInsertIndex = InternalRecordCount();
    FRecIndex = saved;
}

// Auto-increment fields are exempt. The message is translated, and its %s becomes the translated
// display label.
void TDataSet::ValidateRequired() {
    for (TField* field : FFields)
        if (field->FieldKind() == TFieldKind::fkData && field->Required() && field->DataType() != TFieldType::ftAutoInc &&
            IsNullValue(FBuffer.Data.value(field->FFieldNo)))
            DatabaseError(TranslateText(QStringLiteral("Field '%s' must have a value"))
                              .replace(QLatin1String("%s"), TranslateText(field->DisplayLabel())));
}

void TDataSet::Post() {
    CheckActive();
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return;
    // Does nothing outside edit or insert mode. The update-record event first gathers the
    // controls' edits; then BeforePost runs, then the required check, then the store's post.
    DataEvent(TDataEvent::deUpdateRecord);
    FireEvent(BeforePost);
    ValidateRequired();
    const bool inserting = FState == TDataSetState::dsInsert;
    const int index = InternalPost(FBuffer, inserting, FInsertIndex);
    FInsertIndex = -1;
    SetState(TDataSetState::dsBrowse);
    // A negative index from InternalPost keeps the cursor where it was, clamped.
    if (index >= 0)
        FRecIndex = index;
    ClampCursor();
    LoadCurrent();
    FBof = FEof = false;
    // When the dataset is empty after the post, both BOF and EOF are true.
    if (InternalRecordCount() == 0)
        FBof = FEof = true;
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterPost);
}

void TDataSet::Cancel() {
    CheckActive();
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return;
    FireEvent(BeforeCancel);
    FInsertIndex = -1;
    SetState(TDataSetState::dsBrowse);
    ClampCursor();
    // Reloads the current row from the store, which throws the edited buffer away.
    LoadCurrent();
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterCancel);
}

void TDataSet::Delete() {
    CheckActive();
    // Deleting the row being inserted only cancels it.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (InternalRecordCount() == 0)
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    // Only the check-browse event is sent: a pending edit is not posted. The row is deleted and
    // SetState then leaves edit mode.
    DataEvent(TDataEvent::deCheckBrowseMode);
    FireEvent(BeforeDelete);
    FireEvent(BeforeScroll);
    InternalDelete(FRecIndex);
    SetState(TDataSetState::dsBrowse);
    ClampCursor();
    LoadCurrent();
    FBof = FRecIndex <= 0;
    FEof = InternalRecordCount() == 0;
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterDelete);
    FireEvent(AfterScroll);
}

// Runs fn with the buffer moved to row index. The Restore destructor puts back the buffer, its
// validity and the pending calculation flag, even when fn throws. For an index out of range, or
// the row being edited, fn sees the current buffer unchanged.
void TDataSet::WithRecord(int index, const std::function<void()>& fn) {
    if ((FState == TDataSetState::dsEdit && index == FRecIndex) || index < 0 || index >= InternalRecordCount()) {
        fn();
        return;
    }
    TRecordBuffer saved = std::move(FBuffer);
    const bool savedValid = FBufferValid;
    struct Restore {
        TDataSet* self;
        TRecordBuffer& saved;
        bool valid;
        bool calcPending;
        ~Restore() {
            self->FBuffer = std::move(saved);
            self->FBufferValid = valid;
            self->FCalcPending = calcPending;
        }
    } restore{this, saved, savedValid, FCalcPending};
    FBuffer = TRecordBuffer();
    InternalGetRow(index, FBuffer);
    FBufferValid = true;
    // Most readers want a few stored values of each row: the calculated
    // fields are computed when the first of them is read.
    FCalcPending = FCalcCount > 0;
    fn();
}

// ---------------------------------------------------------------- orders

QStringList TDataSet::IndexFieldsOfName(const QString& indexName) const {
    // The older stores named a one-field secondary index after its field
    // (the legacy Journal is read in index "Patient id").
    const int slot = IndexOfFieldDef(FFieldDefs, indexName);
    if (slot >= 0)
        return {FFieldDefs[slot].Name};
    // DatabaseError throws, so nothing is returned on this path.
    DatabaseError(QStringLiteral("Index '%1' not found").arg(indexName));
}

// IndexFieldNames wins over IndexName. With neither set the list is empty and rows keep the
// store's order.
QStringList TDataSet::OrderFieldNames() const {
    if (!FIndexFieldNames.isEmpty()) {
        // Asked for on every read and search: split once per text.
        if (FIndexFieldNames != FSplitOrderText) {
            FSplitOrder = SplitFieldNames(FIndexFieldNames);
            FSplitOrderText = FIndexFieldNames;
        }
        return FSplitOrder;
    }
    if (!FIndexName.isEmpty())
        return IndexFieldsOfName(FIndexName);
    return {};
}

// While open, every name is checked before anything changes, so an unknown name raises and leaves
// the order as it was. A pending edit is settled before the order changes; while closed, names are
// not checked.
void TDataSet::SetIndexFieldNames(const QString& names) {
    if (names == FIndexFieldNames && FIndexName.isEmpty())
        return;
    if (Active())
        for (const QString& name : SplitFieldNames(names))
            if (DataIndexOfField(name) < 0)
                DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    if (Active())
        CheckBrowseMode();
    FIndexFieldNames = names;
    FIndexName.clear();
    OrderChanged();
}

void TDataSet::SetIndexName(const QString& name) {
    if (name == FIndexName && FIndexFieldNames.isEmpty())
        return;
    if (Active() && !name.isEmpty())
        IndexFieldsOfName(name); // raises for an unknown index
    if (Active())
        CheckBrowseMode();
    FIndexName = name;
    FIndexFieldNames.clear();
    OrderChanged();
}

// ---------------------------------------------------------------- filters

void TDataSet::PrepareFilter() {
    // At open, binds the filter if filtering is on and the expression is not bound yet.
    if (FFiltered && FFilterExpr && !FFilterExpr->Bound())
        FFilterExpr->Bind(FFieldDefs, FFilterOptions & foCaseInsensitive);
}

void TDataSet::SetFilter(const QString& text) {
    // Parsing and binding come first, so a malformed or unbindable text raises and the old filter
    // stays. The expression is bound now only when open and filtered; otherwise PrepareFilter or
    // ChangeFilter binds it later.
    std::shared_ptr<TFilterExpr> expr = TFilterExpr::Parse(text); // raises when malformed
    if (Active() && FFiltered)
        expr->Bind(FFieldDefs, FFilterOptions & foCaseInsensitive);
    if (Active())
        CheckBrowseMode();
    FFilterText = text;
    FFilterExpr = expr;
    if (FFiltered)
        FilterChanged();
}

// A filter that does not bind raises before anything changed, so the
// dataset never reads as filtered while it shows every row.
void TDataSet::ChangeFilter(bool filtered, TFilterOptions options) {
    // A fresh tree is parsed, so a failed Bind with the new options leaves the current tree
    // untouched.
    std::shared_ptr<TFilterExpr> expr = FFilterExpr ? TFilterExpr::Parse(FFilterText) : nullptr;
    if (Active() && filtered && expr)
        expr->Bind(FFieldDefs, options & foCaseInsensitive);
    if (Active())
        CheckBrowseMode();
    const bool wasFiltered = FFiltered;
    FFiltered = filtered;
    FFilterOptions = options;
    FFilterExpr = expr;
    // The view is refreshed only when filtering was on or is now on; changing options while off
    // changes nothing visible.
    if (filtered || wasFiltered)
        FilterChanged();
}

void TDataSet::SetFiltered(bool filtered) {
    if (filtered != FFiltered)
        ChangeFilter(filtered, FFilterOptions);
}

void TDataSet::SetFilterOptions(TFilterOptions options) {
    if (options != FFilterOptions)
        ChangeFilter(FFiltered, options);
}

// A blank filter text counts as no filter, as does an unbound expression.
TFilterExpr* TDataSet::ActiveFilter() const {
    return FFiltered && FFilterExpr && FFilterExpr->Bound() && !FFilterText.trimmed().isEmpty() ? FFilterExpr.get()
                                                                                                : nullptr;
}

bool TDataSet::FilterAccepts(const TRecordBuffer& buffer) const {
    const TFilterExpr* filter = ActiveFilter();
    return !filter || filter->Evaluate(buffer.Data);
}

// ---------------------------------------------------------------- master-detail

void TDataSet::SetMasterSource(TDataSource* source) {
    // A dataset may not be its own master.
    if (source && source->DataSet() == this)
        DatabaseError(QStringLiteral("Circular datalinks are not allowed"));
    FMasterLink->SetDataSource(source);
    FLastMasterValues.clear();
    if (Active())
        MasterChanged();
}

void TDataSet::SetMasterFields(const QString& names) {
    FMasterLink->FieldNames = names;
    FLastMasterValues.clear();
    if (Active())
        MasterChanged();
}

// Detail fields are paired with master fields by position: the i-th is the i-th order field, or
// the master field's own name when the order is shorter. With order "PatId;Date" and master field
// "Id", the detail field is "PatId".
QStringList TDataSet::MasterRangeFields() const {
    if (FMasterLink->FieldNames != FSplitMasterText) {
        FSplitMaster = SplitFieldNames(FMasterLink->FieldNames);
        FSplitMasterText = FMasterLink->FieldNames;
        FMasterFields.clear();
    }
    if (!FMasterLink->DataSource())
        return {};
    const QStringList order = OrderFieldNames();
    QStringList fields;
    for (int i = 0; i < FSplitMaster.size(); ++i)
        fields << (i < order.size() ? order[i] : FSplitMaster[i]);
    return fields;
}

// True whenever a master source and master field names are set. Each value is null while the
// master has no current row.
bool TDataSet::MasterRange(QStringList& fields, QVariantList& values) const {
    fields.clear();
    values.clear();
    if (FMasterLink->FieldNames != FSplitMasterText) {
        FSplitMaster = SplitFieldNames(FMasterLink->FieldNames);
        FSplitMasterText = FMasterLink->FieldNames;
        FMasterFields.clear();
    }
    const QStringList& masterNames = FSplitMaster;
    if (!FMasterLink->DataSource() || masterNames.isEmpty())
        return false;
    const QStringList order = OrderFieldNames();
    TDataSet* master = FMasterLink->DataSet();
    const bool current = master && master->Active() && master->FBufferValid;
    // The master's fields, found by name once while they live.
    if (current && (FMasterFieldsOf != master || FMasterFields.size() != masterNames.size() ||
                    std::any_of(FMasterFields.begin(), FMasterFields.end(), [](const QPointer<TField>& f) { return !f; }))) {
        FMasterFields.clear();
        for (const QString& name : masterNames)
            FMasterFields << master->FieldByName(name);
        FMasterFieldsOf = master;
    }
    for (int i = 0; i < masterNames.size(); ++i) {
        fields << (i < order.size() ? order[i] : masterNames[i]);
        // FMasterFields is filled only when current is true, so it is indexed only then.
        values << (current ? FMasterFields[i]->Value() : QVariant());
    }
    return true;
}

// The reload is skipped when the master values are unchanged, not empty and the link is active.
// Otherwise the pending edit is settled, the values are remembered, and the rows are reloaded from
// the first.
void TDataSet::MasterChanged() {
    if (!Active())
        return;
    QStringList fields;
    QVariantList values;
    MasterRange(fields, values);
    if (values == FLastMasterValues && !values.isEmpty() && FMasterLink->Active())
        return;
    CheckBrowseMode();
    FLastMasterValues = values;
    InternalReload();
    FRecIndex = 0;
    First();
}

// ---------------------------------------------------------------- searches

double TDataSet::CompareNumber(const QVariant& value) { return HeldNumber(value, value.metaType().id()); }

// Sorting and searching compare many values: texts are compared where they
// are held, not copied out of their QVariant first.
int TDataSet::CompareValues(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    // Null (kind 0) sorts before any value and equals another null.
    const int ta = HeldKind(a), tb = HeldKind(b);
    if (!ta || !tb)
        return ta == tb ? 0 : (!ta ? -1 : 1);
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (ta == QMetaType::QString && tb == QMetaType::QString)
        return QString::compare(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()), cs);
    // A text against a non-text compares as text, so 10 against "9" gives "10" before "9".
    if (ta == QMetaType::QString || tb == QMetaType::QString)
        return QString::compare(a.toString(), b.toString(), cs);
    const double x = HeldNumber(a, ta), y = HeldNumber(b, tb);
    return x < y ? -1 : (x > y ? 1 : 0);
}

QList<TField*> TDataSet::ResolveFields(const QStringList& names) const {
    QList<TField*> result;
    for (const QString& name : names)
        result << FieldByName(name);
    return result;
}

// Several names expect a list, and so does a single name whose value already is a list.
QVariantList KeyList(const QVariant& keyValues, int count) {
    if (count > 1 || keyValues.metaType().id() == QMetaType::QVariantList)
        return keyValues.toList();
    return {keyValues};
}

TDataSet::TLocateKey TDataSet::LocateKey(const QStringList& names, const QVariantList& values,
                                         TLocateOptions options) const {
    TLocateKey key;
    key.Fields = ResolveFields(names);
    FillLocateKey(key, values, options);
    return key;
}

// Cached by the exact text and emptied at 256 entries, so the returned reference lasts only until
// the next call that adds an entry.
const QList<TField*>& TDataSet::FieldsOf(const QString& names) const {
    if (const auto known = FFieldLists.constFind(names); known != FFieldLists.constEnd())
        return *known;
    const QList<TField*> fields = ResolveFields(SplitFieldNames(names)); // raises for an unknown name
    if (FFieldLists.size() >= 256)
        FFieldLists.clear();
    return *FFieldLists.insert(names, fields);
}

// The wanted values are prepared once: text keys become strings (null stays null) and others are
// coerced to the field's type. DataOnly stays true only when every key field is a data field; the
// others get slot -1.
void TDataSet::FillLocateKey(TLocateKey& key, const QVariantList& values, TLocateOptions options) const {
    key.Wanted.reserve(key.Fields.size());
    key.Slots.reserve(key.Fields.size());
    for (int i = 0; i < key.Fields.size(); ++i) {
        TField* field = key.Fields[i];
        const QVariant v = values.value(i);
        key.Wanted << (IsTextType(field->DataType()) ? (IsNullValue(v) ? QVariant() : QVariant(v.toString()))
                                                     : field->Coerce(v));
        key.DataOnly = key.DataOnly && field->FieldKind() == TFieldKind::fkData;
        key.Slots << (field->FieldKind() == TFieldKind::fkData ? field->FFieldNo : -1);
    }
    key.CaseInsensitive = options & loCaseInsensitive;
    key.Partial = options & loPartialKey;
}

// A null matches only a null. For text fields, a partial key matches as a prefix, with the key's
// case sensitivity.
bool TDataSet::TLocateKey::MatchesAt(int i, const QVariant& h) const {
    const QVariant& want = Wanted[i];
    if (IsNullValue(want) || IsNullValue(h))
        return IsNullValue(want) == IsNullValue(h);
    if (IsTextType(Fields[i]->DataType())) {
        const QString hs = h.toString(), w = want.toString();
        const Qt::CaseSensitivity cs = CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return Partial ? hs.startsWith(w, cs) : QString::compare(hs, w, cs) == 0;
    }
    // Non-text values match through CompareValues, so 1 and 1.0 match.
    return CompareValues(h, want) == 0;
}

bool TDataSet::TLocateKey::Matches(const QVariantList& have) const {
    for (int i = 0; i < Fields.size(); ++i)
        if (!MatchesAt(i, have[i]))
            return false;
    return true;
}

// Every row of a scan is matched: its values are compared where they are held.
bool TDataSet::TLocateKey::MatchesData(const QVector<QVariant>& data) const {
    static const QVariant none;
    for (int i = 0; i < Slots.size(); ++i) {
        const int slot = Slots[i];
        if (!MatchesAt(i, slot >= 0 && slot < data.size() ? data[slot] : none))
            return false;
    }
    return true;
}

int TDataSet::ScanLocate(const QStringList& names, const QVariantList& values, TLocateOptions options) {
    return ScanLocate(LocateKey(names, values, options));
}

// Linear, returning the first match or -1. Data-only keys read the raw row; other keys read the
// fields through WithRecord, so calculated values are computed.
int TDataSet::ScanLocate(const TLocateKey& key) {
    const int count = InternalRecordCount();
    TRecordBuffer row;
    for (int index = 0; index < count; ++index) {
        if (key.DataOnly) {
            if (key.MatchesData(RowData(index, row)))
                return index;
            continue;
        }
        QVariantList have;
        WithRecord(index, [&] {
            for (TField* field : key.Fields)
                have << field->Value();
        });
        if (key.Matches(have))
            return index;
    }
    return -1;
}

// The rows are held in their order, compared as the order compares them (see
// FindNearest): the leading order fields found in the key narrow the search
// to the first row of their equal range, and only rows of that range are
// matched against the whole key. Case-insensitive or partial keys do not
// follow the order of the texts and are left to the other searches.
bool TDataSet::OrderedLocate(const TLocateKey& key, int& index) {
    if (!key.DataOnly || key.CaseInsensitive || key.Partial)
        return false;
    QVarLengthArray<int, 4> orderSlots;
    QVarLengthArray<const QVariant*, 4> wanted;
    // Takes the leading order fields that appear in the key, stopping at the first one that does
    // not. With order "A;B;C" and a key on A and C, only A narrows the search.
    for (const QString& name : OrderFieldNames()) {
        const TField* field = FindField(name);
        const int at = field ? int(key.Fields.indexOf(const_cast<TField*>(field))) : -1;
        if (at < 0 || key.Slots[at] < 0)
            break;
        orderSlots.append(key.Slots[at]);
        wanted.append(&key.Wanted[at]);
    }
    if (orderSlots.isEmpty())
        return false;
    static const QVariant none;
    TRecordBuffer scratch;
    const auto compare = [&](const QVector<QVariant>& data) {
        int c = 0;
        for (int i = 0; i < orderSlots.size() && c == 0; ++i)
            c = CompareValues(orderSlots[i] < data.size() ? data[orderSlots[i]] : none, *wanted[i]);
        return c;
    };
    // A lower-bound binary search: lo ends on the first row not below the wanted order values.
    int lo = 0, hi = InternalRecordCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compare(RowData(mid, scratch)) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    index = -1;
    // Walks only the equal range, matching each row against the whole key.
    for (int at = lo; at < InternalRecordCount(); ++at) {
        const QVector<QVariant>& data = RowData(at, scratch);
        if (compare(data) != 0)
            break;
        if (key.MatchesData(data)) {
            index = at;
            break;
        }
    }
    // True even when nothing matched (index -1): the ordered search has settled the answer, so no
    // scan follows.
    return true;
}

int TDataSet::LocateIndex(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    const QStringList names = SplitNames(keyFields);
    const QVariantList values = KeyList(keyValues, int(names.size()));
    int index = -1;
    // The subclass's search is tried first, and a scan runs only when it declines.
    if (!InternalLocate(names, values, options, index))
        index = ScanLocate(names, values, options);
    return index;
}

void TDataSet::BeginLocatedScroll() { FireEvent(BeforeScroll); }

void TDataSet::EndLocatedScroll(int index) {
    MoveTo(index, true);
    FBof = FEof = false;
    FireEvent(AfterScroll);
}

// A pending edit is settled before searching. When nothing is found, the cursor stays put and
// false is returned.
bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    CheckActive();
    CheckBrowseMode();
    const int index = LocateIndex(keyFields, keyValues, options);
    if (index < 0)
        return false;
    BeginLocatedScroll();
    EndLocatedScroll(index);
    return true;
}

// Gives null when closed or when nothing is found, and never moves the cursor. The search tries
// the order, then the subclass, then a scan.
QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) {
    if (!Active())
        return QVariant();
    const QStringList names = SplitNames(keyFields);
    const QVariantList values = KeyList(keyValues, int(names.size()));
    int index = -1;
    TLocateKey key;
    key.Fields = FieldsOf(keyFields);
    FillLocateKey(key, values, 0);
    if (!OrderedLocate(key, index) && !InternalLocate(names, values, 0, index))
        index = ScanLocate(key);
    if (index < 0)
        return QVariant();
    // Data fields are read from the row as held, without computing the
    // row's calculated fields; the row being edited shows its edit.
    const QList<TField*> results = FieldsOf(resultFields);
    const bool dataOnly = std::all_of(results.begin(), results.end(), [](const TField* field) {
        return field->FieldKind() == TFieldKind::fkData && field->FFieldNo >= 0;
    });
    if (!dataOnly || (FState == TDataSetState::dsEdit && index == FRecIndex)) {
        QVariant result;
        WithRecord(index, [&] { result = FieldValues(resultFields); });
        return result;
    }
    TRecordBuffer scratch;
    const QVector<QVariant>& data = RowData(index, scratch);
    if (results.size() == 1)
        return data.value(results[0]->FFieldNo);
    QVariantList found;
    found.reserve(results.size());
    for (const TField* field : results)
        found << data.value(field->FFieldNo);
    return found;
}

// The key values match the leading order fields, one each, and the exact match goes through
// Locate.
bool TDataSet::FindKey(const QVariantList& keyValues) {
    QStringList order = OrderFieldNames();
    if (order.isEmpty())
        DatabaseError(QStringLiteral("No index currently active"));
    order = order.mid(0, keyValues.size());
    return Locate(order.join(';'), keyValues.size() == 1 ? keyValues[0] : QVariant(keyValues), 0);
}

// Coerces the key values to the order fields' types. When no row is at or after the key, the
// cursor goes to the last row.
void TDataSet::FindNearest(const QVariantList& keyValues) {
    CheckActive();
    CheckBrowseMode();
    QStringList order = OrderFieldNames();
    if (order.isEmpty())
        DatabaseError(QStringLiteral("No index currently active"));
    order = order.mid(0, keyValues.size());
    const QList<TField*> fields = ResolveFields(order);
    QVariantList wanted;
    for (int i = 0; i < fields.size(); ++i)
        wanted << fields[i]->Coerce(keyValues.value(i));
    int index = -1;
    if (!InternalFindNearest(order, wanted, index)) {
        // The rows are in order: the first one not below the key.
        const int count = InternalRecordCount();
        static const QVariant none;
        TRecordBuffer scratch;
        int lo = 0, hi = count;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const QVector<QVariant>& data = RowData(mid, scratch);
            int c = 0;
            for (int i = 0; i < fields.size() && c == 0; ++i) {
                const int slot = fields[i]->FFieldNo;
                c = CompareValues(slot >= 0 && slot < data.size() ? data[slot] : none, wanted[i]);
            }
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        // lo equal to count means every row lies below the key.
        index = lo < count ? lo : -1;
    }
    if (index < 0) {
        Last();
        return;
    }
    FireEvent(BeforeScroll);
    MoveTo(index, true);
    FBof = FEof = false;
    FireEvent(AfterScroll);
}
