// Picture marker symbols: pictures between Qt and the engine, opacity, URLs
// of every kind, and pictures the engine cannot hold.

#include "symbology/PictureMarkerSymbol.h"
#include "symbology/Symbol_impl.h"
#include "symbology/packed_color.h"

#include "core/Exception.h"
#include "core/path_variables.h"

#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cmath>
#include <cstdint>

using namespace VexaRuntimeQt;

namespace PictureMarkerSymbolTest {

using Engine_picture_marker = Vexa_runtimecore::Map_renderer::Picture_marker_symbol;

// Gives the engine symbol behind a marker, writable even though the marker is const. The cast to a
// reference throws std::bad_cast if the engine object is of another class, so a wrong kind fails
// the test at once. The reference owns nothing and must not outlive the symbol.
Engine_picture_marker& engine_of(const PictureMarkerSymbol& symbol)
{
    return dynamic_cast<Engine_picture_marker&>(*symbol.get_impl()->engine());
}

QImage filled(int width, int height, const QColor& color, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

// A failed ASSERT leaves this helper only, not the test that called it. An image without pixels
// passes, so a size check has to be made by the caller.
void expect_all_pixels(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), color) << x << ", " << y;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit with the reflected polynomial. It starts
// with all bits set and is inverted at the end, so empty input gives 0.
std::uint32_t crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        // The subtraction makes a mask without a branch: a low bit of 1 gives 0xffffffff and lets
        // the polynomial through, a low bit of 0 gives 0 and leaves a plain shift.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The signature and header of a PNG of that size, without any pixel data:
// the header alone names the size.
QByteArray png_header(std::uint32_t width, std::uint32_t height)
{
    QByteArray ihdr("IHDR");
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    ihdr.append(numbers, 8);
    // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter
    // methods and no interlacing. The length is given because the text would otherwise end at its
    // first zero byte.
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    char length[4];
    // The chunk length counts the data alone: 4 bytes of width, 4 of height and the 5 above make
    // 13, without the chunk's name or its checksum.
    qToBigEndian(std::uint32_t(13), length);
    png.append(length, 4);
    png.append(ihdr);
    char crc[4];
    // The checksum covers the chunk's name and data but not the length, which is why ihdr is built
    // apart from png. The result has 8 + 4 + 17 + 4 = 33 bytes.
    qToBigEndian(crc32(ihdr), crc);
    png.append(crc, 4);
    return png;
}

TEST(PictureMarkerImage, RoundTripsThroughTheEngineByteOrder)
{
    const PictureMarkerSymbol symbol(filled(32, 16, QColor(255, 0, 0)));
    const QImage first = symbol.image();
    ASSERT_EQ(first.size(), QSize(32, 16));
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    expect_all_pixels(first, QColor(255, 0, 0));
    EXPECT_EQ(symbol.image(), first) << "the same pixels every time";
    EXPECT_GT(symbol.width(), 0.0f) << "sized from the picture";
    EXPECT_GT(symbol.height(), 0.0f);
    // The picture is 32 x 16, so whatever unit the symbol's size has, the width must be twice the
    // height.
    EXPECT_FLOAT_EQ(symbol.width(), 2 * symbol.height());

    const auto picture = engine_of(symbol).image();
    ASSERT_TRUE(picture && picture->is_valid());
    // Qt's ARGB32 keeps blue in the first byte on a little-endian machine, while the engine wants
    // red there. A missing swap would show as 0 in byte 0 and 255 in byte 2.
    const std::uint8_t* bytes = picture->bitmap()->pixels();
    EXPECT_EQ(bytes[0], 255) << "the engine's first byte is red";
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 255);
}

TEST(PictureMarkerImage, ConvertsOtherFormatsToPremultiplied)
{
    const PictureMarkerSymbol half(filled(3, 3, QColor(0, 0, 255, 128)));
    const QImage image = half.image();
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Reading a pixel divides the alpha out again, so the stored blue of 128 at alpha 128 comes
    // back as 255.
    const QColor read = image.pixelColor(1, 1);
    EXPECT_EQ(read.alpha(), 128);
    EXPECT_EQ(read.blue(), 255);
    EXPECT_EQ(read.red(), 0);
    const auto picture = engine_of(half).image();
    EXPECT_EQ(picture->bitmap()->pixels()[2], 128) << "blue, premultiplied";

    // RGB32 has no alpha of its own, so the colours must come back unchanged and fully opaque.
    const PictureMarkerSymbol rgb(filled(2, 2, QColor(10, 200, 30), QImage::Format_RGB32));
    expect_all_pixels(rgb.image(), QColor(10, 200, 30));
}

