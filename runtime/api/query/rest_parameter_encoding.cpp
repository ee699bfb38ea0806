/*
 * Turns request parameters into a percent-encoded query and appends it to a URL. A map first
 * becomes a list of key and text pairs, then the pairs are encoded and joined; url_with_rest_items
 * enters at the second step with pairs that are text already.
 */
#include "query/rest_parameter_encoding.h"

#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

QString rest_parameter_text(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        return variant_to_json(value);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        // A value without a text form, such as an invalid QVariant, gives empty text; its key is
        // still sent, as "key=".
        return value.toString();
    }
}

namespace {

// Encoding each side before joining keeps separators inside a value apart from real ones: where
// and "a=1&b" give where=a%3D1%26b.
QByteArray rest_items_query(const QList<QPair<QString, QString>>& items)
{
    QByteArray query;
    for (const auto& item : items) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(item.first);
        query += '=';
        query += QUrl::toPercentEncoding(item.second);
    }
    return query;
}

QList<QPair<QString, QString>> rest_items(const QVariantMap& parameters)
{
    QList<QPair<QString, QString>> items;
    items.reserve(parameters.size());
    for (auto entry = parameters.constBegin(); entry != parameters.constEnd(); ++entry)
        items.append({ entry.key(), rest_parameter_text(entry.value()) });
    return items;
}

} // namespace

QByteArray rest_parameters_query(const QVariantMap& parameters)
{
    return rest_items_query(rest_items(parameters));
}

QUrl url_with_rest_items(const QUrl& url, const QList<QPair<QString, QString>>& items)
{
    QUrl result = url;
    // The fully encoded form is plain ASCII, so the Latin-1 conversions here and below lose
    // nothing.
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray added = rest_items_query(items);
    // Both sides must have text, or a stray "&" would be left: "x=1" and "y=2" give "x=1&y=2".
    if (!query.isEmpty() && !added.isEmpty())
        query += '&';
    query += added;
    // Tolerant mode keeps the percent-encoding exactly as written.
    result.setQuery(QString::fromLatin1(query), QUrl::TolerantMode);
    return result;
}

QUrl url_with_rest_parameters(const QUrl& url, const QVariantMap& parameters)
{
    return url_with_rest_items(url, rest_items(parameters));
}

} // namespace VexaRuntimeQt
