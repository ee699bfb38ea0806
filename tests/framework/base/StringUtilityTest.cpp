#include "base/StringUtility.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QJSEngine>

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(char(v));
    return result;
}

struct DecodeCase
{
    const char* name;
    QByteArray input;
    int encoding;
    QString expected;
};

class StringUtilityDecode : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(StringUtilityDecode, DecodesBytes)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(StringUtility::toString(c.input, c.encoding), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Encodings, StringUtilityDecode,
    ::testing::Values(DecodeCase { "utf8", QByteArray("gr\xc3\xbc\xc3\x9f"), StringUtility::TextEncodingUtf8,
                          QStringLiteral("grüß") },
        DecodeCase { "latin1", bytes({ 0x67, 0x72, 0xfc }), StringUtility::TextEncodingLatin1, QStringLiteral("grü") },
        DecodeCase { "utf16 little-endian without mark", bytes({ 0x61, 0x00, 0x62, 0x00 }),
            StringUtility::TextEncodingUtf16, QStringLiteral("ab") },
        DecodeCase { "utf16 odd byte ignored", bytes({ 0x61, 0x00, 0x62, 0x00, 0x63 }),
            StringUtility::TextEncodingUtf16, QStringLiteral("ab") },
        DecodeCase { "utf16 little-endian mark dropped", bytes({ 0xff, 0xfe, 0x61, 0x00 }),
            StringUtility::TextEncodingUtf16, QStringLiteral("a") },
        DecodeCase { "utf16 big-endian mark", bytes({ 0xfe, 0xff, 0x00, 0x61, 0x00, 0xe9 }),
            StringUtility::TextEncodingUtf16, QStringLiteral("aé") },
        DecodeCase { "utf16 stops at zero unit", bytes({ 0x61, 0x00, 0x00, 0x00, 0x62, 0x00 }),
            StringUtility::TextEncodingUtf16, QStringLiteral("a") },
        DecodeCase { "utf16 zero byte inside a unit is not a zero unit", bytes({ 0x00, 0x01, 0x61, 0x00 }),
            StringUtility::TextEncodingUtf16, QString(QChar(0x0100)) + QLatin1Char('a') },
        DecodeCase { "utf16 empty", QByteArray(), StringUtility::TextEncodingUtf16, QString() },
        DecodeCase { "unknown encoding stops at zero byte", QByteArray("ab\0cd", 5), 42, QStringLiteral("ab") }));

TEST(StringUtility, UnknownEncodingWarns)
{
    LogCapture log;
    StringUtility::toString("x", 7);
    EXPECT_TRUE(log.contains(QStringLiteral("Undefined encoding: 7")));
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries().first().type, QtWarningMsg);

    log.clear();
    EXPECT_TRUE(StringUtility::toStringData(QStringLiteral("x"), -1).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Undefined encoding: -1")));
}

TEST(StringUtility, EncodesText)
{
    EXPECT_EQ(StringUtility::toStringData(QStringLiteral("aü€b"), StringUtility::TextEncodingLatin1),
        bytes({ 0x61, 0xfc, '?', 0x62 }));
    EXPECT_EQ(StringUtility::toStringData(QStringLiteral("a€"), StringUtility::TextEncodingUtf8),
        QByteArray("a\xe2\x82\xac"));
    EXPECT_EQ(StringUtility::toStringData(QStringLiteral("a€"), StringUtility::TextEncodingUtf16),
        bytes({ 0x61, 0x00, 0xac, 0x20 }));
    const QString embeddedZero = QStringLiteral("ab") + QChar(0) + QStringLiteral("c");
    EXPECT_EQ(
        StringUtility::toStringData(embeddedZero, StringUtility::TextEncodingUtf16), bytes({ 0x61, 0x00, 0x62, 0x00 }));
}

TEST(StringUtility, Utf16RoundTripKeepsSurrogatePairs)
{
    const QString text = QStringLiteral("x\U0001F600y");
    const QByteArray data = StringUtility::toStringData(text, StringUtility::TextEncodingUtf16);
    EXPECT_EQ(data.size(), 8);
    EXPECT_EQ(StringUtility::toString(data, StringUtility::TextEncodingUtf16), text);
}

TEST(StringUtility, ValueData)
{
    QJSEngine engine;
    EXPECT_EQ(StringUtility::toValueData(QJSValue(QStringLiteral("hé")), StringUtility::TextEncodingLatin1),
        bytes({ 0x68, 0xe9 }));

    const QJSValue buffer = engine.toScriptValue(QByteArray("\x01\x02", 2));
    EXPECT_EQ(StringUtility::toValueData(buffer, StringUtility::TextEncodingUtf8), QByteArray("\x01\x02", 2));

    LogCapture log;
    EXPECT_TRUE(StringUtility::toValueData(QJSValue(12), StringUtility::TextEncodingUtf8).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported data type:")));
    log.clear();
    EXPECT_TRUE(StringUtility::toValueData(engine.evaluate(QStringLiteral("[1,2]")), 0).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported data type:")));
    log.clear();
    EXPECT_TRUE(StringUtility::toValueData(QJSValue(QJSValue::NullValue), 0).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported data type:")));
}

} // namespace
