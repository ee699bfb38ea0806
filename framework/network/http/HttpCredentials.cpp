#include "HttpCredentials.h"

#include "base/VelkitLogging.h"

#include <QAuthenticator>
#include <QUrl>

bool HttpCredentials::mayOffer(
    const QUrl& replyUrl, const QString& originHost, bool alreadyOffered, const QAuthenticator& authenticator)
{
    if (alreadyOffered || !authenticator.user().isEmpty() || !authenticator.password().isEmpty()) {
        qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << "Clearing invalid authenticator";
        return false;
    }
    if (replyUrl.scheme().toLower() != QLatin1String("https")
        || replyUrl.host().compare(originHost, Qt::CaseInsensitive) != 0) {
        qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << "Credentials withheld from" << replyUrl.scheme()
                                       << replyUrl.host();
        return false;
    }
    return true;
}

void HttpCredentials::fill(QAuthenticator& authenticator) const
{
    if (!user.isEmpty())
        authenticator.setUser(user);
    if (!password.isEmpty())
        authenticator.setPassword(password);
    if (!realm.isEmpty())
        authenticator.setRealm(realm);
}
