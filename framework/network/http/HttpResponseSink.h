#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

// Where the bytes of a reply go: kept in memory, or written to a file beside
// the target that replaces it only when the transfer succeeds, so a failed
// or cancelled download leaves the old file alone.
class HttpResponseSink
{
public:
    enum class Kind { Undecided, Memory, File };

    HttpResponseSink();
    ~HttpResponseSink();

    Kind kind() const { return m_kind; }
    bool hasOpenFile() const { return m_file != nullptr; }
    const QByteArray& buffer() const { return m_buffer; }
    QString filePath() const { return m_filePath; }

    // Forgets the bytes of the previous reply; an open file is dropped.
    void clear();
    // Bytes go to memory from now on.
    void openMemory();
    // Bytes go to the file at path from now on; false with the error text
    // when it cannot be opened.
    bool openFile(const QString& path, QString* error);
    bool write(const QByteArray& chunk, QString* error);
    // Puts the written file in place; false with the error text on failure.
    bool commit(QString* error);
    // Drops an open file, leaving the target as it was.
    void discardFile();

private:
    Kind m_kind = Kind::Undecided;
    QByteArray m_buffer;
    QString m_filePath;
    std::unique_ptr<QSaveFile> m_file;
};
