/*
 * Feeds JSON legend replies to the legend classes and checks what they read, drop and write. Text
 * goes in through fromJson, which fills layer infos that hold legend items with decoded images;
 * toJson goes the other way, and the round-trip tests read its text back into a fresh object.
 * Pictures are made in memory, put into the reply as base64 and compared by pixels. Each test
 * builds its own objects, so none needs another to run first.
 */
#include "map/LayerLegendInfo.h"
#include "map/LayerLegendInfoCollection.h"
#include "map/LegendItemInfo.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace VexaRuntimeQt;

namespace {

// ARGB32 stores alpha beside unscaled colours, so a half-transparent colour such as alpha 128
// keeps its red, green and blue as given.
QImage swatch(QRgb colour)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The picture is encoded into a byte array through QBuffer, with no file on disk. Base64 holds no
// character that JSON must escape, so the result can be put between quotes as it is.
QString base64_of(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString::fromLatin1(bytes.toBase64());
}

// QImage's == also compares the format, so equal pictures in two formats would count as different.
// With both in ARGB32, only the size and the colours decide.
bool same_pixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

TEST(Legend, ReplyWithAnItemAndAnEmptyObjectGivesTwoInfos)
{
    const QImage red = swatch(qRgba(200, 10, 10, 255));
    const QString reply = QStringLiteral(R"({"layers":[{"layerId":4,"layerName":"Roads","layerType":"Feature Layer",)"
                                         R"("minScale":50000,"legend":[{"label":"Main","contentType":"image/png",)"
                                         R"("imageData":"%1","values":["a",null,3]},{}]},{}]})")
                              .arg(base64_of(red, "PNG"));
    LayerLegendInfoCollection collection;
    collection.fromJson(reply, QStringLiteral("http://127.0.0.1/svc"));
    const auto infos = collection.layerLegendInfos();
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[0].layerId(), 4);
    EXPECT_EQ(infos[0].layerName(), QStringLiteral("Roads"));
    EXPECT_EQ(infos[0].minScale(), 50000.0);
    // The reply gives no maxScale. Reading sets it to 0, not to the NaN that a fresh info holds.
    EXPECT_EQ(infos[0].maxScale(), 0.0);
    EXPECT_EQ(infos[0].serviceUrl(), QStringLiteral("http://127.0.0.1/svc"));
    // The item without keys is dropped; nulls leave the values.
    ASSERT_EQ(infos[0].legendItems().size(), 1);
    const LegendItemInfo item = infos[0].legendItems().first();
    EXPECT_EQ(item.label(), QStringLiteral("Main"));
    // Three JSON values give two strings: the number 3 becomes "3", and the null leaves no empty
    // entry between them.
    EXPECT_EQ(item.values(), (QStringList { "a", "3" }));
    EXPECT_TRUE(same_pixels(item.image(), red));
    // Absent numbers read as 0, so the empty object is a legend info.
    EXPECT_EQ(infos[1].layerId(), 0);
    EXPECT_TRUE(infos[1].layerName().isEmpty());
    EXPECT_EQ(infos[1].minScale(), 0.0);
    EXPECT_FALSE(infos[1].isEmpty());
}

TEST(Legend, WrittenInfoReadsBackWithItsItemsAndImages)
{
    const QImage blue = swatch(qRgba(0, 0, 255, 128));
    LegendItemInfo item;
    item.fromJson(
        QStringLiteral(R"({"label":"Water","url":"u1","imageData":"%1","values":["x"]})").arg(base64_of(blue, "BMP")));
    ASSERT_FALSE(item.image().isNull());
    // The 14 characters are exactly {"imageData":" and show that the written order does not follow
    // the input, which gave label and url first.
    EXPECT_EQ(item.toJson().left(14), QStringLiteral("{\"imageData\":\""));

    LayerLegendInfo info;
    // The item's own output is set into the legend list as it stands, so what an item writes must
    // also be readable as part of a layer.
    info.fromJson(
        QStringLiteral(R"({"layerId":2,"layerName":"Lakes","legend":[%1]})").arg(item.toJson()), QStringLiteral("s"));
    const QString written = info.toJson();
    EXPECT_TRUE(written.contains(QStringLiteral("\"legend\":[{")));
    EXPECT_TRUE(written.startsWith(QStringLiteral("{\"layerId\":2,\"layerName\":\"Lakes\",\"legend\":[")));
    LayerLegendInfo again;
    again.fromJson(written, QStringLiteral("s"));
    ASSERT_EQ(again.legendItems().size(), 1);
    EXPECT_EQ(again.legendItems().first().label(), QStringLiteral("Water"));
    // Compared with the item's decoded image and not with blue, because the picture has already
    // been through BMP; the check is that writing and reading once more changes nothing further.
    EXPECT_TRUE(same_pixels(again.legendItems().first().image(), item.image()));
}

