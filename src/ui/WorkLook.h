#pragma once
// The work window's look and keyboard use, kept apart from its behaviour:
// the icons drawn for the program (SVG, sharp at every size and device
// pixel ratio) on its actions, tabs and journal navigator, the tool bar's
// icon size, the mnemonics of its menus, tabs, labels and buttons, and the
// Tab order of the archive pages.

#include <QIcon>
#include <QStringList>

class TTvWorkForm;

// Makes the pictures of the window available (the library is linked statically).
void InitWorkPictures();
// The icon ":/ui/pictures/<name>.svg"; a null icon for an unknown name.
QIcon WorkIcon(const QString& name);
// The names of all the window's icons.
QStringList WorkIconNames();

// Gives the freshly built window its icons, mnemonics and Tab order. The
// captions it gives mnemonics to are those the window was built with; a
// caption that reads otherwise is left as it is.
void ApplyWorkLook(TTvWorkForm* form);
