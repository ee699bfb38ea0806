// App icon sets from one picture, read back with ImageMagick's identify,
// Python's json module and Qt's ICNS reader.

#include "ImageCases.h"
#include "ImageOracle.h"
#include "LogCapture.h"
#include "SignedLines.h"
#include "plugin/Loomcraft.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

namespace AppIconTest {

using namespace TerrixLoomcraft;
using ImageCases::pixel;
using ImageCases::writePicture;

// Gives each test its own temporary folder, a plain red 256 x 256 picture and a new Loomcraft, so
// no test sees another's files.
class LoomcraftAppIcon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(folder.isValid());
        square = writePicture(folder, QStringLiteral("square.png"), 256, 256, { Qt::red });
    }

    // Only builds the path: folders such as "win" are not made here, so the tests that write to
    // them also show that createAppIcon makes missing folders.
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Looks only at the categories below "Terrix.Loomcraft.", as messages from Qt itself carry no
    // signature. It passes when there are no such lines, so a test that expects a message has to
    // look for it separately.
    static void expectSignedLines(const LogCapture& log)
    {
        for (const LogCapture::Entry& entry : log.entries()) {
            if (entry.category.startsWith(QLatin1String("Terrix.Loomcraft."))) {
                EXPECT_TRUE(beginsWithSignature(entry.text)) << entry.text.toStdString();
            }
        }
    }

    QTemporaryDir folder;
    QString square;
    Loomcraft loomcraft;
};

TEST_F(LoomcraftAppIcon, writesTheWindowsIconWithFourSizes)
{
    LogCapture log;
    ASSERT_TRUE(loomcraft.createAppIcon(QStringLiteral("windows"), square, path("win/app.ico")));
    QList<QSize> sizes;
    for (const ImageOracle::Frame& frame : ImageOracle::identify(path("win/app.ico"))) {
        EXPECT_EQ(frame.format, QStringLiteral("ICO"));
        sizes << QSize(frame.width, frame.height);
    }
    // One file holds all four sizes. The list comparison also fixes their order, smallest first,
    // and fails on an additional frame.
    EXPECT_EQ(sizes, QList<QSize>({ QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(96, 96) }));
    expectSignedLines(log);
}

TEST_F(LoomcraftAppIcon, writesTheAndroidDrawables)
{
    ASSERT_TRUE(loomcraft.createAppIcon(QStringLiteral("android"), square, path("android")));
    // The sizes follow Android's density factors on a base of 48 pixels: 0.75 gives 36 for ldpi,
    // 1.5 gives 72 for hdpi and 3 gives 144 for xxhdpi.
    const QList<QPair<QString, int>> drawables { { "ldpi", 36 }, { "mdpi", 48 }, { "hdpi", 72 }, { "xhdpi", 96 },
        { "xxhdpi", 144 } };
    for (const auto& drawable : drawables) {
        const QList<ImageOracle::Frame> frames
            = ImageOracle::identify(path(QStringLiteral("android/drawable-%1/icon.png").arg(drawable.first)));
        // Has to end the test on failure, since frames[0] is read next and an empty list has no
        // first element.
        ASSERT_EQ(frames.size(), 1) << drawable.first.toStdString();
        EXPECT_EQ(frames[0].format, QStringLiteral("PNG"));
        EXPECT_EQ(QSize(frames[0].width, frames[0].height), QSize(drawable.second, drawable.second));
    }
}

TEST_F(LoomcraftAppIcon, writesTheMacOSIconReadableByQt)
{
    ASSERT_TRUE(loomcraft.createAppIcon(QStringLiteral("macos"), square, path("mac/app.icns")));
    QFile file(path("mac/app.icns"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("icns"));
    // Naming the format makes Qt use its ICNS reader, which then has to accept the file by its
    // content.
    QImageReader reader(path("mac/app.icns"), "icns");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), image.height());
    // The source is one solid red, so the centre must come back as exactly that colour whichever
    // of the icon's sizes the reader returns.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
}

