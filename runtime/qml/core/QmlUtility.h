#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QMetaProperty;
class QObject;
class QQmlEngine;

// Operations on any QObject for the runtime's QML layer: creation of a QML
// object by type name with first property values (the document is written in
// memory and compiled by the engine, so any type QML itself can make, from
// any import, can be made), the object's properties as a map, and a
// description of it in the debug log. Messages go to "Terrix.Runtime.Utility".
class QmlUtility
{
public:
    // imports are import statements without the word "import"
    // ("QtQuick 2.2"); properties maps property names to values (anything
    // else counts as no properties). Null for a null engine, a type name that
    // is no dotted identifier, a property name that is no identifier, or a
    // document the engine refuses (its errors are logged). Without a parent
    // the script engine owns the object.
    static QObject* createObject(QQmlEngine* engine, const QStringList& imports, const QString& typeName,
        const QVariant& properties, QObject* parent);

    // The document createObject compiles, CR LF line ends. With masked set,
    // the values of secret properties are written as the log mask.
    static QString document(
        const QStringList& imports, const QString& typeName, const QVariantMap& properties, bool masked = false);

    // The QML source text of a value.
    static QString qmlLiteral(const QVariant& value);

    // A value as scripts hand it over: a QJSValue (an array or object literal
    // passed through a var property) becomes the plain variant it holds;
    // anything else is given back as it is.
    static QVariant plainValue(const QVariant& value);

    // Every readable property with a value, read-only ones included;
    // enumerations as their key texts.
    static QVariantMap propertiesMap(const QObject* object);
    // The readable properties `keep` accepts that have a value, enumerations
    // as their key texts; not logged.
    static QVariantMap propertyValues(const QObject* object, const std::function<bool(const QMetaProperty&)>& keep);

    static void dump(QObject* object);

    static bool isIdentifier(const QString& text);
    static bool isDottedIdentifier(const QString& text);
};
