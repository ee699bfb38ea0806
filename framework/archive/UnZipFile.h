#pragma once

#include <QObject>
#include <QStringList>

class ZipEntryRecord;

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
    bool extractAll(const QString& folder);
    bool extractCurrentFile(const QString& outputFilePath);

    qint64 maximumEntrySize() const { return m_maximumEntrySize; }
    void setMaximumEntrySize(qint64 bytes) { m_maximumEntrySize = bytes; }

private:
    int gotoFirstFile();
    int gotoNextFile();
    ZipEntryRecord currentRecord() const;

    void* m_handle = nullptr;
    bool m_emptyArchive = false; // open, without a minizip handle
    qint64 m_maximumEntrySize;
};