TEST_F(LoomcraftAppIcon, writesTheiOSAssetCatalogue)
{
    ASSERT_TRUE(loomcraft.createAppIcon(QStringLiteral("ios"), square, path("ios")));
    const QDir set(path("ios/AppIcon.appiconset"));
    const QStringList files = set.entryList({ QStringLiteral("*.png") }, QDir::Files);
    EXPECT_EQ(files.size(), 14);

    const QJsonObject contents = ImageOracle::contentsJson(set.filePath(QStringLiteral("Contents.json")));
    EXPECT_TRUE(contents.value("layout").toBool());
    EXPECT_TRUE(contents.value("sortedKeys").toBool());
    EXPECT_EQ(contents.value("info").toObject(), QJsonObject({ { "author", "xcode" }, { "version", 1 } }));
    const QJsonArray images = contents.value("images").toArray();
    // There are more entries than files, because entries with the same pixel size share one: 20
    // points at 2x and 40 points at 1x would both name AppIcon-40.png. The set below counts the
    // distinct names and has to arrive at the 14 files found in the folder.
    ASSERT_EQ(images.size(), 17);
    QSet<QString> named;
    for (const QJsonValue& value : images) {
        const QJsonObject image = value.toObject();
        // QJsonObject returns its keys sorted, so this does not depend on their order in the file,
        // but it does fail on a missing or additional key.
        EXPECT_EQ(image.keys(), QStringList({ "filename", "idiom", "scale", "size" }));
        // The pixel size is worked out from the entry's own text: size "60x60" gives 60 points and
        // scale "3x" without its last letter gives 3, so the file has to be AppIcon-180.png and
        // measure 180 x 180.
        const int points = image.value("size").toString().section('x', 0, 0).toInt();
        const int scale = image.value("scale").toString().chopped(1).toInt();
        // Rebuilding the text from the number shows that both sides are equal and whole; a size
        // such as "83.5x83.5" would read as 0 points and fail here.
        EXPECT_EQ(image.value("size").toString(), QStringLiteral("%1x%1").arg(points));
        EXPECT_EQ(image.value("filename").toString(), QStringLiteral("AppIcon-%1.png").arg(points * scale));
        const QList<ImageOracle::Frame> frames
            = ImageOracle::identify(set.filePath(image.value("filename").toString()));
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0].width, points * scale);
        EXPECT_EQ(frames[0].height, points * scale);
        named << image.value("filename").toString();
    }
    EXPECT_EQ(named.size(), 14);
    EXPECT_EQ(images.first().toObject().value("idiom").toString(), QStringLiteral("iphone"));
    EXPECT_EQ(images.last().toObject().value("idiom").toString(), QStringLiteral("ipad"));
}

TEST_F(LoomcraftAppIcon, writesTheWinRTLogosWithTheWideOneStretched)
{
    // Two colours side by side, red on the left and blue on the right, make it visible how far the
    // picture reaches in the wide logo.
    const QString halves = writePicture(folder, QStringLiteral("halves.png"), 200, 200, { Qt::red, Qt::blue });
    ASSERT_TRUE(loomcraft.createAppIcon(QStringLiteral("winrt"), halves, path("winrt")));
    for (const QSize& size : { QSize(30, 30), QSize(44, 44), QSize(50, 50), QSize(70, 70), QSize(71, 71),
             QSize(150, 150), QSize(310, 310), QSize(310, 150) }) {
        const QString file = path(QStringLiteral("winrt/logo_%1x%2.png").arg(size.width()).arg(size.height()));
        const QList<ImageOracle::Frame> frames = ImageOracle::identify(file);
        ASSERT_EQ(frames.size(), 1) << file.toStdString();
        EXPECT_EQ(QSize(frames[0].width, frames[0].height), size) << file.toStdString();
    }
    // Stretched: the halves reach the left and right edges at every height.
    const QString wide = path("winrt/logo_310x150.png");
    // The columns 2 and 307 lie just inside the edges of the 310 pixel width. A square picture
    // fitted without stretching would be 150 wide and leave 80 pixels on each side, so neither
    // column would show its colour.
    for (int y : { 0, 75, 149 }) {
        EXPECT_EQ(pixel(wide, 2, y), QColor(Qt::red)) << y;
        EXPECT_EQ(pixel(wide, 307, y), QColor(Qt::blue)) << y;
    }
}

