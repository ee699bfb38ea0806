#pragma once

#include <QDateTime>
#include <QString>

// One extracted file, written where no one sees it and put in place whole:
// a kill in the middle leaves the old file or the new one, never a cut one.
// Where the file system allows it the file is written without a name
// (O_TMPFILE), so a kill leaves no temporary file behind either; elsewhere
// it is written under a temporary name beside the target and renamed.
//
// Nothing is flushed to disk here. An archive of thousands of small entries
// paid one fdatasync per entry that way; an extraction instead makes all it
// wrote durable once, at its end, with syncFileSystem.
class ZipOutputFile
{
public:
    explicit ZipOutputFile(const QString& path);
    ~ZipOutputFile(); // an unfinished file is dropped
    ZipOutputFile(const ZipOutputFile&) = delete;
    ZipOutputFile& operator=(const ZipOutputFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    // Gives the file the time as access and modification time (when valid),
    // then puts it in place of the target, replacing what was there.
    bool commit(const QDateTime& time);

    // Makes everything written so far to the file system that holds folder
    // durable: the files and the folders that name them, in one call.
    static bool syncFileSystem(const QString& folder);

private:
    bool linkUnnamed();
    void drop();

    QString m_path;
    QString m_temporaryPath; // the named fallback's temporary file, while it exists
    int m_fd = -1;
};
