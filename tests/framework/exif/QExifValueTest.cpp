/*
 * Pins down how an EXIF value is built from C++ types and read back. The first tests cover type,
 * count and the scalar, vector and text readings, including readings that do not fit the stored
 * type. A parameterized test then feeds byte arrays with different character code prefixes to the
 * text decoding. The last test checks that copies share their data until one of them is assigned
 * anew.
 */
#include "ExifFixture.h"

#include "exif/QExifValue.h"

#include <gtest/gtest.h>

namespace {

TEST(QExifValue, NullValue)
{
    const QExifValue null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.type(), QExifValue::Byte);
    EXPECT_EQ(null.count(), 0);
    EXPECT_EQ(null.toLong(), 0u);
    EXPECT_TRUE(null.toString().isEmpty());
    EXPECT_TRUE(QExifValue(null).isNull());

    // An empty vector has the same type and count as a null value, so isNull() is the one thing
    // here that tells them apart.
    const QExifValue emptyBytes { QVector<quint8>() };
    EXPECT_EQ(emptyBytes.type(), QExifValue::Byte);
    EXPECT_EQ(emptyBytes.count(), 0);
    EXPECT_FALSE(emptyBytes.isNull());
}

TEST(QExifValue, TextCountsItsTerminator)
{
    const QExifValue make(QStringLiteral("Canon"));
    EXPECT_EQ(make.type(), QExifValue::Ascii);
    // Five letters and the closing NUL make 6; the NUL is counted but not handed out by the
    // readings below.
    EXPECT_EQ(make.count(), 6);
    EXPECT_EQ(make.toByteArray(), QByteArray("Canon"));
    EXPECT_EQ(make.toString(), QStringLiteral("Canon"));
}

// Each reading answers for any value, with a neutral result when it does not fit.
TEST(QExifValue, ReadingsFitTheValue)
{
    EXPECT_EQ(QExifValue(quint16(300)).toLong(), 300u);
    EXPECT_EQ(QExifValue(QVector<quint16> { 1, 2 }).toLong(), 0u);
    EXPECT_EQ(QExifValue(QExifRational { 1, 2 }).toLong(), 0u);
    EXPECT_EQ(QExifValue(quint32(5)).toShort(), 0);
    // A vector of one element reads like a single value, whereas the two elements above give 0.
    EXPECT_EQ(QExifValue(QVector<quint8> { 7 }).toShort(), 7);
    EXPECT_EQ(QExifValue(QVector<quint8> { 7 }).toByte(), 7);
    // The signed value is reinterpreted bit by bit, not clamped: -1 becomes 0xFFFFFFFF.
    EXPECT_EQ(QExifValue(qint32(-1)).toLong(), 0xFFFFFFFFu);
    EXPECT_EQ(QExifValue(QExifRational { 3, 4 }).toRational(), (QExifRational { 3, 4 }));
    EXPECT_EQ(QExifValue(QVector<QExifRational> { { 3, 4 }, { 5, 6 } }).toRational(), (QExifRational { 0, 0 }));
    EXPECT_EQ(
        QExifValue(QVector<QExifSignedRational> { { -3, 4 } }).toSignedRational(), (QExifSignedRational { -3, 4 }));
    EXPECT_TRUE(QExifValue(QVector<QExifSignedRational> { { -3, 4 } }).toRationalVector().isEmpty());
    EXPECT_TRUE(QExifValue(quint16(3)).toLongVector().isEmpty());
    EXPECT_EQ(QExifValue(QVector<quint32> { 1, 2, 3 }).toLongVector(), (QVector<quint32> { 1, 2, 3 }));
    EXPECT_TRUE(QExifValue(quint16(3)).toByteArray().isEmpty());
    EXPECT_TRUE(QExifValue(quint16(3)).toString().isEmpty());
}

struct EncodingCase
{
    QByteArray bytes;
    QExifValue::TextEncoding encoding;
    QString text;
};

class QExifValueEncoding : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(QExifValueEncoding, PrefixNamesTheCharacterCode)
{
    const QExifValue value(GetParam().bytes);
    EXPECT_EQ(value.encoding(), GetParam().encoding);
    EXPECT_EQ(value.toString(), GetParam().text);
}

// The first 8 bytes name the character code and the text follows. Lengths are given because the
// literals contain NUL bytes. A prefix without text counts as no encoding. UNICODE text is read as
// little-endian unless the mark FE FF announces big-endian, and JIS is recognized but yields no
// text.
INSTANTIATE_TEST_SUITE_P(Prefixes, QExifValueEncoding,
    ::testing::Values(EncodingCase { QByteArray("ASCII\0\0\0abc", 11), QExifValue::AsciiEncoding, "abc" },
        EncodingCase { QByteArray("ASCII\0\0\0", 8), QExifValue::NoEncoding, "" },
        EncodingCase { QByteArray("\0\0\0\0\0\0\0\0abc", 11), QExifValue::UndefinedEncoding, "abc" },
        EncodingCase { QByteArray("UNICODE\0S\0\xFC\0d\0", 14), QExifValue::UnicodeEncoding, QString::fromUtf8("Süd") },
        EncodingCase { QByteArray("UNICODE\0\xFE\xFF\0S\0d", 14), QExifValue::UnicodeEncoding, "Sd" },
        EncodingCase { QByteArray("JIS\0\0\0\0\0\x30\x22", 10), QExifValue::JisEncoding, "" },
        EncodingCase { QByteArray("Unknown\0text", 12), QExifValue::NoEncoding, "" }));

TEST(QExifValue, CopiesSharePayload)
{
    const QExifValue original(QVector<quint32> { 1, 2, 3 });
    QExifValue copy = original;
    // Equal addresses show that both vectors use one buffer; a deep copy would have a second one.
    EXPECT_EQ(copy.toLongVector().constData(), original.toLongVector().constData());
    copy = QExifValue(QStringLiteral("other"));
    EXPECT_EQ(describe(original), QStringLiteral("Long/3:1 2 3"));
}

} // namespace
