#include "HttpReplyReader.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

HttpReplyReader::HttpReplyReader(QObject* parent)
    : QObject(parent)
{ }

void HttpReplyReader::reset()
{
    m_sink.clear();
    m_status = 0;
    m_statusText.clear();
    m_headers.clear();
    m_wroteFile = false;
    m_received = 0;
    m_expected = 0;
}

void HttpReplyReader::capture(int status, const QString& reason, const RawHeaders& headers)
{
    m_status = status;
    m_statusText = QStringLiteral("%1 %2").arg(m_status).arg(reason);
    m_headers.clear();
    for (const auto& pair : headers)
        m_headers.insert(QString::fromUtf8(pair.first), QString::fromUtf8(pair.second));
    emit headersChanged();
}

void HttpReplyReader::capture(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        capture(status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
            reply->rawHeaderPairs());
}

bool HttpReplyReader::openSink()
{
    if (m_sink.kind() != HttpResponseSink::Kind::Undecided)
        return true;
    // Only a successful reply becomes the file; an error page stays in
    // memory, where the caller can read it.
    if (m_filePath.isEmpty() || !isSuccess(m_status)) {
        m_sink.openMemory();
        return true;
    }
    QString error;
    if (!m_sink.openFile(m_filePath, &error)) {
        emit failed(-1, error);
        return false;
    }
    return true;
}

void HttpReplyReader::readFrom(QNetworkReply* reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    m_expected = length.isValid() ? length.toLongLong() : 0;
    if (reply->bytesAvailable() <= 0 || !openSink())
        return;
    // A body announced too large for memory fails before a byte is kept.
    if (!m_sink.fits(m_expected)) {
        reply->skip(reply->bytesAvailable());
        emit failed(-1, HttpResponseSink::tooLargeText(m_sink.limit()));
        return;
    }
    receive(reply->readAll());
}

void HttpReplyReader::receive(const QByteArray& chunk)
{
    if (chunk.isEmpty() || !openSink())
        return;
    if (!m_sink.fits(m_expected)) {
        emit failed(-1, HttpResponseSink::tooLargeText(m_sink.limit()));
        return;
    }
    QString error;
    if (!m_sink.write(chunk, &error)) {
        emit failed(-1, error);
        return;
    }
    m_received += chunk.size();
    if (m_sink.kind() == HttpResponseSink::Kind::File)
        emit fileBytesWritten(chunk.size());
    emit dataReceived();
    if (m_expected > 0)
        emit progressChanged(qMin(1.0, 0.5 + 0.5 * double(m_received) / double(m_expected)));
}

void HttpReplyReader::finish(int& code, QString& text, const QByteArray& method)
{
    m_wroteFile = m_sink.kind() == HttpResponseSink::Kind::File;
    // A successful reply with an empty body still makes the (empty) file.
    if (code == 0 && m_sink.kind() == HttpResponseSink::Kind::Undecided && !m_filePath.isEmpty() && isSuccess(m_status)
        && m_status != 204 && method != "HEAD") {
        QString error;
        if (!m_sink.openFile(m_filePath, &error)) {
            code = -1;
            text = error;
            emit failed(code, text);
        }
    }
    if (!m_sink.hasOpenFile())
        return;
    QString error;
    if (code != 0)
        m_sink.discardFile();
    else if (!m_sink.commit(&error)) {
        code = -1;
        text = error;
    }
}
