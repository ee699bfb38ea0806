#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

// Read access to the entries of a zip archive through minizip: one archive,
// one current entry, reads and a seek inside that entry. Entry names are
// matched without regard to case.
class ZipPackage : public QObject
{
    Q_OBJECT

public:
    // Entries larger than this are never read into memory.
    static constexpr qint64 MaximumEntrySize = 64 * 1024 * 1024;

    explicit ZipPackage(bool debug = false, QObject* parent = nullptr);
    ~ZipPackage() override;

    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_archive != nullptr; }

    int closeCurrentFile();
    QString currentFileName();
    // Uncompressed size of the current entry, or -1.
    qint64 currentFileSize();
    bool locateFile(const QString& name);
    bool openFile(const QString& name);

    // The bytes actually read from the current entry: fewer than size at its end.
    QByteArray readCurrentFile(int size);
    // Bytes read into data, or -1.
    int readCurrentFile(void* data, int size);
    // The entry's bytes (whole for a negative size, at most size bytes otherwise).
    QByteArray readFile(const QString& name, int size = -1);
    bool seekCurrentFile(quint64 position);
    // Whether the current entry is stored without compression (seeking in it
    // is free; in a compressed one a seek backwards inflates from the start).
    bool isCurrentFileStored() const { return m_storedStart >= 0; }

private:
    void forgetStoredEntry();
    bool openStoredEntry();
    int readStoredEntry(void* data, int size);

    bool m_debug;
    int m_caseSensitivity;
    void* m_archive = nullptr; // minizip's unzFile
    // An open entry stored without compression is read straight from the
    // archive file, so seeking in it costs nothing (tile bundles).
    QFile m_archiveFile;
    qint64 m_storedStart = -1; // archive offset of the entry's data, or -1
    qint64 m_storedSize = 0;
    qint64 m_storedPosition = 0;
};
