#pragma once
// The report's world: the work window on the seed databases with patients
// a test writes, the report made from the window's modules as its print
// dialog makes it, and the report's PDF read back as text.

#include "../ui/ChartFixture.h"
#include "../ui/JournalPageHelpers.h"
#include "TestGrab.h"

#include "ChartWrap.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkReportFM.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

// The text of a PDF, page by page (pdftotext, with the layout kept).
inline QStringList PdfPages(const QString& fileName) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// What pdfinfo says of a PDF, by field.
inline QHash<QString, QString> PdfInfo(const QString& fileName, bool meta = false) {
    QProcess process;
    QStringList arguments{fileName};
    if (meta)
        arguments.prepend(QStringLiteral("-meta"));
    process.start(QStringLiteral("pdfinfo"), arguments);
    process.waitForFinished(60000);
    QHash<QString, QString> info;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    info.insert(QStringLiteral("@text"), text);
    return info;
}

// Composed texts of the report's parts for both countries, added to the seed.
inline int AddComposeText(TDatabase* db, int country, const QString& name, int type, const QString& expression) {
    const QString table = QStringLiteral("Compose_P");
    db->ExecSql(QStringLiteral("INSERT INTO \"%1\" (\"Country id\", \"Name\", \"Type\", \"Expression\") VALUES (?, ?, ?, ?)").arg(table),
                {country, name, type, expression});
    QSqlQuery query(db->Connection());
    query.exec(QStringLiteral("SELECT MAX(\"Compose id\") FROM \"%1\"").arg(table));
    return query.next() ? query.value(0).toInt() : 0;
}

// The band names of a report in print order.
inline QStringList BandNames(const TBuildReportForm& report) {
    QStringList names;
    for (const TLaidBand& band : report.LaidBands())
        if (names.isEmpty() || names.last() != band.Name)
            names << band.Name;
    return names;
}

inline const TLaidBand* FindBand(const TBuildReportForm& report, const QString& name) {
    for (const TLaidBand& band : report.LaidBands())
        if (band.Name == name)
            return &band;
    return nullptr;
}
