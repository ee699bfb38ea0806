// The EXIF information object: loading with its file path, the validity flag,
// script access to tags and GPS, and saving.

#include "ExifFixture.h"

#include "LogCapture.h"
#include "exif/ExifInfo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Each test gets its own temporary directory with a plain JPEG that has no EXIF block; tests that
// need tags call tagPhoto() first. The directory goes away with the fixture.
class ExifInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        photo = temp.filePath(QStringLiteral("photo.jpg"));
        ASSERT_TRUE(JpegFixture::writeFile(photo, JpegFixture::encodedImage()));
    }

    // A JPEG whose EXIF block names its camera and position.
    void tagPhoto()
    {
        // A fresh object needs no load before it is filled; save() then puts its tags into the
        // JPEG that already lies at the path.
        ExifInfo writer;
        writer.setImageValue(ExifInfo::ImageMake, QStringLiteral("Tallyform"));
        writer.setGpsLatitude(-33.8688);
        writer.setGpsLongitude(151.2093);
        writer.setGpsAltitude(-12.5);
        ASSERT_TRUE(writer.save(photo));
    }

    QTemporaryDir temp;
    QString photo;
};

TEST_F(ExifInfoTest, EnumerationsEqualTheEnginesTags)
{
    // The two enumerations are compared by position, so names, numbers and order of declaration
    // must all agree. A missing enumeration yields an invalid QMetaEnum, and the key counts are
    // compared before the loop so that each index is valid on both sides.
    for (const char* name : { "ImageTag", "ExtendedTag", "GpsTag" }) {
        const QMetaEnum own = ExifInfo::staticMetaObject.enumerator(ExifInfo::staticMetaObject.indexOfEnumerator(name));
        const QMetaEnum engine
            = ExifTag::staticMetaObject.enumerator(ExifTag::staticMetaObject.indexOfEnumerator(name));
        ASSERT_TRUE(own.isValid()) << name;
        ASSERT_EQ(own.keyCount(), engine.keyCount()) << name;
        for (int i = 0; i < engine.keyCount(); ++i) {
            EXPECT_STREQ(own.key(i), engine.key(i));
            EXPECT_EQ(own.value(i), engine.value(i)) << engine.key(i);
        }
    }

    ExifInfo info;
    EXPECT_EQ(info.imageTagName(40091), QStringLiteral("ImageXPTitle"));
    // A number without a name gives an empty string.
    EXPECT_EQ(info.imageTagName(12345), QString());
    EXPECT_EQ(info.extendedTagName(36864), QStringLiteral("ExtendedExifVersion"));
    EXPECT_EQ(info.gpsTagName(2), QStringLiteral("GpsLatitude"));
}

