#pragma once

#include "base/VelkitObject.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QUrl>

// Watches files and folders named by paths (with "~" and "$NAME" path
// variables) or URLs, and tells QML when one of them or the set changes.
class FileSystemWatcher : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QStringList files READ files NOTIFY filesChanged)
    Q_PROPERTY(QStringList folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(QStringList paths READ paths WRITE setPaths NOTIFY pathsChanged)

public:
    explicit FileSystemWatcher(QObject* parent = nullptr);
    ~FileSystemWatcher() override;

    QStringList files() const { return m_watcher.files(); }
    QStringList folders() const { return m_watcher.directories(); }
    // Files and folders together, sorted case-sensitively.
    QStringList paths() const;
    // Replaces the whole set; always signals all three lists.
    void setPaths(const QStringList& paths);

    Q_INVOKABLE void clear();
    Q_INVOKABLE bool addPath(const QString& path);
    Q_INVOKABLE bool addPath(const QUrl& pathUrl);
    Q_INVOKABLE bool removePath(const QString& path);
    Q_INVOKABLE bool removePath(const QUrl& pathUrl);

signals:
    void filesChanged();
    void foldersChanged();
    void pathsChanged();
    void folderChanged(const QString& path);
    void fileChanged(const QString& path);

private:
    void listChanged(const QString& path);

    QFileSystemWatcher m_watcher;
};
