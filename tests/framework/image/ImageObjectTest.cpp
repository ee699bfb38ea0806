// The image object: blank and filled pixels in every format, transforms in
// place and as copies, text entries, files with their EXIF tags, the
// clipboard.

#include "image/ImageObject.h"
#include "exif/ExifInfo.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPainter>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using Format = ImageObject::ImageFormat;

std::string formatName(int format)
{
    return QMetaEnum::fromType<ImageObject::ImageFormat>().valueToKey(format);
}

// Leaves freed blocks of the given size full of a pattern, so that an image
// allocated next over them shows any pixel it does not set.
void dirtyHeap(qsizetype bytes)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 16; ++i) {
        blocks.push_back(std::malloc(size_t(bytes)));
        std::memset(blocks.back(), 0xA5, size_t(bytes));
    }
    for (void* block : blocks)
        std::free(block);
}

// Every format but Format_Invalid.
std::vector<int> allFormats()
{
    std::vector<int> formats;
    for (int format = ImageObject::ImageFormatMono; format <= ImageObject::ImageFormatGrayscale8; ++format)
        formats.push_back(format);
    return formats;
}

class ImageObjectBlank : public ::testing::TestWithParam<int>
{
};

TEST_P(ImageObjectBlank, ClearAndCreateGiveTransparentPixels)
{
    const Format format = Format(GetParam());
    const QImage probe(7, 5, QImage::Format(format));
    ImageObject object;

    dirtyHeap(probe.sizeInBytes());
    object.clear(7, 5, format);
    dirtyHeap(probe.sizeInBytes());
    std::unique_ptr<ImageObject> created(object.create(7, 5, format));

    for (const QImage& image : { object.image(), created->image() }) {
        ASSERT_EQ(image.size(), QSize(7, 5));
        ASSERT_EQ(image.format(), QImage::Format(format));
        const QColor expected = image.hasAlphaChannel() ? QColor(0, 0, 0, 0) : QColor(0, 0, 0);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(image.pixelColor(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageObjectBlank, ::testing::ValuesIn(allFormats()),
    [](const auto& info) { return formatName(info.param); });

TEST(ImageObject, ClearSizes)
{
    ImageObject object;
    object.clear(100, 50);
    EXPECT_EQ(object.size(), QSize(100, 50));
    EXPECT_EQ(object.format(), ImageObject::ImageFormatARGB32);
    object.clear(100);
    EXPECT_TRUE(object.isEmpty());
    EXPECT_TRUE(std::unique_ptr<ImageObject>(object.create(0, 10))->isEmpty());

    // A format number Qt does not have is refused, and nothing changes.
    object.clear(4, 4);
    LogCapture log;
    object.clear(4, 4, Format(1000));
    object.convertToFormat(Format(-3));
    EXPECT_EQ(object.format(), ImageObject::ImageFormatARGB32);
    EXPECT_TRUE(std::unique_ptr<ImageObject>(object.create(4, 4, Format(1000)))->isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Unknown image format: 1000")));
}

struct PaintCase
{
    Format format;
    QColor fill;
    QColor pixel;
};

class ImageObjectPaint : public ::testing::TestWithParam<PaintCase>
{
};

TEST_P(ImageObjectPaint, FillAndSetPixelGiveTheColour)
{
    const PaintCase& c = GetParam();
    ImageObject object;
    object.clear(4, 3, c.format);
    QSignalSpy contentChanged(&object, &ImageObject::imageContentChanged);

    object.fill(c.fill);
    object.setPixel(2, 1, c.pixel);
    object.setPixel(4, 0, c.pixel); // outside: nothing changes

    EXPECT_EQ(object.format(), c.format);
    EXPECT_EQ(object.pixel(0, 0), c.fill);
    EXPECT_EQ(object.pixel(3, 2), c.fill);
    EXPECT_EQ(object.pixel(2, 1), c.pixel);
    EXPECT_EQ(object.pixel(3, 0), c.fill);
    EXPECT_EQ(contentChanged.count(), 0);
}

std::vector<PaintCase> paintCases()
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    std::vector<PaintCase> cases;
    for (int format : allFormats()) {
        switch (format) {
        case ImageObject::ImageFormatAlpha8:
            break; // no colour at all
        case ImageObject::ImageFormatMono:
        case ImageObject::ImageFormatMonoLSB:
            cases.push_back({ Format(format), QColor(Qt::white), QColor(Qt::black) });
            break;
        case ImageObject::ImageFormatGrayscale8:
            cases.push_back({ Format(format), QColor(0x80, 0x80, 0x80), QColor(0x40, 0x40, 0x40) });
            break;
        default:
            cases.push_back({ Format(format), red, blue });
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageObjectPaint, ::testing::ValuesIn(paintCases()),
    [](const auto& info) { return formatName(info.param.format); });

TEST(ImageObject, PaintedColoursAreOpaque)
{
    ImageObject object;
    object.clear(2, 2);
    object.fill(QColor(255, 0, 0, 64));
    object.setPixel(1, 1, QColor(0, 0, 255, 0));
    EXPECT_EQ(object.image().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(object.image().pixelColor(1, 1), QColor(0, 0, 255));

    QSignalSpy contentChanged(&object, &ImageObject::imageContentChanged);
    object.invertPixels();
    EXPECT_EQ(object.pixel(0, 0), QColor(0, 255, 255));
    EXPECT_EQ(contentChanged.count(), 1);
    EXPECT_FALSE(object.pixel(2, 0).isValid());
}

// A 200 by 100 image: red on the left half, blue on the right.
QImage halves()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(100, 0, 100, 100, Qt::blue);
    return image;
}

struct TransformCase
{
    const char* name;
    std::function<void(ImageObject&)> inPlace;
    std::function<ImageObject*(const ImageObject&)> copying;
    QSize size;
    // A point of the result and its colour.
    QPoint probe;
    QColor colour;
};

void PrintTo(const TransformCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageObjectTransform : public ::testing::TestWithParam<TransformCase>
{
};

TEST_P(ImageObjectTransform, InPlaceAndAsACopy)
{
    const TransformCase& c = GetParam();
    ImageObject object(halves());
    object.exifInfo()->setImageValue(ExifInfo::ImageMake, QStringLiteral("Cam"));
    QSignalSpy imageChanged(&object, &ImageObject::imageChanged);
    QSignalSpy contentChanged(&object, &ImageObject::imageContentChanged);
    QSignalSpy textChanged(&object, &ImageObject::textChanged);

    std::unique_ptr<ImageObject> copy(c.copying(object));
    EXPECT_EQ(object.image(), halves());
    EXPECT_EQ(imageChanged.count(), 0);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(QQmlEngine::objectOwnership(copy.get()), QQmlEngine::JavaScriptOwnership);
    // A copy's EXIF information holds its size and nothing else.
    EXPECT_EQ(copy->exifInfo()->imageTags(), QVariantList({ ExifInfo::ImageWidth, ExifInfo::ImageLength }));
    EXPECT_EQ(copy->exifInfo()->imageValue(ExifInfo::ImageWidth).toInt(), c.size.width());

    c.inPlace(object);
    EXPECT_EQ(object.size(), c.size);
    EXPECT_EQ(object.image(), copy->image());
    EXPECT_EQ(object.pixel(c.probe.x(), c.probe.y()), c.colour);
    EXPECT_EQ(imageChanged.count(), 1);
    EXPECT_EQ(contentChanged.count(), 1);
    EXPECT_EQ(textChanged.count(), 1);
    EXPECT_EQ(object.exifInfo()->imageValue(ExifInfo::ImageWidth).toInt(), c.size.width());
    EXPECT_EQ(object.exifInfo()->imageValue(ExifInfo::ImageLength).toInt(), c.size.height());
    EXPECT_EQ(object.exifInfo()->imageValue(ExifInfo::ImageMake).toString(), QStringLiteral("Cam"));
}

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

INSTANTIATE_TEST_SUITE_P(Operations, ImageObjectTransform,
    ::testing::Values(TransformCase { "scale", [](ImageObject& o) { o.scale(50, 50); },
                          [](const ImageObject& o) { return o.scaled(50, 50); }, { 50, 25 }, { 40, 10 }, kBlue },
        TransformCase { "scaleIgnoringAspect", [](ImageObject& o) { o.scale(50, 50, ImageObject::AspectRatioIgnore); },
            [](const ImageObject& o) { return o.scaled(50, 50, ImageObject::AspectRatioIgnore); }, { 50, 50 },
            { 10, 40 }, kRed },
        TransformCase { "scaleToWidth",
            [](ImageObject& o) { o.scaleToWidth(100, ImageObject::TransformationModeSmooth); },
            [](const ImageObject& o) { return o.scaledToWidth(100, ImageObject::TransformationModeSmooth); },
            { 100, 50 }, { 10, 10 }, kRed },
        TransformCase { "scaleToHeight", [](ImageObject& o) { o.scaleToHeight(25); },
            [](const ImageObject& o) { return o.scaledToHeight(25); }, { 50, 25 }, { 45, 5 }, kBlue },
        TransformCase { "convertToFormat", [](ImageObject& o) { o.convertToFormat(ImageObject::ImageFormatRGB16); },
            [](const ImageObject& o) { return o.convertedToFormat(ImageObject::ImageFormatRGB16); }, { 200, 100 },
            { 150, 50 }, kBlue },
        TransformCase { "mirror", [](ImageObject& o) { o.mirror(true, false); },
            [](const ImageObject& o) { return o.mirrored(true, false); }, { 200, 100 }, { 10, 10 }, kBlue },
        // Outside the image the clip is zero-filled: transparent, read opaque.
        TransformCase { "clip", [](ImageObject& o) { o.clip(150, 50, 100, 100); },
            [](const ImageObject& o) { return o.copy(150, 50, 100, 100); }, { 100, 100 }, { 90, 90 }, QColor(0, 0, 0) },
        TransformCase { "clipRect", [](ImageObject& o) { o.clip(QRect(90, 0, 20, 10)); },
            [](const ImageObject& o) { return o.copy(QRect(90, 0, 20, 10)); }, { 20, 10 }, { 5, 5 }, kRed },
        // Clockwise in image coordinates: the left half comes out on top.
        TransformCase { "rotate", [](ImageObject& o) { o.rotate(90); },
            [](const ImageObject& o) { return o.rotated(90); }, { 100, 200 }, { 50, 10 }, kRed },
        TransformCase { "rotateAboutACorner", [](ImageObject& o) { o.rotate(-90, 0, 0); },
            [](const ImageObject& o) { return o.rotated(-90, 0, 0); }, { 100, 200 }, { 50, 10 }, kBlue }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageObject, UnchangedResultEmitsNothing)
{
    ImageObject object(halves());
    QSignalSpy imageChanged(&object, &ImageObject::imageChanged);
    object.scale(200, 100);
    object.rotate(0);
    object.clip(0, 0, 200, 100);
    object.setImage(halves());
    EXPECT_EQ(imageChanged.count(), 0);
}

TEST(ImageObject, TextEntries)
{
    ImageObject object(halves());
    QSignalSpy textChanged(&object, &ImageObject::textChanged);
    object.setText(QStringLiteral("Title"), QStringLiteral("Oak"));
    object.setText(QStringLiteral("Author"), QStringLiteral("Ann"));
    EXPECT_EQ(textChanged.count(), 2);
    EXPECT_EQ(object.text(QStringLiteral("Title")), QStringLiteral("Oak"));
    EXPECT_EQ(object.textKeys(), QStringList({ QStringLiteral("Author"), QStringLiteral("Title") }));
    EXPECT_EQ(object.textValues().value(QStringLiteral("Author")), QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(object.text(), QStringLiteral("Author: Ann\n\nTitle: Oak"));
}

class ImageObjectFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        photo = temp.filePath(QStringLiteral("photo.jpg"));
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(photo));
        ExifInfo exif;
        exif.setImageValue(ExifInfo::ImageMake, QStringLiteral("Cam"));
        exif.setGpsLatitude(45.5);
        ASSERT_TRUE(exif.save(photo));

        png = temp.filePath(QStringLiteral("plain.png"));
        ASSERT_TRUE(image.save(png));
    }

    QStringList files() const { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir temp;
    QString photo;
    QString png;
};

TEST_F(ImageObjectFiles, LoadingAJpegTakesItsTagsAndAPngClearsThem)
{
    ImageObject object;
    QSignalSpy imageChanged(&object, &ImageObject::imageChanged);
    QSignalSpy textChanged(&object, &ImageObject::textChanged);

    ASSERT_TRUE(object.load(photo));
    EXPECT_EQ(object.size(), QSize(16, 8));
    ExifInfo* exif = object.exifInfo();
    EXPECT_EQ(exif->filePath(), photo);
    EXPECT_EQ(exif->imageValue(ExifInfo::ImageMake), QVariant(QStringLiteral("Cam")));
    EXPECT_EQ(exif->gpsLatitude(), 45.5);
    // The tags are the file's: the image's size is not added.
    EXPECT_EQ(exif->imageTags(), QVariantList { ExifInfo::ImageMake });

    ASSERT_TRUE(object.load(QUrl::fromLocalFile(png)));
    EXPECT_TRUE(exif->imageTags().isEmpty());
    EXPECT_TRUE(exif->gpsTags().isEmpty());
    EXPECT_EQ(object.exifInfo(), exif);

    EXPECT_FALSE(object.load(temp.filePath(QStringLiteral("missing.png"))));
    EXPECT_TRUE(object.isEmpty());
    EXPECT_EQ(imageChanged.count(), 3);
    EXPECT_EQ(textChanged.count(), 3);
}

TEST_F(ImageObjectFiles, SavingAScaledJpegWritesItsNewSizeWithTheOtherTags)
{
    ImageObject object;
    ASSERT_TRUE(object.load(photo));
    object.scaleToWidth(8);
    const QString out = temp.filePath(QStringLiteral("small.jpg"));
    ASSERT_TRUE(object.save(out, QString(), 80));

    ExifInfo written;
    ASSERT_TRUE(written.load(out));
    EXPECT_EQ(written.imageValue(ExifInfo::ImageWidth).toInt(), 8);
    EXPECT_EQ(written.imageValue(ExifInfo::ImageLength).toInt(), 4);
    EXPECT_EQ(written.imageValue(ExifInfo::ImageMake), QVariant(QStringLiteral("Cam")));
    EXPECT_EQ(written.gpsLatitude(), 45.5);
    EXPECT_EQ(QImage(out).size(), QSize(8, 4));

    // Other formats carry no EXIF block; an explicit format beats the suffix.
    const QString asPng = temp.filePath(QStringLiteral("small.img"));
    ASSERT_TRUE(object.save(QUrl::fromLocalFile(asPng), QStringLiteral("png")));
    EXPECT_TRUE(QFile(asPng).open(QIODevice::ReadOnly));
    EXPECT_EQ(QImage(asPng).size(), QSize(8, 4));
    EXPECT_FALSE(ExifInfo().load(asPng));
}

// Qt's writer succeeding is not enough: when the EXIF block cannot be
// written the save fails, and the file on disk stays as it was.
TEST_F(ImageObjectFiles, FailedExifWriteFailsTheSaveAndKeepsTheFile)
{
    ImageObject object;
    ASSERT_TRUE(object.load(photo));
    const QByteArray before = [this] {
        QFile file(photo);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    object.exifInfo()->setExtendedValue(ExifInfo::ExtendedMakerNote, QByteArray(70000, 'm'));
    object.scaleToWidth(4);

    LogCapture log;
    EXPECT_FALSE(object.save(photo));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to write EXIF into:")));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(files(), QStringList({ QStringLiteral("photo.jpg"), QStringLiteral("plain.png") }));
}

// A photo standing on its side (orientation 6: turn clockwise to view) whose
// left half is red: loaded upright, the red half is on top, the tag reads 1
// and the other tags stay; a maximum width shrinks it while decoding.
TEST_F(ImageObjectFiles, UprightLoadTurnsByTheOrientationAndShrinks)
{
    const QString sideways = temp.filePath(QStringLiteral("sideways.jpg"));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, 100, 100, Qt::red);
    ASSERT_TRUE(image.save(sideways, nullptr, 95));
    ExifInfo exif;
    exif.setImageValue(ExifInfo::ImageOrientation, 6);
    exif.setGpsLatitude(-33.5);
    ASSERT_TRUE(exif.save(sideways));

    ImageObject object;
    EXPECT_EQ(object.uprightSize(sideways), QSize(100, 200));
    ASSERT_TRUE(object.loadUpright(sideways));
    EXPECT_EQ(object.size(), QSize(100, 200));
    EXPECT_GT(qRed(object.image().pixel(50, 20)), 200);
    EXPECT_LT(qRed(object.image().pixel(50, 180)), 50);
    EXPECT_EQ(object.exifInfo()->imageValue(ExifInfo::ImageOrientation).toInt(), 1);

    ASSERT_TRUE(object.loadUpright(sideways, 50));
    EXPECT_EQ(object.size(), QSize(50, 100));
    EXPECT_GT(qRed(object.image().pixel(25, 10)), 200);
    const QString out = temp.filePath(QStringLiteral("upright.jpg"));
    ASSERT_TRUE(object.save(out));
    ExifInfo written;
    ASSERT_TRUE(written.load(out));
    EXPECT_EQ(written.imageValue(ExifInfo::ImageOrientation).toInt(), 1);
    EXPECT_EQ(written.gpsLatitude(), -33.5);
    EXPECT_EQ(QImage(out).size(), QSize(50, 100));

    // Without an orientation nothing turns; narrower pictures keep their size.
    ASSERT_TRUE(object.loadUpright(photo, 100));
    EXPECT_EQ(object.size(), QSize(16, 8));
    EXPECT_FALSE(object.exifInfo()->imageValue(ExifInfo::ImageOrientation).isValid());

    EXPECT_FALSE(object.loadUpright(temp.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_TRUE(object.isEmpty());
    EXPECT_FALSE(object.uprightSize(temp.filePath(QStringLiteral("missing.jpg"))).isValid());
}

TEST_F(ImageObjectFiles, UnwritableTargetsFail)
{
    ImageObject object;
    ASSERT_TRUE(object.load(png));
    EXPECT_FALSE(object.save(temp.filePath(QStringLiteral("no/such/folder/a.png"))));
    EXPECT_FALSE(object.save(temp.filePath(QStringLiteral("a.unknownformat"))));
    EXPECT_FALSE(object.save(temp.filePath(QStringLiteral("noSuffix"))));
    EXPECT_FALSE(ImageObject().save(temp.filePath(QStringLiteral("empty.png"))));
    EXPECT_EQ(files(), QStringList({ QStringLiteral("photo.jpg"), QStringLiteral("plain.png") }));
}

TEST(ImageObject, ClipboardRoundTrip)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("words"));
    ImageObject source(halves());
    ImageObject target;
    EXPECT_FALSE(target.canPasteFromClipboard());
    EXPECT_FALSE(target.pasteFromClipboard());
    EXPECT_TRUE(target.isEmpty());

    // A null image leaves the clipboard alone.
    EXPECT_FALSE(target.copyToClipboard());
    EXPECT_EQ(clipboard->text(), QStringLiteral("words"));

    QSignalSpy canPaste(&target, &ImageObject::canPasteFromClipboardChanged);
    ASSERT_TRUE(source.copyToClipboard());
    EXPECT_GE(canPaste.count(), 1);
    EXPECT_TRUE(target.canPasteFromClipboard());
    ASSERT_TRUE(target.pasteFromClipboard());
    EXPECT_EQ(target.size(), QSize(200, 100));
    EXPECT_EQ(target.pixel(150, 50), kBlue);
    EXPECT_EQ(target.exifInfo()->imageValue(ExifInfo::ImageWidth).toInt(), 200);
}

} // namespace
