// The connection state machine's questions to the application: new
// credentials, or an OAuth authorisation code, each awaited for the
// identity manager's challenge timeout.

#include "network/Connect_message_sm.h"

#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "network/authentication_urls.h"

#include <QUrl>

namespace VexaRuntimeQt {

void Connect_message_sm::invalid_credentials()
{
    m_message.status = 6;
    m_message.response = m_reply_body;
    UserCredentials* credentials = credentials_now();
    if (credentials && IdentityManager::hasUserCredentialsReceiver()) {
        m_credentials_snapshot.reset(credentials->createInstance(nullptr));
        connect(credentials, &UserCredentials::credentialsChanged, this, &Connect_message_sm::on_credentials_changed,
            Qt::UniqueConnection);
        start_challenge_timer();
        IdentityManager* manager = IdentityManager::instance();
        const QString url = key_url();
        QMetaObject::invokeMethod(
            manager, [manager, url, credentials] { emit manager->userCredentialsRequired(url, credentials); });
        return;
    }
    post_code(5);
}

void Connect_message_sm::on_credentials_changed()
{
    UserCredentials* credentials = credentials_now();
    if (!m_credentials_snapshot || !credentials || credentials->equals(m_credentials_snapshot.get()))
        return;
    if (credentials->userName().isEmpty() != credentials->password().isEmpty())
        return;
    m_challenge_timer.stop();
    disconnect(credentials, &UserCredentials::credentialsChanged, this, &Connect_message_sm::on_credentials_changed);
    drop_snapshot();
    post_code(3);
}

void Connect_message_sm::check_oauth_code()
{
    UserCredentials* credentials = credentials_now();
    if (credentials && !credentials->oauth_code().isEmpty()) {
        post_code(3);
        return;
    }
    if (credentials && IdentityManager::hasOAuthCodeReceiver()) {
        start_challenge_timer();
        IdentityManager* manager = IdentityManager::instance();
        const QString url = current_authorize_url();
        QMetaObject::invokeMethod(manager, [manager, url] { emit manager->oAuthCodeRequired(url); });
        return;
    }
    fail_with(401, QStringLiteral("You are not authorized to access this information"),
        QStringLiteral("Invalid credentials"), 5);
}

QString Connect_message_sm::current_authorize_url() const
{
    const UserCredentials* credentials = credentials_now();
    return credentials ? authorize_url(credentials->tokenServiceUrl(), credentials->oAuthClientInfo()) : QString();
}

void Connect_message_sm::on_auth_code_complete(const QString& url, const QString& code)
{
    // Both sides written alike: the application may hand the address back in
    // another encoding.
    const QString mine = QUrl(current_authorize_url()).toString(QUrl::FullyEncoded);
    if (!credentials_now() || QUrl(url).toString(QUrl::FullyEncoded).compare(mine, Qt::CaseInsensitive) != 0)
        return;
    m_challenge_timer.stop();
    if (code.isEmpty()) {
        post_code(11);
        return;
    }
    credentials_now()->set_oauth_code(code);
    post_code(3);
}

void Connect_message_sm::on_timeout()
{
    if (credentials_now())
        disconnect(
            credentials_now(), &UserCredentials::credentialsChanged, this, &Connect_message_sm::on_credentials_changed);
    drop_snapshot();
    fail_with(
        -1, QStringLiteral("Timeout occured"), QStringLiteral("A timeout occured while waiting for user input."), 13);
}

void Connect_message_sm::invalid_oauth_code()
{
    fail_with(-1, QStringLiteral("Invalid OAuth code"),
        QStringLiteral("An invalid OAuth authorization code was supplied."), 5);
}

void Connect_message_sm::start_challenge_timer()
{
    m_challenge_timer.start(IdentityManager::challengeTimeoutSeconds() * 1000);
}

void Connect_message_sm::drop_snapshot()
{
    m_credentials_snapshot.reset();
}

} // namespace VexaRuntimeQt
