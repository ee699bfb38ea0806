#include "base/Utf8Encoding.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <vector>

namespace {

QByteArray encoded(const QString& text)
{
    std::vector<char> out(size_t(Utf8Encoding::maxBytes(text.size())) + 1);
    const qsizetype bytes = Utf8Encoding::encode(text.constData(), text.size(), out.data());
    return QByteArray(out.data(), int(bytes));
}

// The bytes are QString::toUtf8's, whatever stands where the ASCII runs are
// taken many units at a time and where they end.
TEST(Utf8Encoding, WritesWhatToUtf8Writes)
{
    const QChar high(char16_t(0xD83C));
    const QChar low(char16_t(0xDF32));
    const QString odd[] = { QStringLiteral("\u00e9"), QStringLiteral("\u20ac"), QStringLiteral("\u07ff"),
        QStringLiteral("\u0800"), QStringLiteral("\uffff"), QString(QChar(0x7F)), QString(QChar(0x80)),
        QString(QChar(0)), QString(high) + low, QString(high), QString(low), QString(low) + high,
        QString(high) + QStringLiteral("a") };
    for (const QString& unit : odd) {
        for (int lead = 0; lead <= 17; ++lead) {
            for (int trail : { 0, 1, 3, 8, 9 }) {
                const QString text = QStringLiteral("x").repeated(lead) + unit + QStringLiteral("y").repeated(trail);
                EXPECT_EQ(encoded(text), text.toUtf8()) << lead << " " << trail << " " << unit.size();
            }
        }
    }
    EXPECT_EQ(encoded(QString()), QByteArray());
}

} // namespace
