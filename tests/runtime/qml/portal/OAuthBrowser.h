#pragma once

// The application's browser for OAuth sign-ins against the portal stand-in:
// signs user1 in on the authorize page and answers the code of the approval
// page, as a script's handler of oAuthCodeRequired would get it from a
// web view.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QUrlQuery>

class OAuthBrowser : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QString codeFor(const QUrl& authorizationUrl)
    {
        QNetworkRequest request(authorizationUrl);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* page = m_network.post(request, QByteArray("username=user1&password=pw+one&signin=1"));
        QEventLoop loop;
        connect(page, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QUrl approval(QString::fromUtf8(page->rawHeader("Location")));
        page->deleteLater();
        ++asked;
        return QUrlQuery(approval).queryItemValue(QStringLiteral("code"));
    }

    int asked = 0;

private:
    QNetworkAccessManager m_network;
};
