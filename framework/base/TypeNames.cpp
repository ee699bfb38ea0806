#include "TypeNames.h"

#include "VelkitLogging.h"

#include <QMetaObject>
#include <QObject>
#include <QQmlListReference>
#include <QRegularExpression>
#include <QVariant>

namespace {

QString variantTypeName(const QVariant& variant)
{
    switch (variant.userType()) {
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::Int:
        return QStringLiteral("int");
    case QMetaType::Double:
        return QStringLiteral("double");
    case QMetaType::QVariantMap:
        return QStringLiteral("object");
    case QMetaType::QStringList:
        return QStringLiteral("array");
    case QMetaType::QDateTime:
        return QStringLiteral("date");
    case QMetaType::QUrl:
        return QStringLiteral("url");
    case QMetaType::QRect:
    case QMetaType::QRectF:
        return QStringLiteral("rect");
    case QMetaType::QSize:
    case QMetaType::QSizeF:
        return QStringLiteral("size");
    case QMetaType::QPoint:
    case QMetaType::QPointF:
        return QStringLiteral("point");
    case QMetaType::QRegExp:
    case QMetaType::QRegularExpression:
        return QStringLiteral("regexp");
    case QMetaType::QFont:
        return QStringLiteral("font");
    case QMetaType::QColor:
        return QStringLiteral("color");
    case QMetaType::QMatrix4x4:
        return QStringLiteral("matrix4x4");
    case QMetaType::QVector2D:
        return QStringLiteral("vector2d");
    case QMetaType::QVector3D:
        return QStringLiteral("vector3d");
    case QMetaType::QVector4D:
        return QStringLiteral("vector4d");
    case QMetaType::QQuaternion:
        return QStringLiteral("quaternion");
    default:
        break;
    }
    if (variant.canConvert<QQmlListReference>())
        return QStringLiteral("list");
    return {};
}

bool inheritsClassNamed(const QObject* object, const QString& name)
{
    const QByteArray className = name.toLatin1();
    if (object->inherits(className.constData()))
        return true;
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (className == meta->className())
            return true;
    }
    return false;
}

} // namespace

QString TypeNames::displayClassName(const QString& className)
{
    static const QRegularExpression suffixes(QStringLiteral("_QMLTYPE_\\d+|_QML_\\d+"));
    QString name = className;
    name.remove(suffixes);
    if (name.startsWith(QLatin1String("QQuick")))
        name.remove(0, 6);
    else if (name.startsWith(QLatin1String("QQml")))
        name.remove(0, 4);
    return name;
}

QString TypeNames::typeOf(const QJSValue& value, bool displayName)
{
    if (value.isUndefined())
        return QStringLiteral("undefined");
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isString())
        return QStringLiteral("string");
    if (value.isQObject()) {
        const QObject* object = value.toQObject();
        if (!object)
            return QStringLiteral("null");
        const QString className = QString::fromLatin1(object->metaObject()->className());
        return displayName ? displayClassName(className) : className;
    }
    if (value.isCallable())
        return QStringLiteral("function");

    const QVariant variant = value.toVariant();
    const QString name = variantTypeName(variant);
    if (!name.isEmpty())
        return name;
    if (value.isNumber())
        return QStringLiteral("number");
    if (value.isArray())
        return QStringLiteral("array");

    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << variant << variant.type() << variant.userType();
    return QString::fromLatin1(variant.typeName());
}

bool TypeNames::instanceOf(const QJSValue& value, const QJSValue& type)
{
    const QString typeName = type.isString() ? type.toString() : typeOf(type);
    if (typeName.isEmpty())
        return false;
    if (typeOf(value) == typeName)
        return true;
    const QObject* object = value.isQObject() ? value.toQObject() : nullptr;
    return object && inheritsClassNamed(object, typeName);
}
