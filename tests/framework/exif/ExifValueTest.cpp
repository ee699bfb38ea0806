/*
 * Checks ExifValue by itself, without any file: which type and count a value gets from the C++
 * type it is built from, and what each reading returns. A reading that does not suit the value
 * answers with zero, an empty result or the fraction 0/0 instead of failing. Undefined data is
 * also read as text through its eight-byte character code, and copies are shown to share their
 * data.
 */
#include "ExifFixture.h"

#include "exif/ExifValue.h"

#include <gtest/gtest.h>

namespace {

TEST(ExifValue, NullValue)
{
    const ExifValue null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.type(), ExifValue::Byte);
    EXPECT_EQ(null.count(), 0);
    EXPECT_EQ(null.toLong(), 0u);
    EXPECT_TRUE(null.toString().isEmpty());
    EXPECT_TRUE(ExifValue(null).isNull());

    // An empty Byte list has the same type and count as the null value, so only isNull() tells
    // them apart.
    const ExifValue emptyBytes { QVector<quint8>() };
    EXPECT_EQ(emptyBytes.type(), ExifValue::Byte);
    EXPECT_EQ(emptyBytes.count(), 0);
    EXPECT_FALSE(emptyBytes.isNull());
}

TEST(ExifValue, TextCountsItsTerminator)
{
    const ExifValue make(QStringLiteral("Canon"));
    EXPECT_EQ(make.type(), ExifValue::Ascii);
    // Five letters and the NUL make 6; the readings below leave the NUL out.
    EXPECT_EQ(make.count(), 6);
    EXPECT_EQ(make.toByteArray(), QByteArray("Canon"));
    EXPECT_EQ(make.toString(), QStringLiteral("Canon"));
}

// Each reading answers for any value, with a neutral result when it does not fit.
TEST(ExifValue, ReadingsFitTheValue)
{
    EXPECT_EQ(ExifValue(quint16(300)).toLong(), 300u);
    // A single-number reading needs exactly one element: two Shorts give 0, not the first one.
    EXPECT_EQ(ExifValue(QVector<quint16> { 1, 2 }).toLong(), 0u);
    EXPECT_EQ(ExifValue(ExifRational { 1, 2 }).toLong(), 0u);
    // Numbers are widened but not narrowed. A Short or Byte can be read as something larger, while
    // a Long gives 0 as a Short even when 5 would fit.
    EXPECT_EQ(ExifValue(quint32(5)).toShort(), 0);
    EXPECT_EQ(ExifValue(QVector<quint8> { 7 }).toShort(), 7);
    EXPECT_EQ(ExifValue(QVector<quint8> { 7 }).toByte(), 7);
    // The bits are kept as they are, so -1 reads as the largest unsigned number.
    EXPECT_EQ(ExifValue(qint32(-1)).toLong(), 0xFFFFFFFFu);
    EXPECT_EQ(ExifValue(ExifRational { 3, 4 }).toRational(), (ExifRational { 3, 4 }));
    EXPECT_EQ(ExifValue(QVector<ExifRational> { { 3, 4 }, { 5, 6 } }).toRational(), (ExifRational { 0, 0 }));
    EXPECT_EQ(ExifValue(QVector<ExifSignedRational> { { -3, 4 } }).toSignedRational(), (ExifSignedRational { -3, 4 }));
    EXPECT_TRUE(ExifValue(QVector<ExifSignedRational> { { -3, 4 } }).toRationalVector().isEmpty());
    // List readings want the exact type; a Short is not widened here as toLong() does it.
    EXPECT_TRUE(ExifValue(quint16(3)).toLongVector().isEmpty());
    EXPECT_EQ(ExifValue(QVector<quint32> { 1, 2, 3 }).toLongVector(), (QVector<quint32> { 1, 2, 3 }));
    EXPECT_TRUE(ExifValue(quint16(3)).toByteArray().isEmpty());
    EXPECT_TRUE(ExifValue(quint16(3)).toString().isEmpty());
}

struct EncodingCase
{
    QByteArray bytes;
    ExifValue::TextEncoding encoding;
    QString text;
};

class ExifValueEncoding : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(ExifValueEncoding, PrefixNamesTheCharacterCode)
{
    const ExifValue value(GetParam().bytes);
    EXPECT_EQ(value.encoding(), GetParam().encoding);
    EXPECT_EQ(value.toString(), GetParam().text);
}

// A prefix with nothing after it counts as no encoding. Unicode text without a byte order mark is
// read as little-endian, and FE FF switches to big-endian. JIS is recognised but its text is not
// decoded.
INSTANTIATE_TEST_SUITE_P(Prefixes, ExifValueEncoding,
    ::testing::Values(EncodingCase { QByteArray("ASCII\0\0\0abc", 11), ExifValue::AsciiEncoding, "abc" },
        EncodingCase { QByteArray("ASCII\0\0\0", 8), ExifValue::NoEncoding, "" },
        EncodingCase { QByteArray("\0\0\0\0\0\0\0\0abc", 11), ExifValue::UndefinedEncoding, "abc" },
        EncodingCase { QByteArray("UNICODE\0S\0\xFC\0d\0", 14), ExifValue::UnicodeEncoding, QString::fromUtf8("Süd") },
        EncodingCase { QByteArray("UNICODE\0\xFE\xFF\0S\0d", 14), ExifValue::UnicodeEncoding, "Sd" },
        EncodingCase { QByteArray("JIS\0\0\0\0\0\x30\x22", 10), ExifValue::JisEncoding, "" },
        EncodingCase { QByteArray("Unknown\0text", 12), ExifValue::NoEncoding, "" }));

TEST(ExifValue, CopiesSharePayload)
{
    const ExifValue original(QVector<quint32> { 1, 2, 3 });
    ExifValue copy = original;
    // Equal addresses prove that no elements were copied; constData() does not detach the shared
    // vector.
    EXPECT_EQ(copy.toLongVector().constData(), original.toLongVector().constData());
    copy = ExifValue(QStringLiteral("other"));
    EXPECT_EQ(describe(original), QStringLiteral("Long/3:1 2 3"));
}

} // namespace
