// Launch images and installer pictures composed from a colour and up to three
// pictures, read back with ImageMagick's identify and Python's json module.

#include "ImageCases.h"
#include "ImageOracle.h"
#include "LogCapture.h"
#include "SignedLines.h"
#include "plugin/Loomcraft.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

namespace LaunchImageTest {

using namespace TerrixLoomcraft;
using ImageCases::pixel;
using ImageCases::writePicture;

// Runs createLaunchImage for each platform into a temporary folder and compares the files it
// writes with tables of expected paths and sizes. The default test walks all four tables; the
// later tests pick one image of known size and probe single pixels on both sides of the edges
// where icon, background or overlay should end. The failure tests hold a LogCapture during the
// call and count messages, so a capture has to exist before the call it observes. Paths in the
// tables are relative to the target folder handed to createLaunchImage.
struct Expected
{
    QString file;
    QSize size;
};

// The hdpi entry, 480 x 800, is the one the icon and overlay tests probe, so their pixel positions
// depend on its size.
const QList<Expected> kAndroid { { "drawable-ldpi/splash.png", { 240, 320 } },
    { "drawable-mdpi/splash.png", { 320, 480 } }, { "drawable-hdpi/splash.png", { 480, 800 } },
    { "drawable-xhdpi/splash.png", { 640, 960 } }, { "drawable-xxhdpi/splash.png", { 960, 1440 } } };
const QList<Expected> kIos { { "LaunchImage.launchimage/LaunchImage-640x960.png", { 640, 960 } },
    { "LaunchImage.launchimage/LaunchImage-640x1136.png", { 640, 1136 } },
    { "LaunchImage.launchimage/LaunchImage-320x480.png", { 320, 480 } },
    { "LaunchImage.launchimage/LaunchImage-768x1024.png", { 768, 1024 } },
    { "LaunchImage.launchimage/LaunchImage-1024x768.png", { 1024, 768 } },
    { "LaunchImage.launchimage/LaunchImage-1536x2048.png", { 1536, 2048 } },
    { "LaunchImage.launchimage/LaunchImage-2048x1536.png", { 2048, 1536 } } };
const QList<Expected> kWinRT { { "logo_480x800.png", { 480, 800 } }, { "logo_620x300.png", { 620, 300 } } };
const QList<Expected> kInstaller { { "background.png", { 164, 314 } }, { "watermark.png", { 164, 314 } } };

class LoomcraftLaunchImage : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // A target folder that exists, as winrt and installer need one.
    QString madeFolder(const QString& name) const
    {
        // mkpath also succeeds when the folder is already there, so a test may ask for the same
        // name twice. Android and iOS targets can be passed through path() alone, as
        // createLaunchImage makes their folders itself.
        QDir().mkpath(path(name));
        return path(name);
    }

    QTemporaryDir folder;
    Loomcraft loomcraft;
};

// Without options every platform gets plain white images of its sizes.
TEST_F(LoomcraftLaunchImage, composesWhiteImagesOfEveryPlatformByDefault)
{
    const QList<QPair<QString, QList<Expected>>> platforms { { "android", kAndroid }, { "ios", kIos },
        { "winrt", kWinRT }, { "installer", kInstaller } };
    for (const auto& platform : platforms) {
        // A new capture for each platform keeps the signature check below to the messages of this
        // one call.
        LogCapture log;
        const QString target = madeFolder(platform.first);
        ASSERT_TRUE(loomcraft.createLaunchImage(platform.first, target, {})) << platform.first.toStdString();
        for (const Expected& expected : platform.second) {
            const QString file = QDir(target).filePath(expected.file);
            const QList<ImageOracle::Frame> frames = ImageOracle::identify(file);
            ASSERT_EQ(frames.size(), 1) << file.toStdString();
            EXPECT_EQ(QSize(frames[0].width, frames[0].height), expected.size) << file.toStdString();
            EXPECT_EQ(frames[0].format, QStringLiteral("PNG"));
            EXPECT_TRUE(frames[0].opaque);
            // First pixel, centre and last pixel: a picture drawn in the middle or an edge left
            // unpainted would show in one of them.
            for (const QPoint& point : { QPoint(0, 0), QPoint(expected.size.width() / 2, expected.size.height() / 2),
                     QPoint(expected.size.width() - 1, expected.size.height() - 1) })
                EXPECT_EQ(pixel(file, point.x(), point.y()), QColor(Qt::white)) << file.toStdString();
        }
        // Messages of other categories, such as Qt's own, carry no signature and are passed over.
        for (const LogCapture::Entry& entry : log.entries()) {
            if (entry.category.startsWith(QLatin1String("Terrix.Loomcraft."))) {
                EXPECT_TRUE(beginsWithSignature(entry.text)) << entry.text.toStdString();
            }
        }
    }
}

