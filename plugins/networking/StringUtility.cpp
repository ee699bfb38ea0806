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
    QByteArray bytes;
    switch (encoding) {
    case 0:
        bytes = text.toUtf8();
        break;
    case 1:
        bytes = text.toLatin1();
        break;
    case 2:
        bytes = text.toLocal8Bit();
        break;
    case 3:
        bytes = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Undefined encoding:" << encoding;
        return QByteArray();
    }
    // Qt converts a null text to a null array, and the script engine hands
    // "" over as a null text; an empty text is still text, of no bytes, and
    // only an undefined encoding gives none at all.
    if (bytes.isNull())
        bytes = QByteArray("", 0);
    return bytes;
}

} // namespace StringUtility
} // namespace VelkitNetworking