// What a sub-layer's legend writes reads back as itself; an id of -1 was
// written as absent and came back as 0.
TEST(Legend, WrittenInfosReadBackAsThemselves)
{
    // Each layer text stands beside the id it must read as: -1 stays -1, a missing id gives 0, and
    // the text "12" gives the number 12.
    const struct
    {
        const char* layer;
        int id;
    } cases[] = {
        { R"({"layerId":-1,"layerName":"Roads"})", -1 },
        { R"({"layerId":-1})", -1 },
        { R"({"layerId":0,"legend":[{"label":"A"}]})", 0 },
        { R"({"layerName":"Lakes","minScale":1000})", 0 },
        { R"({"layerId":"12","layerType":"Raster Layer","maxScale":5})", 12 },
    };
    for (const auto& c : cases) {
        LayerLegendInfoCollection collection;
        // Read through the collection because it decides what counts as a layer: even
        // {"layerId":-1} alone must give one info.
        collection.fromJson(QStringLiteral(R"({"layers":[%1]})").arg(QString::fromUtf8(c.layer)), QString());
        ASSERT_EQ(collection.layerLegendInfos().size(), 1) << c.layer;
        const LayerLegendInfo info = collection.layerLegendInfos().first();
        EXPECT_EQ(info.layerId(), c.id) << c.layer;
        LayerLegendInfo again;
        again.fromJson(info.toJson(), QString());
        EXPECT_EQ(again.layerId(), c.id) << c.layer;
        // Comparing the texts also covers the names, scales and items that have no check of their
        // own here.
        EXPECT_EQ(again.toJson(), info.toJson()) << c.layer;
    }
}

// Scales past the double range read as infinity, which JSON cannot write:
// they read as absent, 0, as a scale that is no number does; -0 reads as 0.
// Each is written as it reads and reads back the same.
TEST(Legend, ScalesPastTheDoubleReadAsAbsent)
{
    // The largest double is about 1.797e308, so 7e308 and 2e308 cannot be held and must read as 0.
    // 1.7976931348623157e308 is that largest value and 4.9e-324 the smallest above zero, so both
    // must come through unchanged.
    const struct
    {
        const char* scales;
        double min_scale;
        double max_scale;
    } cases[] = {
        { R"("maxScale":7e308)", 0.0, 0.0 },
        { R"("maxScale":-7e308,"minScale":2e308)", 0.0, 0.0 },
        { R"("minScale":-7e308,"maxScale":5)", 0.0, 5.0 },
        { R"("minScale":-0.0,"maxScale":-0)", 0.0, 0.0 },
        { R"("minScale":1.7976931348623157e308,"maxScale":-1.7976931348623157e308)", 1.7976931348623157e308,
            -1.7976931348623157e308 },
        { R"("minScale":"many","maxScale":null)", 0.0, 0.0 },
        { R"("minScale":4.9e-324,"maxScale":0.5)", 4.9e-324, 0.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scales);
        LayerLegendInfo info;
        info.fromJson(QStringLiteral(R"({"layerName":"Roads",%1})").arg(QString::fromUtf8(c.scales)), QString());
        EXPECT_EQ(info.minScale(), c.min_scale);
        EXPECT_EQ(info.maxScale(), c.max_scale);
        // 0.0 == -0.0 is true, so the comparison above would let a negative zero pass; only
        // signbit tells them apart. The second half exempts scales that are truly negative, such
        // as the lowest double.
        EXPECT_FALSE(std::signbit(info.minScale()) && info.minScale() == 0.0);
        EXPECT_FALSE(std::signbit(info.maxScale()) && info.maxScale() == 0.0);
        LayerLegendInfo again;
        again.fromJson(info.toJson(), QString());
        EXPECT_EQ(again.minScale(), c.min_scale);
        EXPECT_EQ(again.maxScale(), c.max_scale);
        EXPECT_EQ(again.toJson(), info.toJson());
    }
}

TEST(Legend, FreshValuesAreEmptyAndWriteNothing)
{
    LayerLegendInfo info;
    EXPECT_TRUE(info.isEmpty());
    // A fresh info differs from one read out of {}: here the id is -1, the scale is NaN and
    // isEmpty holds, while the read one has id 0, scale 0 and is not empty. NaN never equals
    // itself, hence isnan.
    EXPECT_EQ(info.layerId(), -1);
    EXPECT_TRUE(std::isnan(info.maxScale()));
    EXPECT_EQ(info.toJson(), QStringLiteral("{}"));
    LegendItemInfo item;
    EXPECT_TRUE(item.isEmpty());
    EXPECT_EQ(item.toJson(), QStringLiteral("{}"));
    EXPECT_TRUE(LayerLegendInfoCollection().isEmpty());
}

