#include "HttpRedirectPolicy.h"

#include "HttpHeaderRules.h"

#include <QNetworkReply>

bool HttpRedirectPolicy::isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpRedirectPolicy::Step HttpRedirectPolicy::next(
    int status, const QUrl& from, const QUrl& location, const QByteArray& method, int redirects)
{
    Step step;
    if (!isRedirect(status) || location.isEmpty())
        return step;

    step.target = from.resolved(location);
    const QString scheme = step.target.scheme().toLower();
    if (redirects >= kMaxRedirects) {
        step.errorCode = QNetworkReply::TooManyRedirectsError;
        step.errorText = QStringLiteral("Too many redirects");
        return step;
    }
    // Never to another kind of address (a local file, say), and never from
    // HTTPS down to plain HTTP.
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || (from.scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https"))) {
        step.errorCode = QNetworkReply::InsecureRedirectError;
        step.errorText = QStringLiteral("Insecure redirect to %1").arg(step.target.toString(QUrl::RemoveUserInfo));
        return step;
    }
    // 303 turns every method but HEAD into GET, and 301 and 302 turn POST
    // into GET, as browsers do; 307 and 308 repeat the method and the body.
    step.toGet = (status == 303 && method != "HEAD") || ((status == 301 || status == 302) && method == "POST");
    step.follow = true;
    return step;
}

namespace {

int effectivePort(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

} // namespace

bool HttpRedirectPolicy::sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

void HttpRedirectPolicy::adaptHeaders(QVariantMap& headers, const Step& step, const QUrl& origin)
{
    if (step.toGet) {
        HttpHeaderRules::remove(headers, QStringLiteral("Content-Type"));
        HttpHeaderRules::remove(headers, QStringLiteral("Content-Length"));
    }
    // Credentials set as headers stay with the origin they were meant for:
    // another port on the same host may be another service, and plain HTTP
    // would show them to the network.
    if (!sameOrigin(step.target, origin)) {
        HttpHeaderRules::remove(headers, QStringLiteral("Authorization"));
        HttpHeaderRules::remove(headers, QStringLiteral("Cookie"));
    }
}
