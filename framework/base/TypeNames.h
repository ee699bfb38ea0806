#pragma once

#include <QJSValue>
#include <QString>

// The type names QML code sees through Velkit.typeOf and Velkit.instanceOf.
class TypeNames
{
public:
    // "undefined", "null", "string", a Qt object's class name, "function", a
    // name for the value's variant type, "number" or "array".
    static QString typeOf(const QJSValue& value, bool displayName = false);

    // Whether the value's type name is the type (a name, or a value whose type
    // name counts), or the value is an object of a class of that name or
    // derived from one.
    static bool instanceOf(const QJSValue& value, const QJSValue& type);

    // A class name without the engine's "_QMLTYPE_n"/"_QML_n" suffixes and
    // without a leading "QQuick" or else "QQml".
    static QString displayClassName(const QString& className);
};
