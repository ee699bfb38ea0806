#pragma once

#include "network/Connect_message.h"
#include "network/Tile_request_message.h"
#include "network/Upload_response.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

namespace VexaRuntimeQt {

class Connect_message_sm;
class Network_reply;
class Runtime_access_manager;
class UserCredentials;

// The HTTP client of a layer's dispatcher thread or of one task: runs each
// connect request through a connection state machine of its own over this
// manager's access manager, and turns every finished reply into the code
// that drives its machine; fetches tiles and map images directly (following
// tile redirects, renewing a rejected token once), and starts downloads.
// Lives and is used in one thread.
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

    // A service tile (kind 1: level, row and column below the service URL)
    // or a tile of a complete URL (kind 2); answered by signal_tile_response.
    void request_tile(const Tile_request_message& message, bool url_is_complete);
    // An exported map or WMS image (kinds 3 and 4): one in flight per
    // requester; a later one waits, replacing any already waiting.
    void request_image(const Tile_request_message& message);
    QNetworkReply* send_image_request(const Tile_request_message& message);
    // A download of the message's URL, from offset on (a negative offset
    // asks for no range); the caller owns the reply.
    Network_reply* request_download(const Connect_message& message, qint64 offset);
    // A request the caller reads and waits for itself, and releases.
    QNetworkReply* send_raw_request(const Connect_message& message);
    // Ends every request of this manager, running or sent later, with the
    // network error. Safe from any thread once the manager is initialised.
    void request_abort();

    // The largest tile or image body taken; a larger one is answered empty.
    static constexpr qint64 max_tile_size = 32 * 1024 * 1024;
    // Redirects followed for one tile or image request.
    static constexpr int max_tile_redirects = 10;

signals:
    void signal_tile_response(const VexaRuntimeQt::Tile_request_message& message);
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

    // One tile or image request in flight: how it was sent, so that it can
    // be sent again after a redirect or a token renewal.
    struct Tile_flight
    {
        Tile_request_message message;
        QNetworkRequest request;
        QUrl full_url; // with its query, also when it went as a form POST
        bool posted = false;
        QString token; // the token it carries
        int redirects = 0;
        bool renewed = false;
    };

    // Tiles and images (Network_manager_tiles.cpp).
    QNetworkReply* send_tile_request(Tile_flight flight);
    void tile_finished(QNetworkReply* reply);
    bool follow_tile_redirect(QNetworkReply* reply, Tile_flight& flight);
    // A JSON answer in place of a tile: true when the tile has been dealt
    // with (a renewal started, or answered empty).
    bool handle_token_error(const Tile_flight& flight, const QByteArray& body);
    void answer_tile(Tile_request_message message, const QByteArray& body);
    // The tile waiting for a renewed token, sent again the way it went first.
    void send_renewed_tile();
    void abort_tile_replies();
    // Sends a request its caller owns (downloads, raw requests): a form POST
    // when POST is enabled, else a GET; marked so that this manager's reply
    // handling skips it.
    QNetworkReply* send_caller_request(const QUrl& url, QNetworkRequest request);

    Runtime_access_manager* m_access_manager = nullptr;
    QList<Connect_message_sm*> m_running_machines;
    QHash<const Connect_message_sm*, int> m_redirects;
    QPointer<UserCredentials> m_credentials;
    bool m_challenge_answered = false;
    QNetworkProxy m_proxy;

    QHash<int, Tile_request_message> m_tiles_by_requester;
    QHash<QNetworkReply*, Tile_flight> m_tiles_by_reply;
    QHash<int, Tile_request_message> m_waiting_images;
    QHash<QString, QString> m_service_redirects;
    // Replies owned by the caller (raw requests, downloads): skipped.
    QSet<QNetworkReply*> m_caller_replies;
    // The tile waiting for a renewed token.
    Tile_flight m_retry;
    QString m_invalid_token;
    bool m_retry_pending = false;
    QMutex m_mutex;
};

} // namespace VexaRuntimeQt
