#pragma once

#include <QString>
#include <QVariantMap>

// How the XML to JSON conversion names what it makes (see XmlUtility for the
// shape), and the nesting it accepts. The walk and both builders read it;
// it knows none of them.
struct XmlConversionOptions
{
    QString attributePrefix = QStringLiteral("@");
    QString textProperty = QStringLiteral("#text");
    QString commentProperty = QStringLiteral("#comment");
    QString nodesProperty = QStringLiteral("#nodes"); // empty: no child-name lists
    QString indexFormat = QStringLiteral("[%1]"); // "%1" becomes the 0-based position
    bool rootProperty = false; // wrap the result in {rootName: value}
    bool preserveNamespaces = false; // keep element name prefixes

    // Deepest element nesting accepted, whatever the options; real forms stay
    // far below it, and the script engine converts the result recursively.
    static constexpr int kMaxDepth = 256;

    // Missing keys keep their defaults; other value types are converted as
    // QVariant converts them.
    static XmlConversionOptions fromMap(const QVariantMap& map);
};
