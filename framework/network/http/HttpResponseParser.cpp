#include "HttpResponseParser.h"

QByteArray HttpResponseParser::header(const QByteArray& name) const
{
    for (const auto& pair : m_headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

void HttpResponseParser::feed(const QByteArray& bytes, QByteArray* body)
{
    int pos = 0;
    while (pos < bytes.size() && m_state != State::Complete && m_state != State::Invalid) {
        if (m_state == State::Body) {
            readBody(bytes, pos, body);
            continue;
        }
        QByteArray line;
        if (!takeLine(bytes, pos, &line))
            return;
        if (m_state == State::StatusLine)
            parseStatusLine(line);
        else if (!line.isEmpty())
            parseHeaderLine(line);
        else if (m_status >= 100 && m_status < 200)
            m_state = State::StatusLine; // an interim response: the real one follows
        else
            beginBody();
    }
}

void HttpResponseParser::finishStream()
{
    if (m_state == State::Body && m_framing == Framing::UntilClose)
        m_state = State::Complete;
    else if (m_state != State::Complete)
        m_state = State::Invalid;
}

bool HttpResponseParser::takeLine(const QByteArray& bytes, int& pos, QByteArray* line)
{
    const int end = bytes.indexOf('\n', pos);
    const int stop = end < 0 ? bytes.size() : end;
    m_line.append(bytes.constData() + pos, stop - pos);
    pos = end < 0 ? bytes.size() : end + 1;
    if (m_line.size() > kMaxLineLength) {
        m_state = State::Invalid;
        return false;
    }
    if (end < 0)
        return false;
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    *line = m_line;
    m_line.clear();
    return true;
}

void HttpResponseParser::parseStatusLine(const QByteArray& line)
{
    // "HTTP/1.1 200 OK"; the reason phrase may be empty.
    const QList<QByteArray> parts = line.split(' ');
    bool ok = false;
    const int status = parts.size() >= 2 ? parts.at(1).toInt(&ok) : 0;
    if (!line.startsWith("HTTP/1.") || !ok || status < 100 || status > 999) {
        m_state = State::Invalid;
        return;
    }
    m_status = status;
    const int reasonStart = line.indexOf(' ', line.indexOf(' ') + 1);
    m_reason = reasonStart < 0 ? QByteArray() : line.mid(reasonStart + 1);
    m_headers.clear();
    m_state = State::Headers;
}

void HttpResponseParser::parseHeaderLine(const QByteArray& line)
{
    const int colon = line.indexOf(':');
    if (colon <= 0) {
        m_state = State::Invalid;
        return;
    }
    m_headers.append({ line.left(colon).trimmed(), line.mid(colon + 1).trimmed() });
}

void HttpResponseParser::beginBody()
{
    m_state = State::Body;
    const QByteArray coding = header("Transfer-Encoding").toLower();
    const QByteArray length = header("Content-Length");
    if (m_status == 204 || m_status == 304) {
        m_state = State::Complete;
    } else if (coding.contains("chunked")) {
        m_framing = Framing::Chunked;
        m_chunkStep = ChunkStep::Size;
    } else if (!length.isEmpty()) {
        bool ok = false;
        m_contentLength = length.toLongLong(&ok);
        if (!ok || m_contentLength < 0) {
            m_state = State::Invalid;
            return;
        }
        m_framing = Framing::Length;
        m_remaining = m_contentLength;
        if (m_remaining == 0)
            m_state = State::Complete;
    } else {
        m_framing = Framing::UntilClose;
    }
}

void HttpResponseParser::readBody(const QByteArray& bytes, int& pos, QByteArray* body)
{
    if (m_framing == Framing::Chunked) {
        readChunked(bytes, pos, body);
        return;
    }
    qint64 count = bytes.size() - pos;
    if (m_framing == Framing::Length)
        count = qMin(count, m_remaining);
    body->append(bytes.constData() + pos, int(count));
    pos += int(count);
    if (m_framing == Framing::Length) {
        m_remaining -= count;
        if (m_remaining == 0)
            m_state = State::Complete;
    }
}

void HttpResponseParser::readChunked(const QByteArray& bytes, int& pos, QByteArray* body)
{
    if (m_chunkStep == ChunkStep::Data) {
        const qint64 count = qMin<qint64>(bytes.size() - pos, m_remaining);
        body->append(bytes.constData() + pos, int(count));
        pos += int(count);
        m_remaining -= count;
        if (m_remaining == 0)
            m_chunkStep = ChunkStep::DataEnd;
        return;
    }
    QByteArray line;
    if (!takeLine(bytes, pos, &line))
        return;
    switch (m_chunkStep) {
    case ChunkStep::Size: {
        // Extensions after ";" carry nothing for us.
        bool ok = false;
        m_remaining = line.split(';').value(0).trimmed().toLongLong(&ok, 16);
        if (!ok || m_remaining < 0)
            m_state = State::Invalid;
        else
            m_chunkStep = m_remaining == 0 ? ChunkStep::Trailers : ChunkStep::Data;
        break;
    }
    case ChunkStep::DataEnd:
        if (!line.isEmpty())
            m_state = State::Invalid;
        else
            m_chunkStep = ChunkStep::Size;
        break;
    case ChunkStep::Trailers:
        if (line.isEmpty())
            m_state = State::Complete;
        break;
    case ChunkStep::Data:
        break;
    }
}
