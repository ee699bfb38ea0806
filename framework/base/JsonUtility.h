#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// JSON parsing and writing with one error-reporting rule. Diagnostics go to
// "Terrix.Runtime.Utility".
class JsonUtility
{
public:
    // A list for an array document, a map for an object; an empty map for
    // empty input or a parse error. With keepNulls, JSON nulls reach scripts
    // as null instead of undefined.
    static QVariant toVariant(const QByteArray& json, bool keepNulls = false);

    // The members of an object document; an empty map for anything else.
    static QVariantMap toVariantMap(const QByteArray& json, bool keepNulls = false);

    // toVariantMap of the text's UTF-8 bytes, keeping nulls only when the text
    // can hold one, so the walk over the values runs only when needed.
    static QVariantMap textToVariantMap(const QString& text);

    // Replaces every JSON null, at any depth, by a null-pointer value.
    static QVariant nullsToScript(const QVariant& value);

    static QByteArray toJsonData(const QVariantMap& map);
    static QString toJsonString(const QVariantMap& map);
};
