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
        return value.toString();
    }
}

QByteArray rest_parameters_query(const QVariantMap& parameters)
{
    QByteArray query;
    for (auto entry = parameters.constBegin(); entry != parameters.constEnd(); ++entry) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(entry.key());
        query += '=';
        query += QUrl::toPercentEncoding(rest_parameter_text(entry.value()));
    }
    return query;
}

QUrl url_with_rest_parameters(const QUrl& url, const QVariantMap& parameters)
{
    QUrl result = url;
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray items = rest_parameters_query(parameters);
    if (!query.isEmpty() && !items.isEmpty())
        query += '&';
    query += items;
    // Tolerant mode keeps the percent-encoding exactly as written.
    result.setQuery(QString::fromLatin1(query), QUrl::TolerantMode);
    return result;
}

} // namespace VexaRuntimeQt
