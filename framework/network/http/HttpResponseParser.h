#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Reads an HTTP/1.1 response as its bytes arrive: the status line, the
// headers, then a body delimited by Content-Length, by chunked transfer
// coding or by the end of the connection. Interim (1xx) responses are
// skipped. Lines are bounded, so a peer cannot make it hold unbounded text.
class HttpResponseParser
{
public:
    using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

    enum class State { StatusLine, Headers, Body, Complete, Invalid };

    // Longest status, header, chunk-size or trailer line accepted.
    static constexpr int kMaxLineLength = 64 * 1024;

    // Parses the bytes; those of the body are appended to body.
    void feed(const QByteArray& bytes, QByteArray* body);
    // The connection ended: a body read up to the end is complete now; a
    // response cut short anywhere else is invalid.
    void finishStream();

    State state() const { return m_state; }
    bool hasHead() const { return m_state == State::Body || m_state == State::Complete; }
    bool isComplete() const { return m_state == State::Complete; }
    bool isInvalid() const { return m_state == State::Invalid; }

    int status() const { return m_status; }
    QByteArray reasonPhrase() const { return m_reason; }
    const RawHeaders& headers() const { return m_headers; }
    // The first header of that name (letter case ignored), empty if none.
    QByteArray header(const QByteArray& name) const;
    // The announced body length, -1 when not announced.
    qint64 contentLength() const { return m_contentLength; }

private:
    enum class Framing { Length, Chunked, UntilClose };
    enum class ChunkStep { Size, Data, DataEnd, Trailers };

    bool takeLine(const QByteArray& bytes, int& pos, QByteArray* line);
    void parseStatusLine(const QByteArray& line);
    void parseHeaderLine(const QByteArray& line);
    void beginBody();
    void readBody(const QByteArray& bytes, int& pos, QByteArray* body);
    void readChunked(const QByteArray& bytes, int& pos, QByteArray* body);

    State m_state = State::StatusLine;
    QByteArray m_line;
    int m_status = 0;
    QByteArray m_reason;
    RawHeaders m_headers;
    qint64 m_contentLength = -1;
    Framing m_framing = Framing::UntilClose;
    ChunkStep m_chunkStep = ChunkStep::Size;
    qint64 m_remaining = 0;
};
