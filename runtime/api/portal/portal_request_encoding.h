#pragma once

// How portal task parameters travel: as the query of a GET, as a form body
// and as the fields of a multipart body.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {

using Portal_form_items = QList<QPair<QString, QString>>;

// A parameter's text in form bodies and multipart fields: null empty,
// booleans "true"/"false", integers in decimal, doubles 'g' with 6 digits,
// lists the texts of their elements joined with ",", maps their JSON text.
QString portal_form_text(const QVariant& value);

// A parameter's text in a GET query: lists and maps give the empty text.
QString portal_query_text(const QVariant& value);

// The parameters in key order, each through `text_of`.
Portal_form_items portal_form_items(const QVariantMap& parameters, QString (*text_of)(const QVariant&));

// The URL with the items appended after its own query items, keys and values
// percent-encoded as UTF-8 so that "+", "&" and "=" arrive as sent.
QUrl portal_url_with_query(const QUrl& url, const Portal_form_items& items);

// key=value pairs joined by "&", every byte outside the unreserved set
// percent-encoded.
QByteArray portal_form_body(const Portal_form_items& items);

} // namespace VexaRuntimeQt
