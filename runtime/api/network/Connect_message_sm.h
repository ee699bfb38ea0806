#pragma once

#include "network/Connect_message.h"
#include "network/Connection_state.h"
#include "network/Upload_response.h"
#include "network/UserCredentials.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QStateMachine>
#include <QTimer>

#include <memory>
#include <vector>

class QAbstractState;
class QNetworkAccessManager;
class QNetworkReply;

namespace VexaRuntimeQt {

// Carries out one connect request: sends it, and when the service asks for
// authentication finds its token service, obtains a token (a cached one,
// with the user's name and password, through the portal that owns a
// federated server, or by OAuth), asks the application when it has nothing
// to answer with, sends the request again with the token, and uploads large
// files in parts. Each step is a state entered on an Error_code_event with
// the code of the last reply (posted by the network manager) or of the step
// before (posted by the states); the steps are connection_transitions().
//
// The machine ends with its message's status 4 (success) or 6 (failure) and
// the response (the service's answer or a JSON error document), then emits
// signal_state_machine_finished once. It lives in the thread of the network
// manager that made it; its owner releases it with deleteLater.
class Connect_message_sm : public QObject
{
    Q_OBJECT

public:
    // The access manager is the network manager's, not owned.
    Connect_message_sm(QNetworkAccessManager* access_manager, const Connect_message& message);
    ~Connect_message_sm() override;

    // Builds the states and their transitions and starts the machine.
    void build_machine();

    const Connect_message& connect_message() const { return m_message; }
    QNetworkReply* current_reply() const { return m_current_reply; }
    // The reply in flight has finished and is handed over: a later reply
    // may be made at its address, and must not be taken for this machine's.
    void reply_finished() { m_current_reply = nullptr; }
    // The body of the reply that finished last (the network manager's error
    // document for a failed one), stored before its code is posted.
    void set_reply_body(const QByteArray& body) { m_reply_body = body; }
    // Posts the code to the machine, as the states do.
    void post_code(int code);
    // The request now in flight is the reply's (the redirected one), its
    // body taken in up to max_reply_size (Capped_reply_body).
    void redirect(QNetworkReply* reply);
    // The body of the last POST sent.
    const QByteArray& last_body() const { return m_last_body; }
    // The largest answer a connect request takes: service documents and
    // token answers are far smaller, and a larger one ends the request as it
    // arrives.
    static constexpr qint64 max_reply_size = 32 * 1024 * 1024;

signals:
    void signal_state_machine_finished(VexaRuntimeQt::Connect_message_sm* machine);
    void upload_status(const VexaRuntimeQt::Upload_response& response);

private slots:
    void check_for_authentication();
    void authentication_required();
    void invalid_url();
    void open_layer();
    void multipart_upload_part();
    void multipart_upload_commit();
    void info_page();
    void info_page_ssl_error();
    void info_page_http_error();
    void token_server();
    void cached_token_server();
    void generate_oauth_token();
    void check_oauth_code();
    void invalid_oauth_code();
    void invalid_credentials();
    void invalid_token();
    void invalid_cached_token();
    void secured_service();
    void http_error();
    void state_machine_finished();
    void on_auth_code_complete(const QString& url, const QString& code);
    void on_credentials_changed();
    void on_timeout();

private:
    // The message's credentials while they exist: their owner may delete
    // them while the request runs, or before a finished machine goes.
    UserCredentials* credentials_now() const { return m_credentials.data(); }
    bool is_oauth() const;
    QString key_url() const;
    // The message's URL for a (re)sent request: the register URL of a
    // multipart upload (its query also becoming the body when asked), "f" =
    // "json" when asked, and the token when given.
    QUrl request_url(bool register_body, bool add_json, const QString& token);
    void send_request(QNetworkRequest request, bool force_post, const QByteArray& body);
    void fail(const QByteArray& response, int code);
    void fail_with(int error_code, const QString& message, const QString& details, int code);
    void report_progress(qint64 bytes_sent, Upload_response& response);
    QString upload_file_path() const;
    QString current_authorize_url() const;
    void start_challenge_timer();
    void drop_snapshot();

    QNetworkReply* m_current_reply = nullptr;
    QByteArray m_reply_body;
    QByteArray m_last_body;
    QStateMachine m_machine;
    Connect_message m_message;
    QPointer<UserCredentials> m_credentials;
    std::vector<QAbstractState*> m_states;
    QNetworkAccessManager* m_access_manager;
    QString m_boundary_number;
    // Copies of the cached credentials whose token this request took and of
    // the owning portal's credentials whose token buys the server's: those
    // objects are other owners', on other threads, which may delete them
    // between two steps (the owner's across a wait for the application), so
    // the steps read the copies. The owner's copy lends its token only while
    // its object lives.
    std::unique_ptr<UserCredentials> m_cached_credentials;
    std::unique_ptr<UserCredentials> m_owner_credentials;
    QPointer<UserCredentials> m_owner_source;
    std::unique_ptr<UserCredentials> m_credentials_snapshot;
    QString m_info_token_services_url;
    bool m_switch_scheme = false;
    bool m_http_retry_used = false;
    QCryptographicHash m_upload_checksum { QCryptographicHash::Md5 };
    int m_part_count = 0;
    QString m_upload_id;
    QString m_part_list;
    QTimer m_challenge_timer;
    bool m_finished = false;
};

} // namespace VexaRuntimeQt
