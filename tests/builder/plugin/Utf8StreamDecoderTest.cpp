// The output decoder of Process: a stream cut anywhere decodes as the whole
// would, and invalid bytes as QString::fromUtf8 decodes them.

#include "plugin/Utf8StreamDecoder.h"

#include <gtest/gtest.h>

namespace Utf8StreamDecoderTest {

using TerrixLoomcraft::Utf8StreamDecoder;

// The chunks in turn: the operands of one sum of calls would be evaluated in
// an order the compiler chooses (GCC starts from the last).
QString decodedInThree(const QByteArray& bytes, int first, int second)
{
    Utf8StreamDecoder decoder;
    QString decoded = decoder.decode(bytes.left(first));
    decoded += decoder.decode(bytes.mid(first, second - first));
    decoded += decoder.decode(bytes.mid(second));
    return decoded + decoder.finish();
}

TEST(LoomcraftUtf8StreamDecoder, decodesAStreamCutAnywhereAsTheWhole)
{
    const QList<QByteArray> streams { QByteArray("a\xc3\xa9z\xe2\x82\xac\xf0\x9f\x98\x80!"),
        // Invalid: a stray continuation byte, a lead byte without its
        // continuation, a byte UTF-8 never uses, a zero byte.
        QByteArray("x\x80y\xc3z\xffw\0v", 10), QByteArray("\xe2\x82") };
    for (const QByteArray& stream : streams) {
        Utf8StreamDecoder whole;
        QString expected = whole.decode(stream);
        expected += whole.finish();
        if (stream != QByteArray("\xe2\x82")) {
            EXPECT_EQ(expected, QString::fromUtf8(stream.constData(), stream.size()));
        }
        for (int first = 0; first <= stream.size(); ++first) {
            for (int second = first; second <= stream.size(); ++second)
                EXPECT_EQ(decodedInThree(stream, first, second), expected) << first << " " << second;
        }
    }
}

TEST(LoomcraftUtf8StreamDecoder, endsAnIncompleteCharacterWithAReplacement)
{
    Utf8StreamDecoder decoder;
    EXPECT_EQ(decoder.decode("caf\xc3"), QStringLiteral("caf"));
    EXPECT_EQ(decoder.finish(), QString(QChar::ReplacementCharacter));
    // Afresh: nothing of the old stream is kept.
    EXPECT_EQ(decoder.decode("\xa9"), QString::fromUtf8("\xa9"));
    EXPECT_TRUE(decoder.finish().isEmpty());
}

} // namespace Utf8StreamDecoderTest
