#pragma once

#include "base/VelkitObject.h"

#include <QString>

// Creates a zip archive or adds files to one, one file per addFile call. The
// archive is closed between calls. Entry names are stored in UTF-8 and read
// back by ZipReader with the same names and (two-second) times.
class ZipWriter : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)

public:
    explicit ZipWriter(QObject* parent = nullptr);
    ~ZipWriter() override;

    QString path() const { return m_path; }
    void setPath(const QString& path);

    // Adds one file as one entry, named archivedFilePath or, when that is
    // empty, after the file's own name. append false replaces the archive
    // with one that holds only the new entry. Nothing is written unless the
    // source can be read and the name stays inside the archive, so a failed
    // call leaves an existing archive as it was.
    Q_INVOKABLE bool addFile(const QString& filePath, const QString& archivedFilePath = QString(),
        const QString& comment = QString(), bool append = true);
    Q_INVOKABLE void close();

    // The name an entry gets: separators and "." and ".." steps resolved, a
    // trailing "/" dropped. Empty for a name that is absolute or climbs out
    // of the archive's top level.
    static QString entryName(const QString& filePath, const QString& archivedFilePath, bool cleanName = true);

signals:
    void pathChanged();

private:
    bool zwOpen(const QString& path, bool append);
    bool zwAddFile(const QString& filePath, const QString& archivedFilePath, const QString& comment, bool cleanName);
    void zwClose(const QString& comment);

    QString m_path;
    void* m_handle = nullptr;
};
