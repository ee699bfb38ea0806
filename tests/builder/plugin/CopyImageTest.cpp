// Copies of a picture at a wanted size and format, read back with
// ImageMagick's identify.

#include "ImageCases.h"
#include "ImageOracle.h"
#include "LogCapture.h"
#include "plugin/Loomcraft.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace CopyImageTest {

using namespace TerrixLoomcraft;
using ImageCases::pixel;
using ImageCases::writePicture;

// Checks the size, format and pixels of what copyImage writes, and its return value and log text
// when it fails. SetUp gives each test its own temporary folder with a red 100 x 80 PNG, which the
// tests copy to other names in that folder. frameOf asks identify for format and size, while pixel
// decodes the file with QImage to tell the picture from the fill colour.
class LoomcraftCopyImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        source = writePicture(folder, QStringLiteral("source.png"), 100, 80, { Qt::red });
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    static ImageOracle::Frame frameOf(const QString& file)
    {
        // Anything but exactly one frame yields a default Frame, and the callers' comparisons of
        // format and size have to reject it.
        const QList<ImageOracle::Frame> frames = ImageOracle::identify(file);
        return frames.size() == 1 ? frames.first() : ImageOracle::Frame();
    }

    QTemporaryDir folder;
    QString source;
    Loomcraft loomcraft;
};

// With only the paths the size stays; the format comes from the suffix.
TEST_F(LoomcraftCopyImage, takesTheFormatFromTheSuffix)
{
    const QList<QPair<QString, QString>> cases { { "copy.png", "PNG" }, { "copy.jpg", "JPEG" }, { "copy.JPEG", "JPEG" },
        { "copy.Jpg", "JPEG" }, { "copy.bmp", "PNG" }, { "copy", "PNG" } };
    for (const auto& c : cases) {
        ASSERT_TRUE(loomcraft.copyImage(source, path(c.first))) << c.first.toStdString();
        const ImageOracle::Frame frame = frameOf(path(c.first));
        EXPECT_EQ(frame.format, c.second) << c.first.toStdString();
        EXPECT_EQ(QSize(frame.width, frame.height), QSize(100, 80)) << c.first.toStdString();
    }
    // An explicit format wins over the suffix, so this .png name holds a JPEG; width and height 0
    // keep the size.
    ASSERT_TRUE(loomcraft.copyImage(source, path("named.png"), 0, 0, Qt::white, QStringLiteral("JPEG")));
    EXPECT_EQ(frameOf(path("named.png")).format, QStringLiteral("JPEG"));
}

// Either side that differs resizes: 100 x 50 of a 100 x 80 picture is 100 x
// 50, the picture fitted and centred on the fill colour.
TEST_F(LoomcraftCopyImage, resizesWhenEitherSideDiffers)
{
    struct Case
    {
        QSize size;
        QPoint picture;
        QPoint fill;
    };
    // For 100 x 50 the scale is 50 / 80, so the picture is about 62 wide with margins of about 19:
    // x = 50 is red, x = 5 is fill. For 100 x 160 the width holds the scale at 1 and the picture
    // covers rows 40 to 119.
    const QList<Case> cases { { { 100, 50 }, { 50, 25 }, { 5, 25 } }, { { 120, 50 }, { 60, 25 }, { 5, 25 } },
        { { 100, 160 }, { 50, 80 }, { 50, 5 } } };
    for (const Case& c : cases) {
        const QString target = path(QStringLiteral("sized-%1x%2.png").arg(c.size.width()).arg(c.size.height()));
        ASSERT_TRUE(loomcraft.copyImage(source, target, c.size.width(), c.size.height(), Qt::blue));
        const ImageOracle::Frame frame = frameOf(target);
        EXPECT_EQ(QSize(frame.width, frame.height), c.size);
        EXPECT_EQ(pixel(target, c.picture.x(), c.picture.y()), QColor(Qt::red)) << c.size.width();
        EXPECT_EQ(pixel(target, c.fill.x(), c.fill.y()), QColor(Qt::blue)) << c.size.width();
    }

    // With both sides equal nothing is fitted, so even the corner keeps the picture's colour.
    ASSERT_TRUE(loomcraft.copyImage(source, path("same.png"), 100, 80, Qt::blue));
    EXPECT_EQ(pixel(path("same.png"), 0, 0), QColor(Qt::red));
}

TEST_F(LoomcraftCopyImage, cropsEvenlyWhenExpanding)
{
    const QString stripes
        = writePicture(folder, QStringLiteral("stripes.png"), 300, 100, { Qt::red, Qt::green, Qt::blue });
    // A 300 x 100 picture covers 100 x 100 unscaled, so 100 columns go on either side and just the
    // green stripe is left; an uneven cut would show at x = 0 or x = 99.
    ASSERT_TRUE(loomcraft.copyImage(stripes, path("crop.png"), 100, 100, Qt::black, QString(), -1,
        Loomcraft::KeepAspectRatioByExpanding, Loomcraft::SmoothTransformation));
    EXPECT_EQ(pixel(path("crop.png"), 0, 50), QColor(Qt::green));
    EXPECT_EQ(pixel(path("crop.png"), 99, 50), QColor(Qt::green));
}

TEST_F(LoomcraftCopyImage, reportsEveryFailureWithoutLeavingAFile)
{
    QFile text(path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    struct Case
    {
        QString source;
        QString target;
        QSize size;
        // Null marks the case that asks for an unknown format; it expects the saving error.
        const char* message;
    };
    // An empty size here is QSize's default of -1 x -1, which copyImage must take as "keep the
    // size" to get as far as saving. notes.png serves twice: as a source that does not decode, and
    // as a file where a target needs a folder.
    const QList<Case> cases { { path("notes.png"), path("a.png"), {}, "Error loading image" },
        { path("missing.png"), path("b.png"), {}, "Error loading image" },
        { source, path("notes.png/c.png"), {}, "Error saving image" },
        { source, path("d.png"), { 100000, 100000 }, "Error transforming image" },
        { source, path("e.png"), {}, nullptr } };
    for (const Case& c : cases) {
        LogCapture log;
        const bool copied = loomcraft.copyImage(c.source, c.target, c.size.width(), c.size.height(), Qt::white,
            c.message ? QString() : QStringLiteral("NOSUCHFORMAT"));
        EXPECT_FALSE(copied) << c.target.toStdString();
        EXPECT_TRUE(log.contains(QLatin1String(c.message ? c.message : "Error saving image")))
            << log.text().toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.target)) << c.target.toStdString();
    }
    // Just source.png and notes.png may remain; the trailing star also finds leftovers with
    // something appended to a target's name.
    EXPECT_EQ(QDir(folder.path()).entryList({ QStringLiteral("*.png*") }, QDir::Files).size(), 2);
}

} // namespace CopyImageTest
