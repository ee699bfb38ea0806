#pragma once

// The items of a REST request made from a parameter map, as the query tasks
// send them: every entry in the map's key order; a text, number or boolean
// as its text ("true", "false"), a map or list as its JSON text. Keys and
// values are percent-encoded as UTF-8 outside A-Z, a-z, 0-9 and "-._~", so a
// form-decoding service reads "+", "&", "=", "#" and "%" as sent.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {

// The text an entry's value is sent as.
QString rest_parameter_text(const QVariant& value);

// key=value pairs of the map joined by "&", encoded as above.
QByteArray rest_parameters_query(const QVariantMap& parameters);

// The URL with the items appended to its query, in their order, encoded as
// above.
QUrl url_with_rest_items(const QUrl& url, const QList<QPair<QString, QString>>& items);

// The URL with the map's items appended to its query (after any it has).
QUrl url_with_rest_parameters(const QUrl& url, const QVariantMap& parameters);

} // namespace VexaRuntimeQt
