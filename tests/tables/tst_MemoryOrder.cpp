// The order of an in-memory view, small (values compared where they are
// held) and large (each row ranked once per order field), against the rule
// both follow: empty values first, texts by their UTF-16 units (case
// counts), numbers by value whatever their kind, a text beside a number by
// the text forms, rows of equal keys in storage order.

#include "DBClient.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>
#include <algorithm>

namespace {

const QList<QVariant> Names = {QVariant(),          QVariant(QStringLiteral("hansen")),
                               QVariant(QStringLiteral("Hansen")), QVariant(QStringLiteral("HANSEN")),
                               QVariant(QStringLiteral("Ab")),     QVariant(QStringLiteral("ab")),
                               QVariant(QStringLiteral("\u00c5se")), QVariant(QString()),
                               QVariant(QStringLiteral("Ab ")),    QVariant(QStringLiteral("Zeta"))};
// Ints and doubles of the same value, both zeros, an empty value.
const QList<QVariant> Numbers = {QVariant(3), QVariant(2.5), QVariant(3.0), QVariant(-0.0), QVariant(0),
                                 QVariant(),  QVariant(qint64(-7)), QVariant(1e9), QVariant(true), QVariant(2.5)};
// Texts beside numbers whose text forms keep their numeric order.
const QList<QVariant> Mixed = {QVariant(5), QVariant(QStringLiteral("x1")), QVariant(2), QVariant(QStringLiteral("7")),
                               QVariant(), QVariant(QStringLiteral("Y")), QVariant(9)};

// Id, Name, Value, Mixed; rows spread over the lists by different steps,
// so keys repeat and fields tie in many combinations.
TDataPacket Packet(int rows) {
    TDataPacket packet;
    packet.Defs = {{"Id", TFieldType::ftInteger}, {"Name", TFieldType::ftString, 20},
                   {"Value", TFieldType::ftFloat}, {"Mixed", TFieldType::ftString, 20}};
    for (int i = 0; i < rows; ++i) {
        TPacketRow row;
        row.Values = {i, Names[(i * 7) % Names.size()], Numbers[(i * 3 + i / 10) % Numbers.size()],
                      Mixed[(i * 5 + i / 7) % Mixed.size()]};
        packet.Rows << row;
    }
    return packet;
}

bool Empty(const QVariant& v) { return !v.isValid() || v.isNull(); }

int Sign(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

int RuleCompare(const QVariant& a, const QVariant& b) {
    if (Empty(a) || Empty(b))
        return Empty(a) == Empty(b) ? 0 : (Empty(a) ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return Sign(a.toString().compare(b.toString(), Qt::CaseSensitive));
    return Sign(a.toDouble() - b.toDouble());
}

// The Ids in the rule's order of the fields.
QStringList Expected(const TDataPacket& packet, const QStringList& fields) {
    QList<int> places;
    for (const QString& field : fields)
        places << IndexOfFieldDef(packet.Defs, field);
    QList<int> rows(packet.Rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (int slot : places)
            if (const int c = RuleCompare(packet.Rows[a].Values[slot], packet.Rows[b].Values[slot]))
                return c < 0;
        return false;
    });
    QStringList ids;
    for (int row : rows)
        ids << QString::number(row);
    return ids;
}

} // namespace

class TestMemoryOrder : public QObject {
    Q_OBJECT
private slots:
    void order_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("order");
        for (int rows : {300, 5000})
            // The last: ranks too wide for one key of 64 bits together.
            for (const char* order : {"Name", "Value", "Name;Value", "Value;Name", "Mixed", "Name;Mixed", "Id",
                                      "Name;Id;Id;Id;Id;Id"})
                QTest::addRow("%d rows by %s", rows, order) << rows << QString::fromLatin1(order);
    }
    void order() {
        QFETCH(int, rows);
        QFETCH(QString, order);
        const TDataPacket packet = Packet(rows);
        TClientDataSet ds;
        ds.SetData(packet);
        // Ordered from another order, so the view is sorted, not read in order.
        ds.SetIndexFieldNames(order == "Mixed" ? "Name" : "Mixed");
        ds.SetIndexFieldNames(order);
        QCOMPARE(Column(&ds, "Id"), Expected(packet, SplitFieldNames(order)));
        // Rebuilt in the same order it stays.
        ds.Refresh();
        QCOMPARE(Column(&ds, "Id"), Expected(packet, SplitFieldNames(order)));
    }
};

TAVLO_TEST(TestMemoryOrder);
#include "tst_MemoryOrder.moc"
