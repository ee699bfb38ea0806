#pragma once

#include "base/VelkitObject.h"

#include <QStringList>
#include <QVariantMap>

class ZipFileInfo;
class ZipEntryRecord;
class ZipEntryExtractor;
class ZipExtractionBudget;

// Lists a zip archive's entries, reads single entries and extracts one entry
// or the whole archive into a folder. The archive opens on first use and
// stays open until close(), refresh(), a new path or destruction.
class ZipReader : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(bool caseSensitive READ caseSensitive WRITE setCaseSensitive NOTIFY caseSensitiveChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY pathChanged)
    Q_PROPERTY(QStringList fileNames READ fileNames NOTIFY fileNamesChanged)
    Q_PROPERTY(QStringList folderNames READ folderNames NOTIFY folderNamesChanged)

public:
    // minizip's result codes.
    enum Result {
        EndOfListOfFile = -100,
        ErrNo = -1,
        EndOfFile = 0,
        ParameterError = -102,
        BadZipFile = -103,
        InternalError = -104,
        CrcError = -105,
    };
    Q_ENUM(Result)

    explicit ZipReader(QObject* parent = nullptr);
    ~ZipReader() override;

    QString path() const { return m_path; }
    void setPath(const QString& path);
    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool caseSensitive);
    bool isOpen() const { return m_handle != nullptr || m_emptyArchive; }
    QStringList fileNames();
    QStringList folderNames();

    // Entries larger than this (declared or actually read) are refused.
    qint64 maximumEntrySize() const { return m_maximumEntrySize; }
    void setMaximumEntrySize(qint64 bytes) { m_maximumEntrySize = bytes; }
    // What one extractAll may write in all; see ZipExtractionBudget.
    qint64 maximumTotalSize() const { return m_maximumTotalSize; }
    void setMaximumTotalSize(qint64 bytes) { m_maximumTotalSize = bytes; }

    Q_INVOKABLE void close();
    Q_INVOKABLE bool exists(const QString& fileName);
    Q_INVOKABLE ZipFileInfo* fileInfo(const QString& fileName);
    Q_INVOKABLE bool extractFile(const QString& fileName, const QString& outputFilePath);
    // Extracts every entry (or those below basePath) into outputPath. False
    // when the archive is not open or any entry was not extracted; each such
    // entry is signalled with error() and named in the log. Of entries with
    // one name (after "." and ".." steps are resolved) the last wins. An
    // archive that writes more than its budget allows stops the extraction,
    // and the files it wrote are removed again.
    Q_INVOKABLE bool extractAll(const QString& outputPath, const QString& basePath = QString());
    Q_INVOKABLE void refresh();
    Q_INVOKABLE QString readTextFile(const QString& fileName);
    Q_INVOKABLE QVariantMap readJsonFile(const QString& fileName);

signals:
    void pathChanged();
    void caseSensitiveChanged();
    void fileNamesChanged();
    void folderNamesChanged();
    void error(const QString& fileName, const QString& outputFileName, ZipReader::Result result);
    void progress(const QString& fileName, const QString& outputFileName, double percent);
    void completed();

private:
    bool zrOpen();
    int gotoFirstFile();
    int gotoNextFile();
    ZipEntryRecord currentRecord() const;
    bool locateFile(const QString& fileName);
    QByteArray readFile();
    bool extractCurrentFile(const QString& outputFilePath, ZipExtractionBudget* budget = nullptr);
    void reportFailure(const QString& fileName, const QString& outputFilePath, int result);
    Qt::CaseSensitivity nameComparison() const;

    QString m_path;
    void* m_handle = nullptr;
    bool m_emptyArchive = false; // open, without a minizip handle
    bool m_caseSensitive = false;
    qint64 m_maximumEntrySize;
    qint64 m_maximumTotalSize;
};
