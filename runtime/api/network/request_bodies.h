#pragma once

// The bodies of the connection state machine's POST requests: form bodies
// and the multipart body of an upload.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace VexaRuntimeQt {

struct Connect_message;

// "---------------------------" (27 hyphens) and the number: a machine's
// boundary is made from the milliseconds since the epoch at its
// construction.
QByteArray multipart_boundary(const QString& boundary_number);

// key=value pairs joined by "&", keys and values UTF-8 with every byte
// outside A-Z, a-z, 0-9 and "-._~" percent-encoded: a "+" in a password
// arrives as "+", not as a blank.
QByteArray form_url_encoded(const QUrlQuery& items);

// Adds key=value to the URL's query, both percent-encoded as above.
void add_encoded_query_item(QUrl& url, const QString& key, const QString& value);

// A name or file name inside a multipart header: `"` as %22, CR as %0D and
// LF as %0A, as HTML forms write them, so no name can end its quotes or
// start a header of its own.
QByteArray multipart_header_value(const QString& name);

// The message's upload: its body as the file part (file_field_name,
// file_name, content_type or "application/octet-stream", each escaped as
// above), then the field
// "f" = "json" and each of the form fields in key order, closed by the
// boundary and "--" without a line break.
QByteArray multipart_body(const Connect_message& message, const QByteArray& boundary);

} // namespace VexaRuntimeQt