TEST_F(LoomcraftLaunchImage, writesTheiOSCatalogueWithNineEntries)
{
    // The upper-case name is deliberate input: platform names are matched without regard to case.
    ASSERT_TRUE(loomcraft.createLaunchImage(QStringLiteral("IOS"), path("ios"), {}));
    const QDir set(path("ios/LaunchImage.launchimage"));
    EXPECT_EQ(set.entryList({ QStringLiteral("*.png") }, QDir::Files).size(), 7);

    const QJsonObject contents = ImageOracle::contentsJson(set.filePath(QStringLiteral("Contents.json")));
    EXPECT_TRUE(contents.value("layout").toBool());
    EXPECT_TRUE(contents.value("sortedKeys").toBool());
    EXPECT_EQ(contents.value("info").toObject(), QJsonObject({ { "author", "xcode" }, { "version", 1 } }));
    const QJsonArray images = contents.value("images").toArray();
    // Nine entries share seven files, so some file names occur more than once; the set built below
    // counts the distinct ones.
    ASSERT_EQ(images.size(), 9);
    int withMinimum = 0;
    QSet<QString> files;
    for (const QJsonValue& value : images) {
        const QJsonObject image = value.toObject();
        EXPECT_EQ(image.value("extent").toString(), QStringLiteral("full-screen"));
        if (image.contains("minimum-system-version")) {
            EXPECT_EQ(image.value("minimum-system-version").toString(), QStringLiteral("7.0"));
            ++withMinimum;
        }
        const QString name = image.value("filename").toString();
        // The size is read back from the file name. For LaunchImage-640x1136.png the part after
        // the dash gives 640 before its x, and the part after the first x gives 1136 before the
        // dot. This relies on there being no x in the name ahead of the numbers.
        const QSize size(
            name.section('-', 1).section('x', 0, 0).toInt(), name.section('x', 1).section('.', 0, 0).toInt());
        EXPECT_EQ(image.value("orientation").toString(),
            size.height() < size.width() ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        // The subtype belongs to 640 x 1136 alone: a missing one there fails as much as a stray
        // one elsewhere.
        EXPECT_EQ(image.contains("subtype"), size == QSize(640, 1136)) << name.toStdString();
        files << name;
    }
    EXPECT_EQ(withMinimum, 6);
    EXPECT_EQ(files.size(), 7);
    const QJsonObject first = images.first().toObject();
    // Comparing the whole object also catches an extra key, which checks of single values would
    // let through. Looking at the first two entries by index fixes their order as well.
    EXPECT_EQ(first,
        QJsonObject({ { "extent", "full-screen" }, { "filename", "LaunchImage-640x960.png" }, { "idiom", "iphone" },
            { "minimum-system-version", "7.0" }, { "orientation", "portrait" }, { "scale", "2x" } }));
    EXPECT_EQ(images.at(1).toObject().value("subtype").toString(), QStringLiteral("retina4"));
}

// Only an icon: drawn at a third of the shorter side, centred (160 x 160 in
// 480 x 800); with a background picture the icon is left out.
TEST_F(LoomcraftLaunchImage, drawsTheIconOnlyWithoutOtherPictures)
{
    const QString icon = writePicture(folder, QStringLiteral("icon.png"), 100, 100, { Qt::red });
    ASSERT_TRUE(loomcraft.createLaunchImage(
        QStringLiteral("android"), path("icon"), { { QStringLiteral("iconImage"), icon } }));
    // The shorter side 480 gives an icon of 160, from x = 160 to 319 and y = 320 to 479. The
    // probes lie two or three pixels inside or outside those edges, which leaves room for blending
    // at the rim when the 100 x 100 source is enlarged.
    const QString splash = path("icon/drawable-hdpi/splash.png");
    EXPECT_EQ(pixel(splash, 240, 400), QColor(Qt::red));
    EXPECT_EQ(pixel(splash, 162, 400), QColor(Qt::red));
    EXPECT_EQ(pixel(splash, 317, 400), QColor(Qt::red));
    EXPECT_EQ(pixel(splash, 158, 400), QColor(Qt::white));
    EXPECT_EQ(pixel(splash, 322, 400), QColor(Qt::white));
    EXPECT_EQ(pixel(splash, 240, 322), QColor(Qt::red));
    EXPECT_EQ(pixel(splash, 240, 318), QColor(Qt::white));

    const QString background = writePicture(folder, QStringLiteral("blue.png"), 50, 50, { Qt::blue });
    ASSERT_TRUE(loomcraft.createLaunchImage(QStringLiteral("android"), path("both"),
        { { QStringLiteral("iconImage"), icon }, { QStringLiteral("backgroundImage"), background } }));
    // The centre would be red if the icon were still drawn over the background.
    EXPECT_EQ(pixel(path("both/drawable-hdpi/splash.png"), 240, 400), QColor(Qt::blue));
}

// The background covers the image with its aspect ratio kept: the overflow
// is cropped evenly on both sides, nothing is distorted.
TEST_F(LoomcraftLaunchImage, coversWithTheBackgroundCroppedEvenly)
{
    // Stripes of 100: scaled by 3 to cover 620 x 300, 140 of the 900 are cut
    // on either side, leaving red and blue 160 wide around the green.
    const QString stripes
        = writePicture(folder, QStringLiteral("stripes.png"), 300, 100, { Qt::red, Qt::green, Qt::blue });
    const QString target = madeFolder(QStringLiteral("winrt"));
    // Black is none of the stripe colours, so any part the background fails to cover would stand
    // out from the picture.
    ASSERT_TRUE(loomcraft.createLaunchImage(QStringLiteral("winrt"), target,
        { { QStringLiteral("backgroundImage"), stripes }, { QStringLiteral("backgroundColor"), "black" } }));
    const QString wide = path("winrt/logo_620x300.png");
    // The top and bottom rows matter: a picture fitted inside instead of covering would be about
    // 207 high and leave them black. The columns sit five pixels either side of the stripe borders
    // at 160 and 460, clear of blended pixels.
    for (int y : { 0, 150, 299 }) {
        EXPECT_EQ(pixel(wide, 0, y), QColor(Qt::red)) << y;
        EXPECT_EQ(pixel(wide, 155, y), QColor(Qt::red)) << y;
        EXPECT_EQ(pixel(wide, 165, y), QColor(Qt::green)) << y;
        EXPECT_EQ(pixel(wide, 455, y), QColor(Qt::green)) << y;
        EXPECT_EQ(pixel(wide, 465, y), QColor(Qt::blue)) << y;
        EXPECT_EQ(pixel(wide, 619, y), QColor(Qt::blue)) << y;
    }
}

TEST_F(LoomcraftLaunchImage, fitsTheOverlayInsideOnTheColour)
{
    const QString overlay = writePicture(folder, QStringLiteral("overlay.png"), 100, 50, { Qt::red });
    ASSERT_TRUE(loomcraft.createLaunchImage(QStringLiteral("android"), path("overlay"),
        { { QStringLiteral("overlayImage"), overlay }, { QStringLiteral("backgroundColor"), "#0000ff" } }));
    // 480 x 240 across the middle of 480 x 800, from 280 to 520.
    const QString splash = path("overlay/drawable-hdpi/splash.png");
    // The scale is 480 / 100 = 4.8, so the overlay reaches both side edges, and x = 0 and x = 479
    // must be red. The rows below are five pixels off its upper and lower edges.
    EXPECT_EQ(pixel(splash, 0, 400), QColor(Qt::red));
    EXPECT_EQ(pixel(splash, 479, 400), QColor(Qt::red));
    EXPECT_EQ(pixel(splash, 240, 285), QColor(Qt::red));
    EXPECT_EQ(pixel(splash, 240, 275), QColor(Qt::blue));
    EXPECT_EQ(pixel(splash, 240, 525), QColor(Qt::blue));
}

TEST_F(LoomcraftLaunchImage, failsForPlatformsWithoutLaunchImages)
{
    for (const char* os : { "windows", "macos", "MacOS" }) {
        LogCapture log;
        EXPECT_FALSE(loomcraft.createLaunchImage(QLatin1String(os), path("none"), {})) << os;
        // The message repeats the name as the caller wrote it, so MacOS is expected with its
        // capitals.
        EXPECT_TRUE(log.contains(QStringLiteral("Error creaating for \"%1\"").arg(QLatin1String(os)))) << os;
    }
    LogCapture log;
    // An unknown name takes another path than a known platform without launch images: it logs its
    // own message and not the general one.
    EXPECT_FALSE(loomcraft.createLaunchImage(QStringLiteral("beos"), path("none"), {}));
    EXPECT_TRUE(log.contains(QStringLiteral("Unknown OS \"beos\"")));
    EXPECT_FALSE(log.contains(QStringLiteral("Error creaating for")));
    // All four calls above were given this folder, so none of them may create it before rejecting
    // the platform.
    EXPECT_FALSE(QFileInfo::exists(path("none")));
}

// A picture that cannot be read counts as no picture.
TEST_F(LoomcraftLaunchImage, takesAnUnreadablePictureAsNone)
{
    QFile empty(path("empty.png"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    ASSERT_TRUE(loomcraft.createLaunchImage(QStringLiteral("installer"), madeFolder("installer"),
        { { QStringLiteral("backgroundImage"), path("empty.png") },
            { QStringLiteral("overlayImage"), path("missing.png") }, { QStringLiteral("iconImage"), QString() } }));
    // This is the centre of 164 x 314, where a background, an overlay or an icon would each be
    // visible. White there, together with the successful return, shows that unreadable pictures
    // are neither drawn nor counted as errors.
    EXPECT_EQ(pixel(path("installer/background.png"), 82, 157), QColor(Qt::white));
}

// A set of which any image could not be written reports failure, each image
// logged: winrt and installer into a folder that does not exist, android
// with a density folder blocked by a file.
TEST_F(LoomcraftLaunchImage, failsASetWithAnImageThatCouldNotBeWritten)
{
    struct Missing
    {
        const char* os;
        const char* message;
    };
    for (const Missing& missing : { Missing { "winrt", "Error creating launch image" },
             Missing { "installer", "Error creating installer image" } }) {
        LogCapture log;
        EXPECT_FALSE(loomcraft.createLaunchImage(QLatin1String(missing.os), path("missing"), {})) << missing.os;
        // Both platforms consist of two images, so a count of two shows that the second is still
        // tried after the first has failed.
        EXPECT_EQ(log.text().count(QLatin1String(missing.message)), 2) << log.text().toStdString();
        EXPECT_EQ(log.text().count(QStringLiteral("Error saving image")), 2) << missing.os;
        EXPECT_TRUE(log.contains(QStringLiteral("Error creaating for"))) << missing.os;
    }

    QDir().mkpath(path("android"));
    // A plain file under the name of the density folder keeps that folder from being made, so just
    // this one image cannot be saved.
    QFile blocker(path("android/drawable-xhdpi"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogCapture log;
    EXPECT_FALSE(loomcraft.createLaunchImage(QStringLiteral("android"), path("android"), {}));
    // The closing message is spelled "creaating" and does not contain this fragment, so the count
    // covers the message for the single image alone. A change to either spelling changes what is
    // counted here.
    EXPECT_EQ(log.text().count(QStringLiteral("Error creating")), 1) << log.text().toStdString();
    // The blocked density does not stop the others from being written.
    EXPECT_TRUE(QFileInfo::exists(path("android/drawable-xxhdpi/splash.png")));
}

} // namespace LaunchImageTest
