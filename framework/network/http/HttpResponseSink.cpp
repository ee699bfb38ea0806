#include "HttpResponseSink.h"

#include <QSaveFile>

QString HttpResponseSink::tooLargeText(qint64 limit)
{
    return QStringLiteral("Response body exceeds %1 bytes").arg(limit);
}

HttpResponseSink::HttpResponseSink() = default;

HttpResponseSink::~HttpResponseSink() = default;

void HttpResponseSink::clear()
{
    m_kind = Kind::Undecided;
    m_buffer.clear();
    m_file.reset();
}

void HttpResponseSink::openMemory()
{
    m_kind = Kind::Memory;
}

bool HttpResponseSink::openFile(const QString& path, QString* error)
{
    m_filePath = path;
    m_fileWritten = 0;
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        *error = QStringLiteral("Cannot open %1").arg(path);
        return false;
    }
    m_kind = Kind::File;
    return true;
}

bool HttpResponseSink::write(const QByteArray& chunk, QString* error)
{
    if (m_kind != Kind::File) {
        if (!fits(qint64(m_buffer.size()) + chunk.size())) {
            *error = tooLargeText(m_memoryLimit);
            return false;
        }
        m_buffer.append(chunk);
        return true;
    }
    if (!fits(m_fileWritten + chunk.size())) {
        *error = tooLargeText(m_fileLimit);
        return false;
    }
    m_fileWritten += chunk.size();
    if (m_file->write(chunk) == chunk.size())
        return true;
    *error = QStringLiteral("Cannot write %1").arg(m_filePath);
    return false;
}

bool HttpResponseSink::commit(QString* error)
{
    if (!m_file)
        return true;
    const bool committed = m_file->commit();
    m_file.reset();
    if (!committed)
        *error = QStringLiteral("Cannot write %1").arg(m_filePath);
    return committed;
}

void HttpResponseSink::discardFile()
{
    m_file.reset();
}
