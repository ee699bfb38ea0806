#include "FileSystemWatcher.h"

#include "base/VelkitLogging.h"
#include "files/FileUtility.h"

#include <QFileInfo>

FileSystemWatcher::FileSystemWatcher(QObject* parent)
    : VelkitObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileSystemWatcher::fileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileSystemWatcher::folderChanged);
}

FileSystemWatcher::~FileSystemWatcher()
{
    disconnect(&m_watcher, nullptr, this, nullptr);
}

QStringList FileSystemWatcher::paths() const
{
    QStringList all = m_watcher.files() + m_watcher.directories();
    all.sort(Qt::CaseSensitive);
    return all;
}

void FileSystemWatcher::setPaths(const QStringList& paths)
{
    const QStringList current = this->paths();
    if (!current.isEmpty())
        m_watcher.removePaths(current);
    for (const QString& path : paths)
        m_watcher.addPath(FileUtility::resolvedPath(path, true));
    emit filesChanged();
    emit foldersChanged();
    emit pathsChanged();
}

void FileSystemWatcher::clear()
{
    const QStringList files = m_watcher.files();
    if (!files.isEmpty())
        m_watcher.removePaths(files);
    const QStringList folders = m_watcher.directories();
    if (!folders.isEmpty())
        m_watcher.removePaths(folders);
    if (!files.isEmpty())
        emit filesChanged();
    if (!folders.isEmpty())
        emit foldersChanged();
    if (!files.isEmpty() || !folders.isEmpty())
        emit pathsChanged();
}

bool FileSystemWatcher::addPath(const QString& path)
{
    const QString resolved = FileUtility::resolvedPath(path, true);
    if (!m_watcher.addPath(resolved)) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Path not added" << resolved;
        return false;
    }
    listChanged(resolved);
    return true;
}

bool FileSystemWatcher::addPath(const QUrl& pathUrl)
{
    return addPath(FileUtility::resolvedUrlPath(pathUrl, true));
}

bool FileSystemWatcher::removePath(const QString& path)
{
    const QString resolved = FileUtility::resolvedPath(path, true);
    if (!m_watcher.removePath(resolved)) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Path not removed" << resolved;
        return false;
    }
    listChanged(resolved);
    return true;
}

bool FileSystemWatcher::removePath(const QUrl& pathUrl)
{
    return removePath(FileUtility::resolvedUrlPath(pathUrl, true));
}

// A removed path that no longer exists counts as a file.
void FileSystemWatcher::listChanged(const QString& path)
{
    if (QFileInfo(path).isDir())
        emit foldersChanged();
    else
        emit filesChanged();
    emit pathsChanged();
}