TEST(PictureMarkerImage, PicturesTheEngineCannotHoldLeaveAnEmptyPicture)
{
    // 16384 x 16384 pixels over memory that is never touched: the picture is
    // refused before any pixel is read.
    const std::size_t bytes = std::size_t(16384) * 16384 * 4;
    // The size is 1 GiB. MAP_NORESERVE and the read-only private mapping keep it from costing real
    // memory as long as no one touches the pages.
    void* memory = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    {
        // This constructor neither copies nor owns the buffer. The inner scope makes sure that
        // huge, and the copy in cases that shares its data, are gone before munmap takes the
        // memory away.
        const QImage huge(static_cast<const uchar*>(memory), 16384, 16384, QImage::Format_ARGB32);
        struct Case
        {
            const char* name;
            QImage image;
        };
        const Case cases[] = {
            { "null", QImage() },
            { "0 x 0", QImage(0, 0, QImage::Format_ARGB32) },
            { "1 x 100000", filled(1, 100000, Qt::red) },
            { "16384 x 16384", huge },
        };
        for (const Case& c : cases) {
            const PictureMarkerSymbol symbol(c.image);
            EXPECT_TRUE(symbol.image().isNull()) << c.name;
            EXPECT_EQ(symbol.width(), 0.0f) << c.name;
            const auto picture = engine_of(symbol).image();
            // A refused picture still leaves a picture object in the engine, one with no bytes,
            // rather than a null pointer.
            ASSERT_TRUE(picture) << c.name;
            EXPECT_EQ(picture->bitmap()->byte_size(), 0u) << c.name;
        }
    }
    munmap(memory, bytes);
}

TEST(PictureMarkerOpacity, ClampsTruncatesAndMovesTheColourAlpha)
{
    struct Case
    {
        double opacity;
        int alpha;
    };
    for (const Case c : { Case { 1.7, 255 }, Case { -1, 0 }, Case { 0.5, 127 }, Case { 1.0, 255 }, Case { 0.0, 0 },
             Case { 0.999, 254 } }) {
        PictureMarkerSymbol symbol;
        symbol.setOpacity(c.opacity);
        EXPECT_EQ(engine_of(symbol).opacity(), c.alpha) << c.opacity;
        EXPECT_EQ(engine_of(symbol).color().alpha(), c.alpha) << c.opacity;
        EXPECT_DOUBLE_EQ(symbol.opacity(), c.alpha / 255.0) << c.opacity;
    }
    PictureMarkerSymbol symbol;
    symbol.setOpacity(0.5);
    // The earlier 0.5 has to be there first: it shows that NaN leaves the old value alone instead
    // of resetting it.
    symbol.setOpacity(std::nan(""));
    EXPECT_EQ(engine_of(symbol).opacity(), 127) << "NaN is no opacity";
}

class PictureMarkerUrl : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on blue.png
    // being there.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(filled(5, 7, QColor(0, 0, 255)).save(folder.filePath(QStringLiteral("blue.png"))));
    }

    // Google Test makes a new fixture object for each test, so every test has its own folder,
    // removed when the test ends.
    QTemporaryDir folder;
};

TEST_F(PictureMarkerUrl, WebUrlIsKeptAsTextOnly)
{
    PictureMarkerSymbol symbol(filled(4, 4, QColor(255, 0, 0)));
    const QImage before = symbol.image();
    symbol.setUrl(QUrl(QStringLiteral("https://127.0.0.1:9/pins/red.png?size=2")));
    EXPECT_EQ(engine_of(symbol).url, "https://127.0.0.1:9/pins/red.png?size=2");
    // Setting a web URL loads nothing and leaves the picture as it was, unlike the file and
    // resource URLs in the next tests.
    EXPECT_EQ(symbol.image(), before);
    symbol.setUrl(QUrl(QStringLiteral("http://127.0.0.1:9/b.png")));
    EXPECT_EQ(engine_of(symbol).url, "http://127.0.0.1:9/b.png");
}

