#include "network/request_bodies.h"

#include "network/Connect_message.h"

namespace VexaRuntimeQt {

namespace {

constexpr char multipart_line_end[] = "\r\n";

void append_part_start(QByteArray& body, const QByteArray& boundary)
{
    body += "--";
    body += boundary;
    body += multipart_line_end;
}

void append_field(QByteArray& body, const QByteArray& boundary, const QString& name, const QByteArray& value)
{
    append_part_start(body, boundary);
    body += "Content-Disposition: form-data; name=\"";
    body += multipart_header_value(name);
    body += '"';
    body += multipart_line_end;
    body += multipart_line_end;
    body += value;
    body += multipart_line_end;
}

} // namespace

QByteArray multipart_boundary(const QString& boundary_number)
{
    return QByteArray(27, '-') + boundary_number.toUtf8();
}

QByteArray form_url_encoded(const QUrlQuery& items)
{
    QByteArray body;
    const auto pairs = items.queryItems(QUrl::FullyDecoded);
    for (const auto& item : pairs) {
        if (!body.isEmpty())
            body += '&';
        body += item.first.toUtf8().toPercentEncoding();
        body += '=';
        body += item.second.toUtf8().toPercentEncoding();
    }
    return body;
}

QByteArray multipart_header_value(const QString& name)
{
    QByteArray value = name.toUtf8();
    value.replace('"', "%22");
    value.replace('\r', "%0D");
    value.replace('\n', "%0A");
    return value;
}

QByteArray multipart_body(const Connect_message& message, const QByteArray& boundary)
{
    QByteArray body;
    append_part_start(body, boundary);
    body += "Content-Disposition: form-data; name=\"";
    body += multipart_header_value(message.file_field_name);
    body += "\"; filename=\"";
    body += multipart_header_value(message.file_name);
    body += '"';
    body += multipart_line_end;
    body += "Content-Type: ";
    body += message.content_type.isEmpty() ? QByteArray("application/octet-stream")
                                           : multipart_header_value(message.content_type);
    body += multipart_line_end;
    body += multipart_line_end;
    body += message.body;
    body += multipart_line_end;
    append_field(body, boundary, QStringLiteral("f"), QByteArray("json"));
    for (auto field = message.form_fields.cbegin(); field != message.form_fields.cend(); ++field)
        append_field(body, boundary, field.key(), field.value().toString().toUtf8());
    body += "--";
    body += boundary;
    body += "--";
    return body;
}

void add_encoded_query_item(QUrl& url, const QString& key, const QString& value)
{
    QUrlQuery query(url);
    query.addQueryItem(
        QString::fromLatin1(QUrl::toPercentEncoding(key)), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(query);
}

} // namespace VexaRuntimeQt
