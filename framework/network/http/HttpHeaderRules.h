#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The rules every request header passes: what may be sent at all, and the
// lookups by name that HTTP treats without regard to letter case.
class HttpHeaderRules
{
public:
    // A name must be an HTTP token and a value must not break the line or
    // hold a NUL byte, or one header could smuggle others into the request
    // or be cut short by the server.
    static bool isSafe(const QByteArray& name, const QByteArray& value);
    // A method is one token of letters: anything else (blanks, line breaks)
    // would rewrite the request line.
    static bool isValidMethod(const QByteArray& method);

    static bool contains(const QVariantMap& headers, const QString& name);
    static void remove(QVariantMap& headers, const QString& name);
};
