#include "HttpTransfer.h"

#include "HttpRedirectPolicy.h"
#include "HttpStreamingUpload.h"
#include "network/NetworkFormData.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>

// The transfer's side of a large multipart body on a connection of its own:
// when it is taken, and what its upload reports.

bool HttpTransfer::streamsBody(QNetworkProxy* proxy) const
{
    const QUrl& url = m_request.url;
    const QString scheme = url.scheme();
    if (!m_formData || m_formData->size() < kStreamingThreshold || m_request.method == "HEAD"
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // Challenges are answered by the manager, which also owns credentials
    // given in the address.
    if (!m_credentials.isEmpty() || !url.userInfo().isEmpty())
        return false;
    // The manager may turn the address into https by a host's policy.
    if (m_manager->isStrictTransportSecurityEnabled())
        return false;
    *proxy = m_manager->proxy();
    if (proxy->type() == QNetworkProxy::DefaultProxy) {
        const QNetworkProxyQuery query(url);
        const QList<QNetworkProxy> proxies = m_manager->proxyFactory() ? m_manager->proxyFactory()->queryProxy(query)
                                                                       : QNetworkProxyFactory::proxyForQuery(query);
        *proxy = proxies.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    }
    if (proxy->type() == QNetworkProxy::NoProxy)
        return true;
    if (m_proxyChallenged)
        return false;
    // A proxy that asks for credentials, and one of another kind, stays with
    // the manager, which answers its challenges (Basic, Digest, NTLM) and
    // speaks its protocol.
    return proxy->type() == QNetworkProxy::HttpProxy && proxy->user().isEmpty() && proxy->password().isEmpty();
}

void HttpTransfer::startStreamingUpload(const QNetworkProxy& proxy)
{
    m_upload = new HttpStreamingUpload(this);
    m_sink.clear();
    m_credentialsOffered = false;
    connect(m_upload, &HttpStreamingUpload::progressed, this, &HttpTransfer::noteProgress);
    connect(m_upload, &HttpStreamingUpload::sslErrors, this, &HttpTransfer::onUploadSslErrors);
    connect(m_upload, &HttpStreamingUpload::headersReceived, this, &HttpTransfer::onUploadHeaders);
    connect(m_upload, &HttpStreamingUpload::bodyReceived, this, &HttpTransfer::onUploadBody);
    connect(m_upload, &HttpStreamingUpload::finished, this, &HttpTransfer::onUploadFinished);
    noteProgress();
    m_upload->start(m_request.method, m_request.url, requestHeaders(), m_formData, m_formData->size(),
        m_manager->cookieJar(), proxy);
}

void HttpTransfer::onUploadHeaders()
{
    const HttpResponseParser& response = m_upload->response();
    noteProgress();
    m_status = response.status();
    const qint64 length = response.contentLength();
    m_expected = length > 0 ? length : 0;
    // The body of a redirect that is followed is of no interest, nor one
    // whose transfer is being cancelled.
    if (m_aborted || m_failureCode != 0
        || (m_followRedirects && HttpRedirectPolicy::isRedirect(m_status) && !response.header("Location").isEmpty()))
        return;
    m_receiving = true;
    captureStatus(m_status, QString::fromUtf8(response.reasonPhrase()), response.headers());
    emit receivingStarted();
}

void HttpTransfer::onUploadBody(const QByteArray& bytes)
{
    if (m_receiving && !m_aborted && m_failureCode == 0)
        receive(bytes);
}

// A proxy that asks for credentials to open a tunnel gets the transfer again
// through the manager, which answers challenges in ways a connection of our
// own does not (Digest, NTLM, Negotiate, the system's own sign-in). No byte
// of the body has gone out yet. (A plain http request that the proxy
// challenges has sent its body already: its 407 stands.)
bool HttpTransfer::resendThroughManager()
{
    releaseFormData();
    NetworkFormData* body = renewFormData();
    if (!body)
        return false;
    dropUpload();
    adoptFormData(body);
    m_proxyChallenged = true;
    issueTransfer();
    return true;
}

void HttpTransfer::onUploadFinished(int code, QString text)
{
    if (!m_upload)
        return;
    m_idleTimer.stop();
    const HttpResponseParser& response = m_upload->response();
    if (!m_aborted && m_failureCode == 0 && code == QNetworkReply::ProxyAuthenticationRequiredError
        && resendThroughManager())
        return;
    if (!m_aborted && m_failureCode == 0 && code == 0
        && followRedirect(
            response.status(), m_upload->url(), QUrl::fromEncoded(response.header("Location"), QUrl::StrictMode)))
        return;

    if (code == 0) {
        m_status = response.status();
        code = HttpStreamingUpload::errorCodeForStatus(m_status);
        text = HttpStreamingUpload::errorTextForStatus(m_status, m_upload->url(), response.reasonPhrase());
        if (!m_receiving && response.hasHead())
            captureStatus(m_status, QString::fromUtf8(response.reasonPhrase()), response.headers());
    }
    emit progressChanged(1.0);
    complete(code, text);
}
