#pragma once

// The application's browser for OAuth sign-ins against the portal stand-in:
// signs user1 in on the authorize page and answers the code of the approval
// page, as a script's handler of oAuthCodeRequired would get it from a
// web view, or as an application that answers once its page is back.

#include "network/IdentityManager.h"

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
        QNetworkReply* page = signIn(authorizationUrl);
        QEventLoop loop;
        connect(page, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QString code = codeOf(page);
        page->deleteLater();
        ++asked;
        return code;
    }

    // A handler of oAuthCodeRequired that returns at once and hands the
    // code to the identity manager when the approval page comes.
    void answerLater(const QString& authorizationUrl)
    {
        QNetworkReply* page = signIn(QUrl(authorizationUrl));
        connect(page, &QNetworkReply::finished, this, [page, authorizationUrl] {
            VexaRuntimeQt::IdentityManager::setOAuthCodeForUrl(QUrl(authorizationUrl), codeOf(page));
            page->deleteLater();
        });
    }

    int asked = 0;

private:
    QNetworkReply* signIn(const QUrl& authorizationUrl)
    {
        QNetworkRequest request(authorizationUrl);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        return m_network.post(request, QByteArray("username=user1&password=pw+one&signin=1"));
    }

    static QString codeOf(QNetworkReply* page)
    {
        const QUrl approval(QString::fromUtf8(page->rawHeader("Location")));
        return QUrlQuery(approval).queryItemValue(QStringLiteral("code"));
    }

    QNetworkAccessManager m_network;
};