TEST(Legend, BadRepliesReadEmptyWithoutError)
{
    // About 21 million characters in which the string, the object and the list are all left open,
    // so the reply is both very long and cut short.
    const QString big = QStringLiteral("{\"layers\":[{\"layerName\":\"") + QString(20 * 1024 * 1024, QLatin1Char('x'));
    // The cut reply has one whole layer before the break, and that layer must not be kept. The
    // last case has an object where the list of layers belongs.
    const QString cases[] = {
        QString(),
        QStringLiteral("<html><body>Server error</body></html>"),
        QStringLiteral("[{\"layers\":[{}]}]"),
        QStringLiteral("{\"layers\":[{\"layerId\":1},{\"layerId\":"),
        big,
        QStringLiteral("{\"layers\":{\"layerId\":1}}"),
    };
    for (const QString& reply : cases) {
        LayerLegendInfoCollection collection;
        // Filled first, so that an empty collection afterwards proves that the bad reply cleared
        // the old infos.
        collection.fromJson(QStringLiteral(R"({"layers":[{"layerId":9}]})"), QString());
        ASSERT_FALSE(collection.isEmpty());
        collection.fromJson(reply, QString());
        // Only the first 60 characters go into the message, since one of the replies is millions
        // long.
        EXPECT_TRUE(collection.isEmpty()) << reply.left(60).toStdString();
    }
}

TEST(Legend, ImageDataThatIsNoImageLeavesTheImageNull)
{
    // The first text is not base64 at all. The second is, but decodes to words, so it fails only
    // when a picture is looked for in the bytes.
    const QString cases[] = {
        QStringLiteral("not base64 at all!"),
        QString::fromLatin1(QByteArray("plain text, no picture").toBase64()),
        QStringLiteral(""),
    };
    for (const QString& data : cases) {
        LegendItemInfo item;
        item.fromJson(QStringLiteral(R"({"label":"L","imageData":"%1"})").arg(data));
        EXPECT_TRUE(item.image().isNull());
        // The label still counts: a bad picture costs the item its image and nothing else.
        EXPECT_FALSE(item.isEmpty());
    }
}

// Swatches in every format Qt writes read back, whether their signature
// names the format or Qt has to find it; a damaged picture behind a PNG
// signature stays null.
TEST(Legend, SwatchesOfAnyFormatReadBack)
{
    const QImage green = swatch(qRgba(20, 180, 40, 255));
    for (const char* format : { "PNG", "JPEG", "BMP", "PPM" }) {
        LegendItemInfo item;
        item.fromJson(QStringLiteral(R"({"imageData":"%1"})").arg(base64_of(green, format)));
        ASSERT_FALSE(item.image().isNull()) << format;
        EXPECT_EQ(item.image().size(), green.size()) << format;
        // JPEG loses a little of the colour.
        const QRgb pixel = item.image().pixel(1, 1);
        // The margin lets green lie between 174 and 186; the lossless formats pass it as well.
        EXPECT_NEAR(qGreen(pixel), 180, 6) << format;
        EXPECT_NEAR(qRed(pixel), 20, 6) << format;
    }
    QByteArray damaged = QByteArray::fromBase64(base64_of(green, "PNG").toLatin1());
    // Twenty bytes hold the 8-byte PNG signature, the length and type of the header chunk and the
    // width. The data is still recognised as PNG, but its header is incomplete.
    damaged.truncate(20);
    LegendItemInfo item;
    item.fromJson(QStringLiteral(R"({"label":"L","imageData":"%1"})").arg(QString::fromLatin1(damaged.toBase64())));
    EXPECT_TRUE(item.image().isNull());
}

TEST(Legend, CopiesNeverShareTheirData)
{
    LayerLegendInfoCollection original;
    original.fromJson(QStringLiteral(R"({"layers":[{"layerId":1,"legend":[{"label":"A"}]}]})"), QString());
    LayerLegendInfoCollection copy(original);
    copy.fromJson(QStringLiteral(R"({"layers":[]})"), QString());
    EXPECT_TRUE(copy.isEmpty());
    ASSERT_EQ(original.layerLegendInfos().size(), 1);
    // If this info shared its data with the one inside the original, reading {} into it would show
    // up in the last check, which must still find id 1.
    LayerLegendInfo info = original.layerLegendInfos().first();
    info.fromJson(QStringLiteral("{}"), QString());
    EXPECT_EQ(original.layerLegendInfos().first().layerId(), 1);
}

TEST(Legend, HundredThousandItemsReadInBoundedTime)
{
    QString reply = QStringLiteral("{\"layers\":[{\"layerId\":1,\"legend\":[");
    for (int i = 0; i < 100000; ++i)
        reply += QStringLiteral("{\"label\":\"item %1\"},").arg(i);
    // Each item was added with a comma behind it; the last one has to go or the list is not valid
    // JSON.
    reply.chop(1);
    reply += QStringLiteral("]}]}");
    QElapsedTimer timer;
    // Started once the reply is built, so making the text is not counted; the reading and the two
    // calls that fetch the infos are.
    timer.start();
    LayerLegendInfoCollection collection;
    collection.fromJson(reply, QString());
    ASSERT_EQ(collection.layerLegendInfos().size(), 1);
    EXPECT_EQ(collection.layerLegendInfos().first().legendItems().size(), 100000);
    // Linear work: far below this even on a loaded machine.
    EXPECT_LT(timer.elapsed(), 60000);
}

} // namespace
