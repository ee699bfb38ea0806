#pragma once

#include "portal/PortalTask.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace VexaRuntimeQt {

class PortalDownloadInfo;
class PortalDownloadUserInfo;
class Portal_check_auth_info;
class Portal_check_oauth_code;
class Portal_check_root;
class Portal_generate_oauth_token;
class Portal_generate_token;
class UserCredentials;

// Signing in to a portal as one task: the REST root, the authentication
// information, a token (cached for the owning system, generated for a user
// name and password, or by OAuth), then the portal's and the signed-in
// user's descriptions. Its ready state and signals report the whole chain;
// each step's error ends it with that error.
class Portal_sign_in : public PortalTask
{
    Q_OBJECT
public:
    explicit Portal_sign_in(Portal* portal, QObject* parent = nullptr);

    // Ignored while a sign-in runs.
    void sign_in();
    // Forgets the token and every step's answer.
    void sign_out();
    void reset() override;

    // The first token of: the cached owner credentials, the portal's
    // credentials, the token step, the OAuth token step.
    QString token() const;
    void set_token(const QString& token);
    QDateTime expires() const;
    void set_expires(const QDateTime& expires);
    QString current_version() const;
    PortalDownloadInfo* info_task() const { return m_info; }
    // The root, authentication information and token answers as one text.
    QString json() const;
    void set_json(const QString& text);

signals:
    void signed_in_changed();

private slots:
    void on_check_root_complete();
    void on_check_auth_info_complete();
    void on_generate_token_complete();
    void on_check_oauth_code_complete();
    void on_generate_oauth_token_complete();
    void on_info_complete();
    void on_info_error(const VexaRuntimeQt::ServiceError& error);
    void on_user_complete();
    void on_step_error(const VexaRuntimeQt::ServiceError& error);
    void on_code_wait_over();

private:
    UserCredentials* credentials() const;
    // Step 3 of the chain: the token for the portal's authentication information.
    void choose_token();
    bool use_cached_owner_token(const QUrl& owner);
    void download_info();
    void store_token();
    void reset_steps();

    QPointer<UserCredentials> m_cached;
    // The application has the identity manager's challenge time to answer
    // with an OAuth code.
    QTimer m_code_wait;
    Portal_check_root* m_root;
    Portal_check_auth_info* m_auth_info;
    Portal_generate_token* m_token;
    Portal_check_oauth_code* m_oauth_code;
    Portal_generate_oauth_token* m_oauth_token;
    PortalDownloadInfo* m_info;
    PortalDownloadUserInfo* m_user;
};

} // namespace VexaRuntimeQt
