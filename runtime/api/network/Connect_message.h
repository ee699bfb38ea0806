#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariant>

class QIODevice;

namespace VexaRuntimeQt {

class Reply_body_reader;
class UserCredentials;

// One request for a service document, a token or an upload, answered as a
// whole. Travels by value between the sender, its dispatcher thread, the
// network manager and the request's state machine (registered as
// "Connect_message"); the credentials, the device and the body reader are
// pointed to, never owned.
struct Connect_message
{
    // A GET (method 1) of requester -1, a REST request.
    Connect_message();
    // A request with empty reply fields and no upload.
    Connect_message(const int& requester_id, const QUrl& url, UserCredentials* credentials, const int& method,
        const QByteArray& body, const QString& content_type);
    // A POST of the device's content under the field name: read whole into
    // body now unless it goes as a multipart upload.
    Connect_message(const int& requester_id, const QUrl& url, UserCredentials* credentials, QIODevice* upload_device,
        const QString& file_field_name, const QString& content_type, bool multipart);

    // 0 in a request; 4 when it succeeded, 6 when it failed.
    int status = 0;
    // 0 a POST of body; any other value (senders use 1) a GET of url.
    int method = 1;
    // Of a multipart upload: 0 register, 1 parts, 2 commit.
    int upload_phase = 0;
    // Carried back unchanged.
    qint16 tag = 0;
    // A layer's id; 0 for tasks and downloads.
    int requester_id = -1;
    QUrl url;
    UserCredentials* credentials = nullptr;
    QIODevice* upload_device = nullptr;
    // Without its folder.
    QString file_name;
    QString file_field_name;
    QByteArray body;
    QByteArray response;
    // Empty for the default.
    QString content_type;
    bool multipart = false;
    // "f"="json" may be added, and a GET may go as a form POST.
    bool rest_request = true;
    QMap<QString, QVariant> form_fields;
    // Reads each reply body in the walk that classifies it (a request run
    // to its end in the sender's thread only); null for none.
    Reply_body_reader* body_reader = nullptr;
};

} // namespace VexaRuntimeQt

// Moved in memory by Qt's containers and queued connections: it holds no
// pointer into itself.
Q_DECLARE_TYPEINFO(VexaRuntimeQt::Connect_message, Q_MOVABLE_TYPE);
