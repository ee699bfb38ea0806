#pragma once

#include "XmlConversionOptions.h"

#include <QJSValue>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QJSEngine;

// Turns an XML document into the form JSON: a tree of maps, lists and texts
// that QML receives as a script object. The form engine walks this shape, so
// it is exact:
// - an element without attributes and without element or comment children is
//   its text, or null when it has none;
// - any other element is a map with attributePrefix + the attribute's full
//   name per attribute, one key per child element name (the value, or the list
//   of values when the name repeats), commentProperty, textProperty (the last
//   text piece, when not empty) and nodesProperty, the child names in document
//   order where a repeated name carries its position through indexFormat.
//
// Form XML comes from outside, so the conversion refuses what could make it
// hang or reach elsewhere: entity declarations (internal or external), an
// external DTD subset, unresolved entity references, and nesting deeper than
// kMaxDepth. A refused or malformed document gives an empty map and a log line.
// Attribute defaults declared in an internal DTD are ignored, with a log line:
// the form holds the attributes it wrote, no others.
class XmlUtility
{
public:
    using Options = XmlConversionOptions;

    static constexpr int kMaxDepth = XmlConversionOptions::kMaxDepth;

    static QVariantMap toVariantMap(const QString& xml, const QVariantMap& options = QVariantMap());
    static QVariantMap toVariantMap(const QString& xml, const Options& options);

    // The same result made as script objects in the engine, as QML would get
    // from toVariantMap's map, without building the map first.
    static QJSValue toScriptValue(QJSEngine& engine, const QString& xml, const QVariantMap& options = QVariantMap());
};
