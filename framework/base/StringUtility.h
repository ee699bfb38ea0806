#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QString>

// Conversions between bytes and text in the framework's text encodings.
class StringUtility
{
public:
    // The same values as the QML enumerations TextEncoding of BinaryData and File.
    enum TextEncoding {
        TextEncodingUnknown = -1,
        TextEncodingUtf8 = 0,
        TextEncodingLatin1 = 1,
        TextEncodingLocal8Bit = 2,
        TextEncodingUtf16 = 3,
    };

    static QString toString(const QByteArray& bytes, int encoding);
    static QByteArray toStringData(const QString& text, int encoding);
    static QByteArray toValueData(const QJSValue& value, int encoding);
};
