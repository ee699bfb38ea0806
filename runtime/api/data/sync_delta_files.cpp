/*
 * Makes timestamped delta paths, vets a path recorded earlier against the same naming scheme and
 * folder, and deletes a delta together with its side files.
 */
#include "data/sync_delta_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace VexaRuntimeQt {

QString new_sync_delta_path(const QString& geodatabase_folder, QLatin1String prefix)
{
    return QDir(geodatabase_folder)
        .filePath(prefix + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".geodatabase"));
}

QString accepted_sync_delta(const QString& path, const QString& geodatabase_folder, QLatin1String prefix)
{
    const QRegularExpression name(
        QStringLiteral("^") + QRegularExpression::escape(prefix) + QStringLiteral("[0-9]+\\.geodatabase$"));
    const QFileInfo delta(path);
    // Empty for a folder that does not exist, which rejects every path. It also has links
    // resolved, so the delta's own folder is compared with the real location.
    const QString folder = QFileInfo(geodatabase_folder).canonicalFilePath();
    if (path.isEmpty() || delta.isRelative() || folder.isEmpty() || delta.isSymLink()
        || !name.match(delta.fileName()).hasMatch() || QDir::cleanPath(delta.absolutePath()) != folder)
        return QString();
    return QDir(folder).filePath(delta.fileName());
}

void remove_sync_delta(const QString& path)
{
    if (path.isEmpty())
        return;
    // Removing an absent piece just returns false, so the remaining names are still tried.
    for (const char* left : { "", ".part", ".part.redirect", "-journal", "-wal", "-shm" })
        QFile::remove(path + QLatin1String(left));
}

} // namespace VexaRuntimeQt
