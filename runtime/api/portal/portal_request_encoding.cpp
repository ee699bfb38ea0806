/*
 * Turns task parameters into text and percent-encodes the resulting pairs for a URL query or a
 * form body. portal_form_items walks the parameter map with one of the two text functions, and its
 * list then goes to portal_url_with_query or portal_form_body. Encoding happens only in that last
 * step, so the items hold plain text.
 */
#include "portal/portal_request_encoding.h"

#include "core/variant_to_json.h"
#include "vocabulary/portal_value_texts.h"

#include <QStringList>
#include <QVariantList>

namespace VexaRuntimeQt {

namespace {

// Key and value are encoded apart, so the "=" between them is the only bare one: "a b" with "c&d"
// gives "a%20b=c%26d".
QByteArray encoded_pair(const QPair<QString, QString>& item)
{
    return item.first.toUtf8().toPercentEncoding() + '=' + item.second.toUtf8().toPercentEncoding();
}

} // namespace

QString portal_form_text(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (int(value.type())) {
    case QMetaType::Bool:
        return portal_boolean_text(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Six significant digits: 0.5 gives "0.5", but 1234567.0 gives "1.23457e+06".
        return QString::number(value.toDouble(), 'g', 6);
    case QMetaType::QVariantList: {
        QStringList texts;
        // Elements recurse, so nested lists flatten and a null leaves an empty place: [1, null,
        // [2, 3]] gives "1,,2,3".
        for (const QVariant& element : value.toList())
            texts.append(portal_form_text(element));
        return texts.join(QLatin1Char(','));
    }
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(','));
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return portal_boolean_text(value.toBool());
    default:
        return variant_to_json(value);
    }
}

QString portal_query_text(const QVariant& value)
{
    switch (int(value.type())) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
        return QString();
    case QMetaType::Bool:
        return portal_boolean_text(value.toBool());
    default:
        return value.toString();
    }
}

Portal_form_items portal_form_items(const QVariantMap& parameters, QString (*text_of)(const QVariant&))
{
    Portal_form_items items;
    // QVariantMap iterates by ascending key, so equal parameters give the same item order.
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        items.append({ it.key(), text_of(it.value()) });
    return items;
}

QUrl portal_url_with_query(const QUrl& url, const Portal_form_items& items)
{
    if (items.isEmpty())
        return url;
    // Fully encoded text is plain ASCII, so Latin-1 loses nothing here. A URL with "a=1" and the
    // item b = "x+y" ends up with "a=1&b=x%2By".
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const auto& item : items) {
        if (!query.isEmpty())
            query += '&';
        query += encoded_pair(item);
    }
    QUrl result(url);
    result.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return result;
}

QByteArray portal_form_body(const Portal_form_items& items)
{
    QByteArray body;
    for (const auto& item : items) {
        if (!body.isEmpty())
            body += '&';
        body += encoded_pair(item);
    }
    return body;
}

} // namespace VexaRuntimeQt
