#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

// Where the bytes of a reply go: kept in memory, or written to a file beside
// the target that replaces it only when the transfer succeeds, so a failed
// or cancelled download leaves the old file alone. Bytes kept in memory are
// capped, so an endless or huge reply fails instead of exhausting memory; a
// file may be capped too (a thumbnail, say).
class HttpResponseSink
{
public:
    enum class Kind { Undecided, Memory, File };

    // Bytes kept in memory at most, unless set otherwise.
    static constexpr qint64 kDefaultMemoryLimit = 256 * 1024 * 1024;

    HttpResponseSink();
    ~HttpResponseSink();

    Kind kind() const { return m_kind; }
    qint64 memoryLimit() const { return m_memoryLimit; }
    void setMemoryLimit(qint64 limit) { m_memoryLimit = limit; }
    // Bytes written to a file at most; 0: no limit.
    qint64 fileLimit() const { return m_fileLimit; }
    void setFileLimit(qint64 limit) { m_fileLimit = qMax<qint64>(0, limit); }
    // The limit where the bytes go now (0: none).
    qint64 limit() const { return m_kind == Kind::File ? m_fileLimit : m_memoryLimit; }
    // Whether a body of that many bytes fits where the bytes go.
    bool fits(qint64 size) const
    {
        return m_kind == Kind::File ? m_fileLimit <= 0 || size <= m_fileLimit : size <= m_memoryLimit;
    }
    bool hasOpenFile() const { return m_file != nullptr; }
    const QByteArray& buffer() const { return m_buffer; }
    QString filePath() const { return m_filePath; }

    // The error text of a body past the limit.
    static QString tooLargeText(qint64 limit);

    // Forgets the bytes of the previous reply; an open file is dropped.
    void clear();
    // Bytes go to memory from now on.
    void openMemory();
    // Bytes go to the file at path from now on; false with the error text
    // when it cannot be opened.
    bool openFile(const QString& path, QString* error);
    // False with the error text when the file cannot be written or the bytes
    // kept in memory would pass the limit (the chunk is then not kept).
    bool write(const QByteArray& chunk, QString* error);
    // Puts the written file in place; false with the error text on failure.
    bool commit(QString* error);
    // Drops an open file, leaving the target as it was.
    void discardFile();

private:
    Kind m_kind = Kind::Undecided;
    qint64 m_memoryLimit = kDefaultMemoryLimit;
    qint64 m_fileLimit = 0;
    qint64 m_fileWritten = 0;
    QByteArray m_buffer;
    QString m_filePath;
    std::unique_ptr<QSaveFile> m_file;
};
