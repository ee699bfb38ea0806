#include "network/Connect_message.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>

namespace VexaRuntimeQt {

namespace {

QString device_file_name(const QIODevice* device)
{
    const auto* file = qobject_cast<const QFileDevice*>(device);
    return file ? QFileInfo(file->fileName()).fileName() : QString();
}

// The device's whole content from its start, opening it for the read when
// it is closed and closing it again after.
QByteArray whole_content(QIODevice* device)
{
    const bool was_open = device->isOpen();
    if (!was_open && !device->open(QIODevice::ReadOnly))
        return QByteArray();
    if (!device->isSequential())
        device->seek(0);
    QByteArray content = device->readAll();
    if (!was_open)
        device->close();
    return content;
}

} // namespace

Connect_message::Connect_message() = default;

Connect_message::Connect_message(const int& requester_id, const QUrl& url, UserCredentials* credentials,
    const int& method, const QByteArray& body, const QString& content_type)
    : method(method)
    , requester_id(requester_id)
    , url(url)
    , credentials(credentials)
    , body(body)
    , content_type(content_type)
{ }

Connect_message::Connect_message(const int& requester_id, const QUrl& url, UserCredentials* credentials,
    QIODevice* upload_device, const QString& file_field_name, const QString& content_type, bool multipart)
    : method(0)
    , requester_id(requester_id)
    , url(url)
    , credentials(credentials)
    , upload_device(upload_device)
    , file_name(device_file_name(upload_device))
    , file_field_name(file_field_name)
    , content_type(content_type)
    , multipart(multipart)
{
    if (upload_device && !multipart)
        body = whole_content(upload_device);
}

} // namespace VexaRuntimeQt
