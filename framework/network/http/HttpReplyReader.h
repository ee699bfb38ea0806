#pragma once

#include "HttpResponseSink.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>

class QNetworkReply;

// The final reply of a transfer as it is read, from whichever connection
// carries it: its status line and headers, and its body, kept in memory or,
// for a successful reply, written to the response file (HttpResponseSink),
// within the sink's limits. It tells what it read by signals, and a body it
// cannot keep by failed; the transfer decides what follows.
class HttpReplyReader : public QObject
{
    Q_OBJECT

public:
    using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

    explicit HttpReplyReader(QObject* parent = nullptr);

    // A successful reply is written to this file (none: kept in memory).
    void setFilePath(const QString& path) { m_filePath = path; }
    void setMemoryLimit(qint64 bytes) { m_sink.setMemoryLimit(bytes); }
    qint64 memoryLimit() const { return m_sink.memoryLimit(); }
    void setFileLimit(qint64 bytes) { m_sink.setFileLimit(bytes); }
    qint64 fileLimit() const { return m_sink.fileLimit(); }

    int status() const { return m_status; }
    // The status of the reply in hand, which may be a redirect's.
    void setStatus(int status) { m_status = status; }
    QString statusText() const { return m_statusText; }
    QVariantMap headers() const { return m_headers; }
    const QByteArray& body() const { return m_sink.buffer(); }
    bool writesFile() const { return m_sink.hasOpenFile(); }
    bool wroteFile() const { return m_wroteFile; }

    // Forgets the last reply: status, headers and body.
    void reset();
    // Another connection carries the reply from now on: the bytes kept of an
    // earlier one are dropped.
    void clearBody() { m_sink.clear(); }

    // The status line and headers of the final reply; emits headersChanged.
    void capture(int status, const QString& reason, const RawHeaders& headers);
    // The same from a reply of the manager, when it has a status.
    void capture(QNetworkReply* reply);
    // Bytes the body announces (0: unknown), for progress and the limits.
    void expect(qint64 length) { m_expected = length; }

    // Takes the bytes a reply of the manager holds; a body announced too
    // large is skipped and fails before a byte is kept.
    void readFrom(QNetworkReply* reply);
    void receive(const QByteArray& chunk);
    // The transfer ends with code and text (0: by the whole reply): the file
    // is put in place, or dropped when the transfer failed, and a file that
    // cannot be made or put in place turns them into its error.
    void finish(int& code, QString& text, const QByteArray& method);

signals:
    void headersChanged();
    void dataReceived();
    void progressChanged(double progress);
    // Bytes of the body written to the file.
    void fileBytesWritten(qint64 bytes);
    void failed(int code, const QString& text);

private:
    bool openSink();

    QString m_filePath;
    HttpResponseSink m_sink;
    int m_status = 0;
    QString m_statusText;
    QVariantMap m_headers;
    bool m_wroteFile = false;
    qint64 m_received = 0;
    qint64 m_expected = 0;
};
