#include "StandInControl.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace StandInControl {

QByteArray send(const QUrl& url, const QByteArray& method, const QByteArray& body)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Whichever comes first, the finished signal or this timer, ends the loop. After a timeout the
    // answer is whatever has arrived by then, possibly nothing.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    delete reply;
    return answer;
}

QList<QPair<QByteArray, QByteArray>> headers(const QJsonArray& pairs)
{
    QList<QPair<QByteArray, QByteArray>> list;
    for (const QJsonValue& header : pairs) {
        const QJsonArray pair = header.toArray();
        list.append({ pair.at(0).toString().toUtf8(), pair.at(1).toString().toUtf8() });
    }
    return list;
}

void trustEnvironmentCertificates()
{
    QFile file(qEnvironmentVariable("SSL_CERT_FILE"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The test authority is added to the configuration's existing ones, not put in their place.
    configuration.addCaCertificates(QSslCertificate::fromData(file.readAll(), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace StandInControl
