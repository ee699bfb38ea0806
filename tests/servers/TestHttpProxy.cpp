#include "TestHttpProxy.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

TestHttpProxy::TestHttpProxy()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TF_PYTHON3), QStringList { QStringLiteral(TF_TEST_HTTP_PROXY) });
    if (!m_process.waitForStarted(10000))
        return;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) { }
    const QJsonObject ready = QJsonDocument::fromJson(m_process.readLine()).object();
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
    QNetworkAccessManager manager;
    // Talks to the proxy itself, whatever proxy the test has set up.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QString::fromLatin1(resource))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    delete reply;
    return answer;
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
        for (const QJsonValue& header : record.value(QStringLiteral("headers")).toArray()) {
            const QJsonArray pair = header.toArray();
            request.headers.append({ pair.at(0).toString().toUtf8(), pair.at(1).toString().toUtf8() });
        }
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
