#pragma once

#include <QObject>
#include <QStringList>

class ZipEntryRecord;
class ZipExtractionBudget;

// Extracts a whole archive for the portal package download. Not a QML type.
// Entry names are checked like ZipReader's: nothing lands outside the folder.
class UnZipFile : public QObject
{
    Q_OBJECT

public:
    explicit UnZipFile(QObject* parent = nullptr);
    ~UnZipFile() override;

    bool open(const QString& path);
    void close();
    // All entry names, folder entries included, in archive order.
    QStringList fileNames();
    // True only when every entry was extracted; failures are logged by name.
    // An archive that writes more than its budget allows stops the
    // extraction, and the files it wrote are removed again.
    bool extractAll(const QString& folder);

    qint64 maximumEntrySize() const { return m_maximumEntrySize; }
    void setMaximumEntrySize(qint64 bytes) { m_maximumEntrySize = bytes; }
    qint64 maximumTotalSize() const { return m_maximumTotalSize; }
    void setMaximumTotalSize(qint64 bytes) { m_maximumTotalSize = bytes; }

private:
    bool extractCurrentFile(const QString& outputFilePath, ZipExtractionBudget* budget);
    int gotoFirstFile();
    int gotoNextFile();
    ZipEntryRecord currentRecord() const;

    void* m_handle = nullptr;
    bool m_emptyArchive = false; // open, without a minizip handle
    qint64 m_maximumEntrySize;
    qint64 m_maximumTotalSize;
    qint64 m_archiveSize = 0;
};
