#include "tasks/locator_address_fields.h"

namespace VexaRuntimeQt {

QMap<QString, QString> address_texts(const QVariantMap& address)
{
    QMap<QString, QString> texts;
    for (auto it = address.cbegin(); it != address.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

QList<QMap<QString, QString>> address_texts(const QList<QVariantMap>& addresses)
{
    QList<QMap<QString, QString>> texts;
    texts.reserve(addresses.size());
    for (const QVariantMap& address : addresses)
        texts.append(address_texts(address));
    return texts;
}

} // namespace VexaRuntimeQt
