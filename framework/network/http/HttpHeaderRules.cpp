#include "HttpHeaderRules.h"

bool HttpHeaderRules::isSafe(const QByteArray& name, const QByteArray& value)
{
    static const QByteArray separators = QByteArrayLiteral("()<>@,;:\\\"/[]?={} \t");
    if (name.isEmpty() || value.contains('\r') || value.contains('\n') || value.contains('\0'))
        return false;
    for (const char c : name) {
        if (c <= 32 || c >= 127 || separators.contains(c))
            return false;
    }
    return true;
}

bool HttpHeaderRules::isValidMethod(const QByteArray& method)
{
    if (method.isEmpty())
        return false;
    for (const char c : method) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

bool HttpHeaderRules::contains(const QVariantMap& headers, const QString& name)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void HttpHeaderRules::remove(QVariantMap& headers, const QString& name)
{
    for (auto it = headers.begin(); it != headers.end();) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            it = headers.erase(it);
        else
            ++it;
    }
}