// A picture that is not square is squared on black, or on the colour the
// options name; a square one keeps its transparency unless a colour is named.
TEST_F(LoomcraftAppIcon, squaresAPictureOnTheBackgroundColour)
{
    const QString wide = writePicture(folder, QStringLiteral("wide.png"), 200, 100, { Qt::red });
    struct Case
    {
        QVariantMap options;
        // The colour expected above and below the picture.
        QColor band;
    };
    const QList<Case> cases { { {}, Qt::black }, { { { "backgroundColor", "#00ff00" } }, QColor(0, 255, 0) } };
    for (const Case& c : cases) {
        // The colour's name, such as "#00ff00", gives each case its own folder, so the second
        // cannot pass on files left by the first.
        const QString target = path(QStringLiteral("square-%1").arg(c.band.name()));
        ASSERT_TRUE(loomcraft.createAppIcon(QStringLiteral("android"), wide, target, c.options));
        const QString icon = target + QStringLiteral("/drawable-xxhdpi/icon.png");
        // 144 x 144: bands of 36 above and below the picture.
        EXPECT_EQ(pixel(icon, 72, 10), c.band);
        EXPECT_EQ(pixel(icon, 72, 133), c.band);
        EXPECT_EQ(pixel(icon, 72, 72), QColor(Qt::red));
        // The picture of 200 x 100 shrinks to 144 x 72 and fills rows 36 to 107. It still spans
        // the full width, so there is no band at the left edge.
        EXPECT_EQ(pixel(icon, 2, 72), QColor(Qt::red));
    }
}

TEST_F(LoomcraftAppIcon, keepsTransparencyWithoutAFillColour)
{
    const QString halfClear = writePicture(folder, QStringLiteral("clear.png"), 128, 128, { Qt::transparent, Qt::red });
    ASSERT_TRUE(loomcraft.createAppIcon(QStringLiteral("ios"), halfClear, path("clear")));
    ASSERT_TRUE(loomcraft.createAppIcon(
        QStringLiteral("ios"), halfClear, path("filled"), { { QStringLiteral("backgroundColor"), "white" } }));
    for (const char* set : { "clear", "filled" }) {
        const QDir icons(path(QStringLiteral("%1/AppIcon.appiconset").arg(QLatin1String(set))));
        const QStringList files = icons.entryList({ QStringLiteral("*.png") }, QDir::Files);
        ASSERT_EQ(files.size(), 14);
        for (const QString& file : files) {
            const QList<ImageOracle::Frame> frames = ImageOracle::identify(icons.filePath(file));
            ASSERT_EQ(frames.size(), 1);
            // The same source has to give opaque icons when a colour is named and transparent ones
            // when not, in every file of the set.
            EXPECT_EQ(frames[0].opaque, QLatin1String(set) == QLatin1String("filled")) << set << file.toStdString();
        }
    }
    // Column 10 of 180 lies well inside the left half, which is transparent in the source: the
    // fill colour shows through there, or the alpha stays 0.
    EXPECT_EQ(pixel(path("filled/AppIcon.appiconset/AppIcon-180.png"), 10, 90), QColor(Qt::white));
    EXPECT_EQ(pixel(path("clear/AppIcon.appiconset/AppIcon-180.png"), 10, 90).alpha(), 0);
}

TEST_F(LoomcraftAppIcon, readsTheOperatingSystemInAnyCase)
{
    LogCapture log;
    EXPECT_TRUE(loomcraft.createAppIcon(QStringLiteral("ANDROID"), square, path("upper")));
    EXPECT_TRUE(QFileInfo::exists(path("upper/drawable-mdpi/icon.png")));
    // An unknown system is refused, and the message repeats the name as it was given.
    EXPECT_FALSE(loomcraft.createAppIcon(QStringLiteral("plan9"), square, path("plan9")));
    EXPECT_TRUE(log.contains(QStringLiteral("Unknown format \"plan9\""))) << log.text().toStdString();
    expectSignedLines(log);
}

TEST_F(LoomcraftAppIcon, resolvesPathVariablesOfSourceAndTarget)
{
    // The source has to lie in the home folder for "~" to lead to it, while the target is reached
    // through an environment variable that names the temporary folder.
    QFile::copy(square, QDir::home().filePath(QStringLiteral("home-icon.png")));
    qputenv("LOOMCRAFT_TEST_PICTURES", folder.path().toUtf8());
    EXPECT_TRUE(loomcraft.createAppIcon(
        QStringLiteral("android"), QStringLiteral("~/home-icon.png"), QStringLiteral("$LOOMCRAFT_TEST_PICTURES/vars")));
    EXPECT_TRUE(QFileInfo::exists(path("vars/drawable-hdpi/icon.png")));
    // The variable belongs to the process. The checks above do not end the test when they fail, so
    // it is removed in either case.
    qunsetenv("LOOMCRAFT_TEST_PICTURES");
}

