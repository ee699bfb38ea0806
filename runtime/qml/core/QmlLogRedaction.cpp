/*
 * Decides by name what a log line may show of a value. Maps and lists are walked by mutual
 * recursion: redacted() hands each entry to shown(), which masks it or passes it to
 * redactedValue(), which leads back to redacted() for a nested map. All of them work on copies, so
 * the caller's values stay intact.
 */
#include "core/QmlLogRedaction.h"

#include <QUrlQuery>
#include <QVariantList>

namespace {

QVariant redactedValue(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QVariantMap:
        return QmlLogRedaction::redacted(value.toMap());
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        // List items have no name, so only maps inside them can get masks: [{"token":"a"}, 5]
        // becomes [{"token":"***"}, 5].
        for (QVariant& item : list)
            item = redactedValue(item);
        return list;
    }
    default:
        return value;
    }
}

} // namespace

const QString& QmlLogRedaction::mask()
{
    static const QString text = QStringLiteral("***");
    return text;
}

bool QmlLogRedaction::isSecretName(const QString& name)
{
    return name.contains(QLatin1String("password"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("token"), Qt::CaseInsensitive);
}

QVariant QmlLogRedaction::shown(const QString& name, const QVariant& value)
{
    return isSecretName(name) ? QVariant(mask()) : redactedValue(value);
}

QVariantMap QmlLogRedaction::redacted(const QVariantMap& map)
{
    QVariantMap shownMap;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        shownMap.insert(it.key(), shown(it.key(), it.value()));
    return shownMap;
}

QString QmlLogRedaction::shownUrl(const QUrl& url)
{
    QUrl shownUrl = url;
    shownUrl.setPassword(QString());
    if (shownUrl.hasQuery()) {
        QUrlQuery query(shownUrl);
        // The items are a separate list, so removing from the query does not disturb the loop.
        const auto items = query.queryItems(QUrl::FullyEncoded);
        for (const auto& item : items) {
            if (isSecretName(QUrl::fromPercentEncoding(item.first.toUtf8())))
                query.removeAllQueryItems(item.first);
        }
        shownUrl.setQuery(query);
    }
    return shownUrl.toString();
}
