#pragma once

#include <QMetaEnum>
#include <QString>
#include <QVariant>

class QObject;

// Look-ups of enumeration keys and values by name through the meta-object
// system. Misuse is reported as critical messages to "Terrix.Velkit.Utility".
class EnumUtility
{
public:
    static QMetaEnum enumerator(const QMetaObject* metaObject, const char* name);
    static QMetaEnum enumerator(const QObject* object, const char* name);

    static int enumValue(const QMetaEnum& metaEnum, const QString& key, int defaultValue);
    static int enumValue(const QMetaEnum& metaEnum, const QVariant& value, int defaultValue);
    static QString enumValueName(const QMetaEnum& metaEnum, int value);

    static int metaObjectEnumValue(
        const QMetaObject* metaObject, const char* enumName, const QString& key, int defaultValue);
    static int objectEnumValue(const QObject* object, const char* enumName, const QVariant& value, int defaultValue);
    static QString objectEnumValueName(const QObject* object, const char* enumName, int value);
};
