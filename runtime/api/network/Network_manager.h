#pragma once

#include "network/Connect_message.h"
#include "network/Upload_response.h"

#include <QHash>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

namespace VexaRuntimeQt {

class Connect_message_sm;
class UserCredentials;

// The HTTP client of a layer's dispatcher thread or of one task: runs each
// connect request through a connection state machine of its own over this
// manager's access manager, and turns every finished reply into the code
// that drives its machine. Lives and is used in one thread.
class Network_manager : public QObject
{
    Q_OBJECT

public:
    Network_manager();
    ~Network_manager() override;

    // Creates the access manager (with the runtime's proxy when one is set)
    // and connects its replies, challenges and TLS errors.
    bool initialize();

    // Runs the request to its end in a local event loop and answers the
    // machine's response; emits nothing.
    QByteArray execute_connect_message(const Connect_message& message);
    // Starts the request; its end comes as signal_connect_response.
    bool start_connect_message(const Connect_message& message);

signals:
    void signal_connect_response(const VexaRuntimeQt::Connect_message& message);
    void upload_status(const VexaRuntimeQt::Upload_response& response);

private slots:
    void response_from_server(QNetworkReply* reply);
    void state_machine_finished_execution(VexaRuntimeQt::Connect_message_sm* machine);
    void on_proxy_authentication_required(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void on_authentication_required(QNetworkReply* reply, QAuthenticator* authenticator);

private:
    Connect_message_sm* start_machine(const Connect_message& message);
    Connect_message_sm* machine_of(const QNetworkReply* reply) const;
    // A redirect of the machine's request, followed when it may be: false
    // when the reply is to be answered as it is.
    bool follow_redirect(Connect_message_sm* machine, QNetworkReply* reply);

    QNetworkAccessManager* m_access_manager = nullptr;
    QList<Connect_message_sm*> m_running_machines;
    QHash<const Connect_message_sm*, int> m_redirects;
    QPointer<UserCredentials> m_credentials;
    bool m_challenge_answered = false;
    QNetworkProxy m_proxy;
};

} // namespace VexaRuntimeQt
