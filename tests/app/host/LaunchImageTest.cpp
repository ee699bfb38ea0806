/*
 * Writes small one- or two-colour pictures to a temporary folder, has LaunchImage compose a 620 x
 * 300 image from them, and samples single pixels to find where each picture landed. Samples on
 * both sides of an edge pin down its position.
 */
#include "LaunchImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

class LaunchImageTest : public ::testing::Test
{
protected:
    // The folder setting is static and outlives a test, so TearDown() puts the resource path back.
    // Each test gets a new fixture and so a new, empty folder.
    void SetUp() override { LaunchImage::setResourceFolder(m_folder.path() + QLatin1Char('/')); }
    void TearDown() override { LaunchImage::setResourceFolder(QStringLiteral(":/qml/")); }

    // Rows from height / 2 down get the bottom colour: for a height of 100, rows 0 to 49 are top
    // and 50 to 99 bottom. The PNG names used here keep colours exact, which the equality checks
    // need. A failed save ends only this helper, though the test is still marked as failed.
    void writePicture(const QString& name, const QSize& size, const QColor& top, const QColor& bottom)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(top);
        for (int y = size.height() / 2; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, bottom);
        ASSERT_TRUE(image.save(m_folder.filePath(name)));
    }

    static QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    QTemporaryDir m_folder;
};

const QVariantMap kProgramInfo { { QStringLiteral("resources"),
    QVariantMap { { QStringLiteral("appIcon"), QStringLiteral("appicon.png") },
        { QStringLiteral("launchImageOverlay"), QStringLiteral("launch-overlay.png") },
        { QStringLiteral("launchImageBackgroundColor"), QStringLiteral("#31872e") } } } };

// The program's own pictures: no background, a 768 x 768 overlay scaled to
// 300 x 300 and drawn at (160, 0) on the green canvas, the icon unused.
TEST_F(LaunchImageTest, OverlayFitsCentredOnTheCanvas)
{
    writePicture(QStringLiteral("launch-overlay.png"), { 768, 768 }, Qt::red, Qt::red);
    writePicture(QStringLiteral("appicon.png"), { 512, 512 }, Qt::blue, Qt::blue);
    const QImage image = LaunchImage::create(kProgramInfo, 620, 300).toImage();
    ASSERT_EQ(image.size(), QSize(620, 300));
    // The overlay starts at (620 - 300) / 2 = 160 and covers columns 160 to 459, so columns 159
    // and 460 must still show the canvas.
    EXPECT_EQ(at(image, 159, 150), QColor(0x31, 0x87, 0x2e));
    EXPECT_EQ(at(image, 160, 0), QColor(Qt::red));
    EXPECT_EQ(at(image, 459, 299), QColor(Qt::red));
    EXPECT_EQ(at(image, 460, 150), QColor(0x31, 0x87, 0x2e));
}

TEST_F(LaunchImageTest, NoPicturesGiveThePlainCanvas)
{
    const QImage green = LaunchImage::create(kProgramInfo, 620, 300).toImage();
    ASSERT_FALSE(green.isNull());
    EXPECT_EQ(at(green, 0, 0), QColor(0x31, 0x87, 0x2e));
    EXPECT_EQ(at(green, 619, 299), QColor(0x31, 0x87, 0x2e));

    // Without program information there is no colour to use, and the canvas is white.
    const QImage white = LaunchImage::create({}, 620, 300).toImage();
    EXPECT_EQ(at(white, 310, 150), QColor(Qt::white));
}

// A square background covers the canvas and is cropped equally top and bottom:
// its halves meet at the canvas's middle row (smoothing blurs a few rows).
TEST_F(LaunchImageTest, BackgroundCoversAndCropsEqually)
{
    // The empty program information names no background, so this file is found by its default
    // name.
    writePicture(QStringLiteral("launchimage-background.png"), { 100, 100 }, Qt::blue, Qt::green);
    const QImage image = LaunchImage::create({}, 620, 300).toImage();
    // The square grows to 620 x 620 and loses (620 - 300) / 2 = 160 rows at each end, which puts
    // the seam at 310 - 160 = 150. Rows 140 and 160 lie far enough from it to miss the blur.
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::blue));
    EXPECT_EQ(at(image, 10, 140), QColor(Qt::blue));
    EXPECT_EQ(at(image, 10, 160), QColor(Qt::green));
    EXPECT_EQ(at(image, 619, 299), QColor(Qt::green));
}

TEST_F(LaunchImageTest, IconOnlyWhenNoOtherPicture)
{
    writePicture(QStringLiteral("appicon.png"), { 512, 512 }, Qt::red, Qt::red);
    const QImage image = LaunchImage::create({}, 620, 300).toImage();
    // A square of side min(620, 300) / 3 = 100, centred.
    EXPECT_EQ(at(image, 260, 100), QColor(Qt::red));
    // The last pixel inside: the icon covers columns 260 to 359 and rows 100 to 199, from (620 -
    // 100) / 2 and (300 - 100) / 2.
    EXPECT_EQ(at(image, 359, 199), QColor(Qt::red));
    EXPECT_EQ(at(image, 259, 100), QColor(Qt::white));
    EXPECT_EQ(at(image, 360, 199), QColor(Qt::white));
}

} // namespace
