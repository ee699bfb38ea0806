/*
 * Creates an extraction's output folder and then, entry by entry, the folders below it. make must
 * succeed before prepare, which checks targets against the canonical root that make resolved.
 */
#include "ZipOutputFolder.h"

#include "ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>

bool ZipOutputFolder::make(const QString& folder)
{
    m_path = QDir::cleanPath(folder);
    m_ready.clear();
    if (!QDir().mkpath(m_path))
        return false;
    // Resolved after mkpath, because canonicalFilePath is empty for a path that does not exist.
    m_canonicalRoot = QFileInfo(m_path).canonicalFilePath();
    return true;
}

ZipOutputFolder::Target ZipOutputFolder::prepare(const QString& cleanedName, bool isFolder)
{
    if (!ZipEntryPath::isSafeRelative(cleanedName))
        return Target::Outside;
    const QString target = targetPath(cleanedName);
    const QString folder = isFolder ? target : QFileInfo(target).path();
    if (m_ready.contains(folder)) {
        if (!isFolder && QFileInfo(target).isSymLink() && !ZipEntryPath::staysInside(m_canonicalRoot, target))
            return Target::Outside;
        return Target::Ready;
    }
    // Checked before mkpath, which would follow a link that leads out.
    if (!ZipEntryPath::staysInside(m_canonicalRoot, target))
        return Target::Outside;
    if (!QDir().mkpath(folder))
        return Target::NoFolder;
    m_ready.insert(folder);
    return Target::Ready;
}
