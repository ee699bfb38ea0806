#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QObject;

// Conversions the runtime's QML types share: 64-bit object ids and their
// decimal text, colours and script values, string maps; and a debug dump of
// any object's properties. None of them keeps state.
namespace QmlRuntimeUtility {

// Text that is no decimal 64-bit integer gives 0.
qint64 idFromString(const QString& text);
QList<qint64> idsFromStringList(const QStringList& texts);
QStringList idsToStringList(const QList<qint64>& ids);

// A list sets red, green, blue and alpha in that order from its first four
// elements (the rest stays at 0, 0, 0, 255); anything else is a colour name
// or hexadecimal notation.
QColor colorFromVariant(const QVariant& value);
QVariantList colorToVariant(const QColor& color);

QMap<QString, QString> toStringMap(const QVariantMap& map);
QVariantMap fromStringMap(const QMap<QString, QString>& map);

// Every value without a type becomes a null pointer, which scripts read as
// null rather than undefined.
void nullifyInvalidValues(QVariantMap& map);

// Name, class, parent and properties of an object at debug level in
// "Terrix.Runtime.Utility", secret values masked.
void dumpObject(const QString& label, const QObject* object);

} // namespace QmlRuntimeUtility
