/*
 * Finds and installs Qt's own qtbase translation for the language part of a code.
 * QtTranslationsFile takes the text before the slash, builds qtbase_<language>.qm and checks the
 * installation's translations folder before Qt's. InstallQtTranslations first removes and deletes
 * the translator it installed before, which is held in a function-local QPointer, and only then
 * loads the new file.
 */
#include "QtTranslations.h"

#include "InstallationFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {
// "da/dk" gives "da", and " DA " gives "da"; a bare language passes through trimmed and
// lower-cased.
QString LanguageOf(const QString& code) { return code.section(QLatin1Char('/'), 0, 0).trimmed().toLower(); }

// The QPointer turns null if the translator is deleted with its parent application, so a stale
// pointer is never removed.
QPointer<QTranslator>& Installed() {
    static QPointer<QTranslator> translator;
    return translator;
}
} // namespace

QString QtTranslationsFile(const QString& code) {
    const QString language = LanguageOf(code);
    if (language.isEmpty() || language == QLatin1String("en"))
        return {};
    const QString name = QStringLiteral("qtbase_") + language + QStringLiteral(".qm");
    for (const QString& folder : {ApplicationDirectory() + QStringLiteral("translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        const QFileInfo file(folder + QLatin1Char('/') + name);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

bool InstallQtTranslations(const QString& code) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // The old translator goes even when the new one fails to load, leaving Qt's built-in English
    // texts.
    if (QTranslator* old = Installed()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const QString file = QtTranslationsFile(code);
    if (file.isEmpty())
        return false;
    auto* translator = new QTranslator(application);
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return true;
}
