#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// A transfer's request as the network access manager sends it: redirects are
// left to the transfer, the headers go as given, and the body, bytes or a
// multipart device, goes by the manager's own call for the method. The reply
// reads ahead a bounded number of bytes.
class HttpManagerRequest
{
public:
    using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

    // Bytes of a reply held between the network thread and this one.
    static constexpr qint64 kReadBufferSize = 1024 * 1024;

    // The reply of the request; formBody, when given, is sent in place of
    // body and must outlive the reply.
    static QNetworkReply* send(QNetworkAccessManager& manager, const QByteArray& method, const QUrl& url,
        const RawHeaders& headers, const QByteArray& body, QIODevice* formBody);
};
