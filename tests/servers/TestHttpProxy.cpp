/*
 * Runs the proxy script as a child process and steers it over HTTP. The script's first output line
 * is JSON that tells where it listens; the port taken from it serves both the proxied traffic and
 * the control requests. Recorded requests come back as JSON and are turned into RecordedRequest
 * values.
 */
#include "TestHttpProxy.h"

#include "StandInControl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

TestHttpProxy::TestHttpProxy()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TF_PYTHON3), QStringList { QStringLiteral(TF_TEST_HTTP_PROXY) });
    if (!m_process.waitForStarted(10000))
        return;
    // Output may come in pieces, so this goes on until a whole line is there. It gives up when 30
    // s pass without output or the process ends.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) { }
    const QJsonObject ready = QJsonDocument::fromJson(m_process.readLine()).object();
    // Takes what follows the last colon, so an address ending in ":8080" gives 8080. Without a
    // usable number the port stays 0 and isRunning() is false.
    m_port = quint16(ready.value(QStringLiteral("proxy")).toString().section(':', -1).toUInt());
}

TestHttpProxy::~TestHttpProxy()
{
    // The proxy stops when its standard input closes.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QNetworkProxy TestHttpProxy::proxy() const
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_port);
}

QByteArray TestHttpProxy::control(const QByteArray& method, const QByteArray& resource, const QByteArray& body) const
{
    return StandInControl::send(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QString::fromLatin1(resource))), method, body);
}

QList<RecordedRequest> TestHttpProxy::requests() const
{
    QList<RecordedRequest> list;
    const QJsonArray records = QJsonDocument::fromJson(control("GET", "/_proxy/requests")).array();
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        RecordedRequest request;
        request.method = record.value(QStringLiteral("method")).toString();
        request.target = record.value(QStringLiteral("target")).toString();
        request.headers = StandInControl::headers(record.value(QStringLiteral("headers")).toArray());
        list.append(request);
    }
    return list;
}

void TestHttpProxy::clearRequests() const
{
    control("DELETE", "/_proxy/requests");
}

void TestHttpProxy::setMode(const QVariantMap& mode) const
{
    control("PUT", "/_proxy/mode", QJsonDocument(QJsonObject::fromVariantMap(mode)).toJson(QJsonDocument::Compact));
}
