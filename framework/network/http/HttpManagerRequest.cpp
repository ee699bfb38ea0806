#include "HttpManagerRequest.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QNetworkReply* HttpManagerRequest::send(QNetworkAccessManager& manager, const QByteArray& method, const QUrl& url,
    const RawHeaders& headers, const QByteArray& body, QIODevice* formBody)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& header : headers)
        request.setRawHeader(header.first, header.second);
    if (formBody)
        request.setHeader(QNetworkRequest::ContentLengthHeader, formBody->size());

    QNetworkReply* reply = nullptr;
    if (method == "GET")
        reply = manager.get(request);
    else if (method == "HEAD")
        reply = manager.head(request);
    else if (formBody && method == "POST")
        reply = manager.post(request, formBody);
    else if (formBody && method == "PUT")
        reply = manager.put(request, formBody);
    else if (formBody)
        reply = manager.sendCustomRequest(request, method, formBody);
    else if (method == "POST")
        reply = manager.post(request, body);
    else if (method == "PUT")
        reply = manager.put(request, body);
    else if (method == "DELETE" && body.isEmpty())
        reply = manager.deleteResource(request);
    else
        reply = manager.sendCustomRequest(request, method, body);

    // Without a bound the network thread reads as fast as the socket gives and
    // queues every byte for this thread, so a large download would gather in
    // memory; the bound makes it wait until the bytes were written.
    reply->setReadBufferSize(kReadBufferSize);
    return reply;
}
