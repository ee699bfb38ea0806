#pragma once

#include <QString>
#include <QVariantMap>

// The runtime's JSON conversions between texts and variant maps. Parse
// errors go to "Terrix.Runtime.Utility" at debug level.
class QmlJsonUtility
{
public:
    // An empty text gives an empty map; so does a text that is no JSON
    // object (logged with "Error", the parser's code, "Offset" and its
    // offset, and the error text). When the text holds the word "null" in any
    // case, top-level members that came out as JSON null are null pointers,
    // so that scripts see null rather than undefined.
    static QVariantMap toVariantMap(const QString& text);

    // The map as compact JSON text.
    static QString toJsonString(const QVariantMap& map);
};