// Pictures that cannot be read fail with the loading error; nothing is
// written and nothing crashes.
TEST_F(LoomcraftAppIcon, refusesWhatIsNoPicture)
{
    QFile text(path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture here\n");
    text.close();
    QFile empty(path("empty.png"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A PNG header announcing 20000 x 20000 pixels, and no picture data.
    QFile huge(path("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // At four bytes a pixel such a picture would need 1.6 GB once decoded, so the file is tiny but
    // its announced size is not.
    huge.write(QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200004e2000004e200806000000e3704639"));
    huge.close();

    // Besides the three files made above, the sources are a missing file, a missing file below the
    // home folder and a path with an unset variable. All of them have to end in the same loading
    // error.
    for (const QString& source : { path("notes.png"), path("empty.png"), path("huge.png"), path("missing.png"),
             QStringLiteral("~/missing.png"), QStringLiteral("$LOOMCRAFT_NO_SUCH_VARIABLE/x.png") }) {
        // A new log for each source, so that a message from an earlier round cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(loomcraft.createAppIcon(QStringLiteral("android"), source, path("out"))) << source.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Error loading image"))) << source.toStdString();
    }
    // All the sources share this target, so one look after the loop covers every round.
    EXPECT_FALSE(QFileInfo::exists(path("out")));
}

// A set of which any file could not be written reports failure; each file
// that failed is logged and the others are written.
TEST_F(LoomcraftAppIcon, failsASetWithAFileThatCouldNotBeWritten)
{
    QDir().mkpath(path("android"));
    // A plain file takes the name of the folder that the hdpi icon needs, so that one icon fails
    // while the other densities can still be written.
    QFile blocker(path("android/drawable-hdpi"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        LogCapture log;
        EXPECT_FALSE(loomcraft.createAppIcon(QStringLiteral("android"), square, path("android")));
        // Exactly one line: the blocked file is reported, and the others, such as xxhdpi below,
        // are not.
        EXPECT_EQ(log.text().count(QStringLiteral("Error creating")), 1) << log.text().toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Error converting to format \"android\"")));
        EXPECT_TRUE(QFileInfo::exists(path("android/drawable-xxhdpi/icon.png")));
    }

    // The reverse obstacle: a folder takes the name of a logo file, so the path exists and it is
    // the saving that fails.
    QDir().mkpath(path("winrt/logo_44x44.png"));
    {
        LogCapture log;
        EXPECT_FALSE(loomcraft.createAppIcon(QStringLiteral("winrt"), square, path("winrt")));
        EXPECT_EQ(log.text().count(QStringLiteral("Error saving image")), 1) << log.text().toStdString();
        // The largest logo is there in spite of the failed 44 x 44 one, so a failure does not end
        // the set.
        EXPECT_TRUE(QFileInfo::exists(path("winrt/logo_310x150.png")));
    }

    // Below a file no folder can be made.
    QFile file(path("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Blocked
    {
        const char* os;
        const char* target;
        const char* message;
    };
    // The targets lie below the plain file, so nothing can be written for any system. The text is
    // matched as a part of the log: "Error creating" would also be found in "Error creating path",
    // so the android and ios cases are the looser ones.
    for (const Blocked& blocked : { Blocked { "windows", "plain/win/app.ico", "Error creating path" },
             Blocked { "macos", "plain/mac/app.icns", "Error creating path" },
             Blocked { "winrt", "plain/winrt", "Error creating path:" },
             Blocked { "android", "plain/android", "Error creating" },
             Blocked { "ios", "plain/ios", "Error creating" } }) {
        LogCapture log;
        EXPECT_FALSE(loomcraft.createAppIcon(QLatin1String(blocked.os), square, path(QLatin1String(blocked.target))))
            << blocked.os;
        EXPECT_TRUE(log.contains(QLatin1String(blocked.message))) << blocked.os;
        expectSignedLines(log);
    }
}

} // namespace AppIconTest