TEST_F(PictureMarkerUrl, LocalAndResourceUrlsLoadThePicture)
{
    PictureMarkerSymbol symbol;
    symbol.setUrl(QUrl(QStringLiteral("qrc:/symbology/green_4x2.png")));
    ASSERT_EQ(symbol.image().size(), QSize(4, 2));
    expect_all_pixels(symbol.image(), QColor(0, 192, 0));
    EXPECT_GT(symbol.width(), 0.0f);

    PictureMarkerSymbol from_file;
    from_file.setUrl(QUrl::fromLocalFile(folder.filePath(QStringLiteral("blue.png"))));
    ASSERT_EQ(from_file.image().size(), QSize(5, 7));
    expect_all_pixels(from_file.image(), QColor(0, 0, 255));

    set_path_variable(QStringLiteral("SYMBOL_PICTURES"), folder.path());
    PictureMarkerSymbol from_variable;
    // The path names the same blue.png through the variable, so the size 5 x 7 can only come from
    // the variable having been replaced by the folder.
    from_variable.setUrl(QUrl::fromLocalFile(QStringLiteral("$SYMBOL_PICTURES/blue.png")));
    EXPECT_EQ(from_variable.image().size(), QSize(5, 7));
    // Emptied again because the folder goes away with this test.
    set_path_variable(QStringLiteral("SYMBOL_PICTURES"), QString());
}

TEST_F(PictureMarkerUrl, UnreadableOrOversizedFilesLeaveAnEmptyPicture)
{
    QFile huge(folder.filePath(QStringLiteral("huge.png")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(png_header(16384, 16384));
    // Closed before the symbol opens it, so that the bytes are on disk and not in the buffer of
    // the QFile.
    huge.close();
    QFile tall(folder.filePath(QStringLiteral("tall.png")));
    ASSERT_TRUE(tall.open(QIODevice::WriteOnly));
    tall.write(png_header(1, 100000));
    tall.close();
    QFile junk(folder.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();

    for (const QString& name : { QStringLiteral("missing.png"), QStringLiteral("junk.png"), QStringLiteral("huge.png"),
             QStringLiteral("tall.png") }) {
        // Starting with a red picture shows that a failed load drops the old picture instead of
        // keeping it.
        PictureMarkerSymbol symbol(filled(4, 4, QColor(255, 0, 0)));
        symbol.setUrl(QUrl::fromLocalFile(folder.filePath(name)));
        EXPECT_TRUE(symbol.image().isNull()) << name.toStdString();
        const auto picture = engine_of(symbol).image();
        ASSERT_TRUE(picture) << name.toStdString();
        EXPECT_EQ(picture->bitmap()->byte_size(), 0u) << name.toStdString();
    }
    PictureMarkerSymbol symbol(filled(4, 4, QColor(255, 0, 0)));
    symbol.setUrl(QUrl(QStringLiteral("qrc:/symbology/none.png")));
    EXPECT_TRUE(symbol.image().isNull());
}

TEST(PictureMarkerJson, WritesThePictureAndNeverThrows)
{
    PictureMarkerSymbol symbol(filled(2, 2, QColor(255, 0, 0)));
    const QString json = symbol.toJson();
    EXPECT_NE(json.indexOf(QStringLiteral("\"imageData\":\"")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral("\"contentType\":\"image/png\"")), -1) << json.toStdString();
    const PictureMarkerSymbol again(Symbol::fromJson(json));
    // The picture travels inside the text as PNG data. PNG is lossless, so the pixels must match
    // exactly.
    EXPECT_EQ(again.image(), symbol.image());

    // A content type the writer has no text for: the writer refuses, toJson
    // answers an empty text.
    engine_of(symbol).set_content_type(9);
    // The comparison sits inside EXPECT_NO_THROW so that an exception is reported as a failure of
    // this line instead of ending the test.
    EXPECT_NO_THROW(EXPECT_EQ(symbol.toJson(), QString()));
}

TEST(PictureMarkerJson, ReaderTextsReachTheCaller)
{
    PictureMarkerSymbol symbol;
    // A picture that does not decode: the engine keeps no picture.
    symbol.setJson(QStringLiteral(R"({"imageData":"iVBORw0KGgo=","contentType":"image/png"})"));
    EXPECT_TRUE(symbol.image().isNull());
    // Reading differs from writing here: an error in setJson reaches the caller as an Exception,
    // while toJson turns one into an empty text.
    EXPECT_THROW(symbol.setJson(QStringLiteral(R"({"contentType":"image/gif"})")), Exception);
}

} // namespace PictureMarkerSymbolTest
