#pragma once
// Where the program's installation files lie (the dictionary, the database
// seeds, the export template, the user guide, pictures): beside the
// executable in the build tree or a copied folder, in ../share/tavlo when
// installed in the bin/ + share/ layout. Found from the executable, never a
// fixed path, so an installed or unpacked tree works wherever it lies.

#include <QString>

// The installation's data folder for an executable in executableFolder,
// ending with "/": the folder itself when it holds the dictionary, else
// ../share/tavlo beside it when that does, else the folder itself (so a
// missing file is reported where a build would have put it).
QString InstallationDataFolderOf(const QString& executableFolder);

// The running program's installation data folder, ending with "/".
QString ApplicationDirectory();
