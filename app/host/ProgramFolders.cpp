/*
 * Resolves a fixed pair of relative paths against the program's folder and keeps those that are
 * directories. The order given is the order returned, so the folder beside the program comes
 * before the installed one.
 */
#include "ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {
QStringList existingFolders(const QString& programFolder, const QStringList& relativePaths)
{
    QStringList folders;
    for (const QString& relative : relativePaths) {
        // An empty path would resolve to the program's folder itself.
        if (relative.isEmpty())
            continue;
        // Cleaning makes two spellings of a folder compare equal in the duplicate test:
        // "/opt/app/bin" with "../qml" becomes "/opt/app/qml".
        const QString folder = QDir::cleanPath(QDir(programFolder).filePath(relative));
        if (QFileInfo(folder).isDir() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}
} // namespace

namespace ProgramFolders {

QStringList qmlImportFolders(const QString& programFolder)
{
    return existingFolders(
        programFolder, { QStringLiteral("qml"), QStringLiteral(TALLYFORM_QML_FROM_PROGRAM) });
}

QStringList pluginFolders(const QString& programFolder)
{
    return existingFolders(
        programFolder, { QStringLiteral("plugins"), QStringLiteral(TALLYFORM_PLUGINS_FROM_PROGRAM) });
}

} // namespace ProgramFolders
