/*
 * Starts a server script as a child process, learns its addresses from one line of JSON and then
 * talks to it over its own HTTP address. Adding routes, reading the request log and clearing it
 * are ordinary requests to resources below /_server. The log comes back as JSON and is converted
 * into RecordedRequest values, whose header lookups ignore letter case.
 */
#include "TestHttpServer.h"

#include "StandInControl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

// Tells a header sent with an empty value from one not sent, which header() cannot do as it
// returns empty bytes for both.
bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TestHttpServer::TestHttpServer(const QStringList& extraArguments)
    : TestHttpServer(QStringLiteral(TF_TEST_HTTP_SERVER), extraArguments)
{ }

TestHttpServer::TestHttpServer(const QString& script, const QStringList& extraArguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TF_PYTHON3), QStringList { script } + extraArguments);
    if (!m_process.waitForStarted(10000))
        return;
    // Waits for a complete line, since the output may come in pieces; ends early when the process
    // exits or stays silent for 30 s.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) { }
    const QJsonObject ready = QJsonDocument::fromJson(m_process.readLine()).object();
    // When no JSON line came, the value is missing and the URL is empty, hence invalid, which is
    // what isRunning() tests.
    m_http = QUrl(ready.value(QStringLiteral("http")).toString());
    m_https = QUrl(ready.value(QStringLiteral("https")).toString());
    m_certificate = ready.value(QStringLiteral("certificate")).toString();
}

TestHttpServer::~TestHttpServer()
{
    // The server stops when its standard input closes.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QUrl TestHttpServer::httpUrl(const QString& pathAndQuery) const
{
    return QUrl(m_http.toString() + pathAndQuery);
}

QUrl TestHttpServer::httpsUrl(const QString& pathAndQuery) const
{
    return QUrl(m_https.toString() + pathAndQuery);
}

QByteArray TestHttpServer::control(const QByteArray& method, const QByteArray& body) const
{
    // POST adds a route; the other methods used here, GET and DELETE, read and clear the request
    // log.
    const QByteArray resource = method == "POST" ? "/_server/routes" : "/_server/requests";
    return StandInControl::send(httpUrl(QString::fromLatin1(resource)), method, body);
}

QList<RecordedRequest> TestHttpServer::requests() const
{
    QList<RecordedRequest> list;
    const QJsonArray records = QJsonDocument::fromJson(control("GET")).array();
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        RecordedRequest request;
        request.scheme = record.value(QStringLiteral("scheme")).toString();
        request.method = record.value(QStringLiteral("method")).toString();
        request.target = record.value(QStringLiteral("target")).toString();
        request.path = record.value(QStringLiteral("path")).toString();
        request.query = record.value(QStringLiteral("query")).toString();
        request.headers = StandInControl::headers(record.value(QStringLiteral("headers")).toArray());
        // The body travels as base64 because a JSON string cannot hold arbitrary bytes.
        request.body = QByteArray::fromBase64(record.value(QStringLiteral("body")).toString().toLatin1());
        request.bodySize = qint64(record.value(QStringLiteral("bodySize")).toDouble());
        request.bodySha256 = record.value(QStringLiteral("bodySha256")).toString();
        request.receivedMs = record.value(QStringLiteral("receivedMs")).toDouble();
        list.append(request);
    }
    return list;
}

void TestHttpServer::clearRequests() const
{
    control("DELETE");
}

void TestHttpServer::addRoute(const QVariantMap& route) const
{
    control("POST", QJsonDocument(QJsonObject::fromVariantMap(route)).toJson(QJsonDocument::Compact));
}

void TestHttpServer::serveFiles(const QString& folder) const
{
    // Posted directly, as control() would send a POST to the routes resource.
    const QByteArray body
        = QJsonDocument(QJsonObject { { QStringLiteral("root"), folder } }).toJson(QJsonDocument::Compact);
    StandInControl::send(httpUrl(QStringLiteral("/_server/files")), "POST", body);
}

// Computes any slice of the pattern without building what precedes it: offset 250 and size 3 give
// the bytes 250, 0, 1.
QByteArray TestHttpServer::patternBytes(qint64 offset, qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[int(i)] = char((offset + i) % 251);
    return bytes;
}
