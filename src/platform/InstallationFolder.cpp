/*
 * Finds the data folder from the executable's folder by looking for the marker file: first beside
 * the executable, then at the relative path the build defines, and otherwise falls back to the
 * executable's folder.
 */
#include "InstallationFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Every start reads the dictionary, so a folder holding it holds the rest.
const char* const MarkerFile = "Tavlo.mld";

bool HoldsInstallationFiles(const QDir& folder) {
    return QFileInfo(folder.filePath(QLatin1String(MarkerFile))).isFile();
}
} // namespace

QString InstallationDataFolderOf(const QString& executableFolder) {
    const QDir beside(executableFolder);
    if (!HoldsInstallationFiles(beside)) {
        // cleanPath folds away the '..' steps, so the returned path is plain.
        const QDir shared(QDir::cleanPath(beside.absolutePath() + QStringLiteral("/" TAVLO_DATADIR_FROM_BINDIR)));
        if (HoldsInstallationFiles(shared))
            return shared.path() + QLatin1Char('/');
    }
    return beside.absolutePath() + QLatin1Char('/');
}

QString ApplicationDirectory() { return InstallationDataFolderOf(QCoreApplication::applicationDirPath()); }
