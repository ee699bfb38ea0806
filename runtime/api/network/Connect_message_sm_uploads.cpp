// The connection state machine's multipart uploads: register, the file in
// parts, and the commit with the parts' checksum.

#include "network/Connect_message_sm.h"

#include "network/UserCredentials.h"
#include "network/request_bodies.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace VexaRuntimeQt {

namespace {

// The most bytes read for one part; the last part may be shorter.
constexpr int upload_part_size = 2000000;

} // namespace

// Empty when the device is null or is no file, such as a buffer in memory. Parts are then named
// _1, _2 and so on.
QString Connect_message_sm::upload_file_path() const
{
    const auto* file = qobject_cast<const QFileDevice*>(m_message.upload_device);
    return file ? file->fileName() : QString();
}

// Reads the last reply into response and adds the sizes known on this side. An empty answer is not
// announced, but response is still filled for the caller to check.
void Connect_message_sm::report_progress(qint64 bytes_sent, Upload_response& response)
{
    response = Upload_response::from_json(QString::fromUtf8(m_reply_body));
    response.total_bytes = m_message.upload_device ? m_message.upload_device->size() : 0;
    response.bytes_sent = bytes_sent;
    if (!response.is_empty())
        emit upload_status(response);
}

// Ends a plain request, or moves a multipart one along by upload_phase: 0 means the upload has
// just been registered, 1 that parts are being sent, 2 that the commit has been answered.
void Connect_message_sm::open_layer()
{
    if (!m_message.multipart) {
        m_message.status = 4;
        m_message.response = m_reply_body;
        post_code(5);
        return;
    }
    QIODevice* device = m_message.upload_device;
    if (m_message.upload_phase == 0) {
        m_message.upload_phase = 1;
        post_code(3);
    } else if (m_message.upload_phase == 2) {
        Upload_response response;
        // The size is reported at the end because the device has been closed by then and has no
        // useful position.
        report_progress(device && device->atEnd() ? device->size() : (device ? device->pos() : 0), response);
        // A commit can be answered normally and still report a failure, so the status follows the
        // answer's own success flag.
        m_message.status = response.success ? 4 : 6;
        m_message.response = m_reply_body;
        post_code(5);
    } else {
        fail_with(-1, QStringLiteral("File upload failed"),
            QStringLiteral("File upload failed. Unknown error occured for upload file: ") + upload_file_path(), 5);
    }
}

// Runs once for each part. Each run first checks the reply to the step before, which is the
// registration on the first run and the previous part afterwards.
void Connect_message_sm::multipart_upload_part()
{
    QIODevice* device = m_message.upload_device;
    if (m_message.upload_phase != 1 || !device) {
        fail_with(-1, QStringLiteral("File upload failed"),
            QStringLiteral("File upload failed. Unable to upload part for file: ") + upload_file_path(), 9);
        return;
    }
    Upload_response response;
    report_progress(device->isOpen() ? device->pos() : 0, response);
    if (!response.success) {
        fail(m_reply_body, 9);
        return;
    }
    // Only the first reply sets the id; the parts and the commit all use it in their paths.
    if (m_upload_id.isEmpty())
        m_upload_id = response.item_id;
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
        fail_with(-1, QStringLiteral("File up load failed"),
            QStringLiteral("File upload failed. Unable to open file: ") + upload_file_path(), 9);
        return;
    }
    m_message.body = device->read(upload_part_size);
    // An empty read ends the parts. A file of 4500000 bytes goes out as 2000000, 2000000 and
    // 500000, and the fourth read moves the upload to the commit.
    if (m_message.body.isEmpty()) {
        device->close();
        m_message.upload_phase = 2;
        post_code(5);
        return;
    }
    // Fed in the order of sending, so the result is the checksum of the whole file. The count, the
    // list and the checksum must advance together, or the commit would describe other parts than
    // those sent.
    m_upload_checksum.addData(m_message.body);
    ++m_part_count;
    const QString part = QString::number(m_part_count);
    m_message.file_name = QFileInfo(upload_file_path()).fileName() + QLatin1Char('_') + part;
    // Three parts give the list 1,2,3 with no comma at either end.
    if (!m_part_list.isEmpty())
        m_part_list += QLatin1Char(',');
    m_part_list += part;
    m_message.form_fields.insert(QStringLiteral("partId"), part);
    const QString token = credentials_now() ? credentials_now()->token() : QString();
    if (!token.isEmpty())
        m_message.form_fields.insert(QStringLiteral("token"), token);

    // Built on a copy, since m_message.url must stay the plain service address for the next part
    // and for the commit.
    QUrl url = m_message.url;
    url.setPath(url.path() + QLatin1String("/uploads/") + m_upload_id + QLatin1String("/uploadPart"));
    add_encoded_query_item(url, QStringLiteral("f"), QStringLiteral("json"));
    send_request(QNetworkRequest(url), false, QByteArray());
}

// Needs phase 2, which multipart_upload_part sets when the file is used up. The reply checked here
// is still that of the last part.
void Connect_message_sm::multipart_upload_commit()
{
    QIODevice* device = m_message.upload_device;
    if (m_message.upload_phase != 2 || !device) {
        fail_with(-1, QStringLiteral("File upload commit failed"),
            QStringLiteral("File upload commit failed. Unable to commit multipart upload for file: ")
                + upload_file_path(),
            9);
        return;
    }
    Upload_response response;
    // The device is closed by now, and a closed one counts as being at its end, so the full size
    // is reported.
    report_progress(device->atEnd() ? device->size() : device->pos(), response);
    if (!response.success) {
        fail(m_reply_body, 9);
        return;
    }
    QUrl url = m_message.url;
    url.setPath(url.path() + QLatin1String("/uploads/") + m_upload_id + QLatin1String("/commit"));
    const QString checksum = QString::fromLatin1(m_upload_checksum.result().toHex());
    // The list and the checksum go in the URL too: the body goes out with
    // the upload's own content type, so a service cannot read it as a form.
    add_encoded_query_item(url, QStringLiteral("parts"), m_part_list);
    add_encoded_query_item(url, QStringLiteral("checksum"), checksum);
    add_encoded_query_item(url, QStringLiteral("f"), QStringLiteral("json"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("parts"), m_part_list);
    form.addQueryItem(QStringLiteral("checksum"), checksum);
    const QString token = credentials_now() ? credentials_now()->token() : QString();
    // Encoded beforehand so that a plus sign in the token is not read as a space.
    if (!token.isEmpty())
        form.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
    m_message.body = form_url_encoded(form);
    send_request(QNetworkRequest(url), false, m_message.body);
}

} // namespace VexaRuntimeQt
