#pragma once
// Qt's own texts (the buttons of its dialogs, its file and print dialogs,
// the context menus of its edits) in the language the program shows: the
// translation qtbase_<language>.qm is installed on the application in place
// of the previous one.

#include <QString>

// `code` is a dictionary code ("da/dk") or a bare language ("da"). Looks in
// the installation's translations folder, then in Qt's own. English and a
// language Qt has no translation for take Qt's built-in English texts; true
// when a translation was installed.
bool InstallQtTranslations(const QString& code);
// The file InstallQtTranslations would load for `code`; empty when none.
QString QtTranslationsFile(const QString& code);
