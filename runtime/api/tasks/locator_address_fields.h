#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// An address map of the public API (names to values) as texts.
QMap<QString, QString> address_texts(const QVariantMap& address);
QList<QMap<QString, QString>> address_texts(const QList<QVariantMap>& addresses);

} // namespace VexaRuntimeQt