TEST_F(ExifInfoTest, LoadsWithItsPathAndReadsTagsAndPosition)
{
    tagPhoto();
    ExifInfo info;
    QSignalSpy exifChanged(&info, &ExifInfo::exifChanged);
    QSignalSpy pathChanged(&info, &ExifInfo::filePathChanged);
    // Without a position the reading is NaN, because 0 would be a real latitude, the equator.
    EXPECT_TRUE(std::isnan(info.gpsLatitude()));

    info.setFilePath(photo);
    EXPECT_TRUE(info.isExifValid());
    EXPECT_EQ(info.filePath(), photo);
    EXPECT_TRUE(info.exists());
    EXPECT_EQ(info.imageValue(ExifInfo::ImageMake), QVariant(QStringLiteral("Tallyform")));
    EXPECT_FALSE(info.imageValue(ExifInfo::ImageModel).isValid());
    // The block also has Exif and GPS directories, but the entries in IFD0 that point to them are
    // not listed as tags.
    EXPECT_EQ(info.imageTags(), QVariantList { ExifInfo::ImageMake });
    // Three setters lead to seven tags: latitude fills 1 and 2, longitude 3 and 4, altitude 5 and
    // 6, each pair being reference and value, and tag 0 is added to them.
    EXPECT_EQ(info.gpsTags(), QVariantList({ 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_NEAR(info.gpsLatitude(), -33.8688, 1e-6);
    EXPECT_NEAR(info.gpsLongitude(), 151.2093, 1e-6);
    EXPECT_EQ(info.gpsAltitude(), -12.5);

    // The same path loads again: another script may have rewritten the file.
    info.setFilePath(photo);
    EXPECT_EQ(exifChanged.count(), 2);
    EXPECT_EQ(pathChanged.count(), 2);

    // Unlike setFilePath(), setUrl() with the address already held does not load again, so the
    // count stays at 2.
    info.setUrl(info.url());
    EXPECT_EQ(exifChanged.count(), 2);
}

TEST_F(ExifInfoTest, FilesWithoutExifLeaveItInvalidUntilChanged)
{
    const QString png = temp.filePath(QStringLiteral("photo.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    tagPhoto();

    const QString plain = temp.filePath(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(JpegFixture::writeFile(plain, JpegFixture::encodedImage()));

    ExifInfo info;
    // The three paths stand for another image format, a JPEG without EXIF and a file that does not
    // exist. Loading the tagged photo before each one makes sure there are old tags that the
    // failed load has to remove. ExifInfo thus also empties itself for a missing file, where
    // ExifHeader keeps what it had.
    for (const QString& path : { png, plain, temp.filePath(QStringLiteral("none.jpg")) }) {
        ASSERT_TRUE(info.load(photo));
        EXPECT_FALSE(info.load(path)) << path.toStdString();
        EXPECT_FALSE(info.isExifValid());
        EXPECT_TRUE(info.imageTags().isEmpty());
        EXPECT_TRUE(info.gpsTags().isEmpty());
        EXPECT_TRUE(std::isnan(info.gpsLatitude()));
        EXPECT_TRUE(std::isnan(info.gpsAltitude()));
    }

    QSignalSpy exifChanged(&info, &ExifInfo::exifChanged);
    info.clear();
    // An emptied object counts as valid: it holds an EXIF block without tags, not the result of a
    // failed load.
    EXPECT_TRUE(info.isExifValid());
    EXPECT_EQ(exifChanged.count(), 1);
}

TEST_F(ExifInfoTest, ScriptChangesMakeItValidAndSaveWritesThem)
{
    ExifInfo info;
    // The photo has no EXIF yet, so loading fails; the first value set below is what makes the
    // object valid.
    ASSERT_FALSE(info.load(photo));
    info.setImageValue(ExifInfo::ImageXPTitle, QStringLiteral("Süd"));
    EXPECT_TRUE(info.isExifValid());
    // The maker note is raw data, so the text is stored as bytes and reads back below as the byte
    // array abc rather than as a string.
    info.setExtendedValue(ExifInfo::ExtendedMakerNote, QStringLiteral("abc"));
    info.setGpsLatitude(45.5);
    info.setImageValue(ExifInfo::ImageModel, QStringLiteral("X"));
    info.removeImageValue(ExifInfo::ImageModel);

    QSignalSpy saveSignals(&info, &ExifInfo::exifChanged);
    ASSERT_TRUE(info.save(photo));
    // Saving changes no tag, so QML bindings on the tags must not be triggered by it.
    EXPECT_EQ(saveSignals.count(), 0);
    EXPECT_EQ(info.filePath(), photo);

    ExifInfo reread;
    ASSERT_TRUE(reread.load(QUrl::fromLocalFile(photo)));
    EXPECT_EQ(reread.imageValue(ExifInfo::ImageXPTitle), QVariant(QStringLiteral("Süd")));
    EXPECT_EQ(reread.imageTags(), QVariantList { ExifInfo::ImageXPTitle });
    EXPECT_EQ(reread.extendedValue(ExifInfo::ExtendedMakerNote), QVariant(QByteArray("abc")));
    // The test did not set this tag. ExifInfo supplies it; an ExifHeader written on its own leaves
    // the Exif directory empty.
    EXPECT_EQ(reread.extendedValue(ExifInfo::ExtendedExifVersion), QVariant(QByteArray("0230")));
    // 45.5 is exactly 45 degrees and 30 minutes, so no tolerance is needed.
    EXPECT_EQ(reread.gpsLatitude(), 45.5);
    EXPECT_EQ(reread.gpsValue(ExifInfo::GpsLatitudeRef), QVariant(QStringLiteral("N")));

    // A file that is not a JPEG is refused and left as it was.
    const QString text = temp.filePath(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(JpegFixture::writeFile(text, "not an image"));
    EXPECT_FALSE(info.save(text));
    EXPECT_EQ(JpegFixture::readFile(text), QByteArray("not an image"));
}

// The header keys tags by 16 bits: a larger number from a script must not be
// cut down to another tag (65792 would become ImageWidth, 256).
TEST_F(ExifInfoTest, TagNumbersBeyondSixteenBitsAreRefused)
{
    ExifInfo info;
    info.setImageValue(ExifInfo::ImageWidth, 640);
    // The spy starts after the valid width is set, so the count of 0 below covers the refused
    // calls alone.
    QSignalSpy exifChanged(&info, &ExifInfo::exifChanged);
    LogCapture log;

    info.setImageValue(65536 + ExifInfo::ImageWidth, 1);
    info.setExtendedValue(65536 + ExifInfo::ExtendedMakerNote, QStringLiteral("x"));
    // Cut to 16 bits, -1 would become tag 65535, which the end of this test shows to be a usable
    // tag.
    info.setGpsValue(-1, 1);
    info.removeImageValue(65536 + ExifInfo::ImageWidth);
    EXPECT_FALSE(info.imageValue(65536 + ExifInfo::ImageWidth).isValid());
    EXPECT_FALSE(info.gpsValue(-1).isValid());

    EXPECT_EQ(exifChanged.count(), 0);
    // The refused set and the refused removal both aimed at 256 by way of 65792; the width of 640
    // has to survive them.
    EXPECT_EQ(info.imageValue(ExifInfo::ImageWidth), QVariant(640u));
    EXPECT_TRUE(info.extendedTags().isEmpty());
    EXPECT_TRUE(info.gpsTags().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid tag: 65792")));

    // Any 16-bit number is a tag, named or not.
    info.setImageValue(65535, QStringLiteral("private"));
    EXPECT_EQ(info.imageValue(65535), QVariant(QStringLiteral("private")));
}

} // namespace
