/*
 * Stores TReportList's choices in the per-user settings, reads them back, and maps part bits and
 * list indexes to its eight text lists. Include and Use each go as a single byte under "Print",
 * each list as integers ITEM_0, ITEM_1, ... in its own subkey named from ListNames, and the paper
 * source as an integer. Save clears the whole key before writing, so Load, which reads each list
 * up to its first missing item, sees exactly what the last Save wrote.
 */
#include "ReportList.h"

#include "BvSettings.h"

namespace {
const QString PrintKey = QStringLiteral("Print");

// The subkey of one list, e.g. "Print\Begin" for the name "Begin".
QString ListKey(const QString& name) { return PrintKey + QLatin1Char('\\') + name; }
QString ItemName(int index) { return QStringLiteral("ITEM_%1").arg(index); }
} // namespace

// PaperSource stores an index into this list; Load turns any other number into 0 ("Auto").
const QStringList& PaperSourceNames() {
    static const QStringList names{QStringLiteral("Auto"),  QStringLiteral("Upper"),    QStringLiteral("Middle"),
                                   QStringLiteral("Lower"), QStringLiteral("First"),    QStringLiteral("Last"),
                                   QStringLiteral("Manual"), QStringLiteral("Cassette"), QStringLiteral("Tractor")};
    return names;
}

// Bit tests on the 8-bit masks; e.g. Include 6 (binary 110) makes bits 1 and 2, rpBegin and
// rpIntervention, included.
bool TReportList::Included(int bit) const { return bit >= 0 && bit <= 7 && ((Include >> bit) & 1) != 0; }
bool TReportList::UsesAll(int bit) const { return bit >= 0 && bit <= 7 && ((Use >> bit) & 1) != 0; }

void TReportList::SetIncluded(int bit, bool on) {
    if (bit < 0 || bit > 7)
        return;
    Include = on ? uint8_t(Include | (1u << bit)) : uint8_t(Include & ~(1u << bit));
}

void TReportList::SetUsesAll(int bit, bool on) {
    if (bit < 0 || bit > 7)
        return;
    Use = on ? uint8_t(Use | (1u << bit)) : uint8_t(Use & ~(1u << bit));
}

const QStringList& TReportList::ListNames() {
    static const QStringList names{QStringLiteral("Begin"),    QStringLiteral("Examination"),
                                   QStringLiteral("Bar"),      QStringLiteral("Pie"),
                                   QStringLiteral("Progress"), QStringLiteral("Intervention"),
                                   QStringLiteral("End"),      QStringLiteral("Overview")};
    return names;
}

TIntegerList& TReportList::List(int index) {
    // Same order as ListNames, so index i is the list stored under name i; callers pass 0 to 7.
    TIntegerList* lists[] = {&Begin, &Examination, &Bar, &Pie, &Progress, &Intervention, &End, &Overview};
    return *lists[index];
}

const TIntegerList& TReportList::List(int index) const { return const_cast<TReportList*>(this)->List(index); }

// Examination has no part bit, so it is reached only through List; rpMemo and any other bit give
// null.
TIntegerList* TReportList::PartList(int bit) {
    switch (bit) {
    case rpBegin: return &Begin;
    case rpIntervention: return &Intervention;
    case rpEnd: return &End;
    case rpBar: return &Bar;
    case rpPie: return &Pie;
    case rpProgress: return &Progress;
    case rpOverview: return &Overview;
    default: return nullptr;
    }
}

const TIntegerList* TReportList::PartList(int bit) const { return const_cast<TReportList*>(this)->PartList(bit); }

void TReportList::Load(const TBvSettings& settings) {
    // Only the first byte counts; an empty read leaves the mask at 0.
    const QByteArray include = settings.ReadBytes(PrintKey, QStringLiteral("Include"), 1, QByteArray(), true);
    const QByteArray use = settings.ReadBytes(PrintKey, QStringLiteral("Use"), 1, QByteArray(), true);
    Include = include.isEmpty() ? 0 : uint8_t(include.at(0));
    Use = use.isEmpty() ? 0 : uint8_t(use.at(0));
    for (int i = 0; i < ListNames().size(); ++i) {
        TIntegerList& list = List(i);
        list.Clear();
        const QString key = ListKey(ListNames().at(i));
        // Reads ITEM_0, ITEM_1, ... and stops at the first item whose read fails, so a gap in the
        // numbers ends the list.
        for (int item = 0;; ++item) {
            QVariant value;
            if (!settings.ReadValue(key, ItemName(item), value, skInteger, int(sizeof(qint32)), true))
                break;
            list.Add(value.toInt());
        }
    }
    const int source = settings.ReadInteger(PrintKey, QStringLiteral("PaperSource"), 0, true);
    PaperSource = source >= 0 && source < PaperSourceNames().size() ? source : 0;
}

void TReportList::Save(const TBvSettings& settings) const {
    // Clearing first drops items left from a longer list: without it, saving {5} over a stored {5,
    // 9} would leave ITEM_1 = 9 behind, and Load would read it back.
    settings.DeleteKey(PrintKey, true);
    settings.WriteBytes(PrintKey, QStringLiteral("Include"), QByteArray(1, char(Include)), 1, true);
    settings.WriteBytes(PrintKey, QStringLiteral("Use"), QByteArray(1, char(Use)), 1, true);
    for (int i = 0; i < ListNames().size(); ++i) {
        const TIntegerList& list = List(i);
        const QString key = ListKey(ListNames().at(i));
        for (int item = 0; item < list.Count(); ++item)
            settings.WriteInteger(key, ItemName(item), list[item], true);
    }
    settings.WriteInteger(PrintKey, QStringLiteral("PaperSource"), PaperSource, true);
}
