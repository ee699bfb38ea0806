#include "StringUtility.h"

#include <QDebug>

namespace VelkitNetworking {
namespace StringUtility {

QString toString(const QByteArray& bytes, int encoding)
{
    switch (encoding) {
    case 0:
        return QString::fromUtf8(bytes);
    case 1:
        return QString::fromLatin1(bytes);
    case 2:
        return QString::fromLocal8Bit(bytes);
    case 3: {
        // 16-bit units up to the first zero unit.
        const auto* units = reinterpret_cast<const ushort*>(bytes.constData());
        const int count = bytes.size() / 2;
        int length = 0;
        while (length < count && units[length] != 0)
            ++length;
        return QString::fromUtf16(units, length);
    }
    default:
        qWarning() << Q_FUNC_INFO << "Undefined encoding:" << encoding;
        return QString::fromUtf8(bytes.constData());
    }
}

QByteArray toStringData(const QString& text, int encoding)
{
    switch (encoding) {
    case 0:
        return text.toUtf8();
    case 1:
        return text.toLatin1();
    case 2:
        return text.toLocal8Bit();
    case 3:
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    default:
        qWarning() << Q_FUNC_INFO << "Undefined encoding:" << encoding;
        return QByteArray();
    }
}

} // namespace StringUtility
} // namespace VelkitNetworking
