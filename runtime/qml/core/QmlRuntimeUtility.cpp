/*
 * Converts ids, colours and string maps between C++ and script forms, and writes an object's
 * properties to the debug log. The conversions report no errors: input that does not fit yields a
 * fallback such as 0 or an invalid colour. The dump reads properties through their getters, so it
 * also has to dispose of objects those getters create for it.
 */
#include "core/QmlRuntimeUtility.h"

#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "core/variant_integers.h"

#include <QJSEngine>
#include <QMetaProperty>
#include <QObject>
#include <QQmlEngine>

namespace QmlRuntimeUtility {

qint64 idFromString(const QString& text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok, 10);
    // "0" and "abc" both give 0, so a caller cannot tell a failed conversion from a real zero.
    return ok ? id : 0;
}

QList<qint64> idsFromStringList(const QStringList& texts)
{
    QList<qint64> ids;
    ids.reserve(texts.size());
    // Bad texts keep their place as 0, so positions match the input: "7", "x", "9" gives 7, 0, 9.
    for (const QString& text : texts)
        ids << idFromString(text);
    return ids;
}

QStringList idsToStringList(const QList<qint64>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids)
        texts << QString::number(id);
    return texts;
}

QColor colorFromVariant(const QVariant& value)
{
    // The type check keeps strings on the colour name path below.
    if (value.canConvert<QVariantList>() && value.userType() != QMetaType::QString) {
        const QVariantList parts = value.toList();
        // Missing elements keep these defaults: [255, 128] becomes 255, 128, 0 with alpha 255,
        // thus opaque. A component outside 0 to 255 makes the QColor invalid.
        int components[4] = { 0, 0, 0, 255 };
        for (int i = 0; i < 4 && i < parts.size(); ++i)
            components[i] = VexaRuntimeQt::variant_to_int32(parts.at(i));
        return QColor(components[0], components[1], components[2], components[3]);
    }
    QColor color;
    color.setNamedColor(value.toString());
    return color;
}

QVariantList colorToVariant(const QColor& color)
{
    // An invalid colour has no form of its own here and comes out as 0, 0, 0, 255, the same as
    // opaque black.
    return { color.red(), color.green(), color.blue(), color.alpha() };
}

QMap<QString, QString> toStringMap(const QVariantMap& map)
{
    QMap<QString, QString> texts;
    // A value with no text form, such as a list or a map, keeps its key with an empty string.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

QVariantMap fromStringMap(const QMap<QString, QString>& map)
{
    QVariantMap values;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

void nullifyInvalidValues(QVariantMap& map)
{
    // Values are replaced in place, at the top level only; nested maps are not entered.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.value().isValid())
            it.value() = QVariant::fromValue(nullptr);
    }
}

namespace {

// Getters hand out new objects for scripts to own (geometries, infos); one
// read here never reaches a script, so it goes once it is written.
void releaseUnclaimed(const QVariant& value)
{
    if (!(QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject))
        return;
    QObject* made = value.value<QObject*>();
    // A parent, a script wrapper or C++ ownership each means that someone else holds the object.
    // QQmlEngine reports C++ ownership for objects never marked, so only those explicitly given to
    // scripts are deleted.
    if (made && !made->parent() && !qjsEngine(made)
        && QQmlEngine::objectOwnership(made) == QQmlEngine::JavaScriptOwnership)
        delete made;
}

} // namespace

void dumpObject(const QString& label, const QObject* object)
{
    if (!object) {
        qCDebug(qmlUtilityCategory).noquote() << label + QStringLiteral("NULL object");
        return;
    }
    const QString className = QLatin1String(object->metaObject()->className());
    qCDebug(qmlUtilityCategory).noquote()
        << label << "objectName:" << object->objectName() << "className:" << className;
    if (const QObject* parent = object->parent())
        qCDebug(qmlUtilityCategory).noquote() << label << "parent->objectName:" << parent->objectName()
                                              << "parent->className:" << parent->metaObject()->className();
    else
        qCDebug(qmlUtilityCategory).noquote() << label << "NULL parent object";

    const QMetaObject* meta = object->metaObject();
    qCDebug(qmlUtilityCategory).noquote() << "Properties:" << className;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QLatin1String(property.name());
        const QVariant value = property.read(object);
        qCDebug(qmlUtilityCategory).nospace().noquote() << "  " << name << "=" << QmlLogRedaction::shown(name, value);
        // This must follow the log line, since the variant's pointer may dangle afterwards.
        releaseUnclaimed(value);
    }

    const QList<QByteArray> dynamicNames = object->dynamicPropertyNames();
    if (dynamicNames.isEmpty())
        return;
    qCDebug(qmlUtilityCategory).noquote() << "Dynamic properties:" << object->objectName() << className;
    // Dynamic properties return stored values rather than newly made ones, so nothing is released
    // here; deleting one would leave the property pointing at a dead object.
    for (const QByteArray& rawName : dynamicNames) {
        const QString name = QString::fromUtf8(rawName);
        qCDebug(qmlUtilityCategory).nospace().noquote()
            << "  " << name << "=" << QmlLogRedaction::shown(name, object->property(rawName.constData()));
    }
}

} // namespace QmlRuntimeUtility
