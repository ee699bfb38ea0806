#include "EnumUtility.h"

#include "VelkitLogging.h"

#include <QObject>

QMetaEnum EnumUtility::enumerator(const QMetaObject* metaObject, const char* name)
{
    if (!name) {
        qCCritical(velkitUtilityCategory) << Q_FUNC_INFO << "Null enum name";
        return {};
    }
    if (!metaObject)
        return {};

    // indexOfEnumerator covers the class and its bases, most derived first;
    // walk from the root so the first declaration in class order wins.
    for (int i = 0; i < metaObject->enumeratorCount(); ++i) {
        const QMetaEnum metaEnum = metaObject->enumerator(i);
        if (qstrcmp(metaEnum.name(), name) == 0)
            return metaEnum;
    }
    return {};
}

QMetaEnum EnumUtility::enumerator(const QObject* object, const char* name)
{
    if (!object) {
        qCCritical(velkitUtilityCategory) << Q_FUNC_INFO << "Null object" << name;
        return {};
    }
    return enumerator(object->metaObject(), name);
}

int EnumUtility::enumValue(const QMetaEnum& metaEnum, const QString& key, int defaultValue)
{
    if (!metaEnum.isValid()) {
        qCCritical(velkitUtilityCategory) << Q_FUNC_INFO << "Invalid metaEnum" << key;
        return defaultValue;
    }
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        if (key.compare(QLatin1String(metaEnum.key(i)), Qt::CaseInsensitive) == 0)
            return metaEnum.value(i);
    }
    return defaultValue;
}

int EnumUtility::enumValue(const QMetaEnum& metaEnum, const QVariant& value, int defaultValue)
{
    if (!metaEnum.isValid()) {
        qCCritical(velkitUtilityCategory) << Q_FUNC_INFO << "Invalid metaEnum" << value;
        return defaultValue;
    }

    bool isInteger = false;
    const int number = value.toInt(&isInteger);
    if (isInteger)
        return metaEnum.valueToKey(number) ? number : defaultValue;

    return enumValue(metaEnum, value.toString(), defaultValue);
}

QString EnumUtility::enumValueName(const QMetaEnum& metaEnum, int value)
{
    if (!metaEnum.isValid()) {
        qCCritical(velkitUtilityCategory) << Q_FUNC_INFO << "Invalid metaEnum" << value;
        return {};
    }
    const char* key = metaEnum.valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

int EnumUtility::metaObjectEnumValue(
    const QMetaObject* metaObject, const char* enumName, const QString& key, int defaultValue)
{
    return enumValue(enumerator(metaObject, enumName), key, defaultValue);
}

int EnumUtility::objectEnumValue(const QObject* object, const char* enumName, const QVariant& value, int defaultValue)
{
    return enumValue(enumerator(object, enumName), value, defaultValue);
}

QString EnumUtility::objectEnumValueName(const QObject* object, const char* enumName, int value)
{
    return enumValueName(enumerator(object, enumName), value);
}
