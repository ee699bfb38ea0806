// The project's EXIF against an independent implementation: what the writer
// stores, exiftool reads; what exiftool stores, the reader reads.

#include "ExifFixture.h"
#include "Exiftool.h"

#include "exif/ExifGps.h"
#include "exif/ExifHeader.h"
#include "exif/ExifTag.h"
#include "exif/ExifTagValues.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Each test gets its own temporary folder holding a fresh JPEG at path. Both directions work on
// that one file: one side stores tags in it and the other reads them back.
class ExiftoolCrossCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = temp.filePath(QStringLiteral("photo.jpg"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its picture.
        ASSERT_TRUE(JpegFixture::writeFile(path, JpegFixture::encodedImage()));
    }

    QTemporaryDir temp;
    QString path;
};

TEST_F(ExiftoolCrossCheck, TagsWrittenHereReadTheSameInExiftool)
{
    const QDateTime taken(QDate(2017, 3, 5), QTime(14, 7, 9));
    ExifHeader header;
    ExifTagValues::setImageValue(header, ExifTag::ImageMake, "Tallyform");
    ExifTagValues::setImageValue(header, ExifTag::ImageSoftware, "Tallyform 1.0");
    ExifTagValues::setImageValue(header, ExifTag::ImageDateTime, taken);
    ExifTagValues::setImageValue(header, ExifTag::ImageOrientation, 6);
    // The ü is outside ASCII, so a wrong text encoding of this tag would show when exiftool reads
    // it.
    ExifTagValues::setImageValue(header, ExifTag::ImageXPTitle, QString::fromUtf8("Süd tree"));
    ExifTagValues::setExtendedValue(header, ExifTag::ExtendedDateTimeOriginal, taken);
    ExifTagValues::setExtendedValue(header, ExifTag::ExtendedUserComment, "Field note");
    ExifTagValues::setExtendedValue(header, ExifTag::ExtendedFNumber, 2.8);
    ExifTagValues::setExtendedValue(header, ExifTag::ExtendedExposureBiasValue, -0.5);
    // A list is stored as one tag with several values; exiftool prints it as the single string
    // "100 200", which is why the check below compares text and not a number.
    ExifTagValues::setExtendedValue(header, ExifTag::ExtendedISOSpeedRatings, QVariantList { 100, 200 });
    ExifTagValues::setExtendedValue(header, ExifTag::ExtendedPixelXDimension, 16);
    // EXIF keeps a coordinate without its sign and puts the hemisphere in a separate reference
    // tag. -33.8688 therefore has to arrive as 33.8688 with the reference "S".
    ExifGps::setLatitude(header, -33.8688);
    ExifGps::setLongitude(header, 151.2093);
    // The altitude is split in the same way: -12.5 becomes 12.5 with the reference 1, which means
    // below sea level.
    ExifGps::setAltitude(header, -12.5);
    // The time stamp holds fractions of a second, so 9 seconds and 250 milliseconds must read back
    // as 09.25.
    ExifTagValues::setGpsValue(header, ExifTag::GpsTimeStamp, QDateTime(taken.date(), QTime(14, 7, 9, 250), Qt::UTC));
    // Only the date part of the value can end up in this tag; the check below expects 2017:03:05
    // without a time.
    ExifTagValues::setGpsValue(header, ExifTag::GpsDateStamp, taken);
    ExifTagValues::setGpsValue(header, ExifTag::GpsMapDatum, "WGS-84");
    ASSERT_TRUE(header.saveJpeg(path));

    const QJsonObject tags = exiftoolTags(path);
    // exiftool reports structural trouble in a file as a tag of this name and still exits
    // normally, so the tag has to be looked for explicitly. Its text is printed when the check
    // fails.
    EXPECT_FALSE(tags.contains(QStringLiteral("ExifTool:Warning")))
        << tags.value("ExifTool:Warning").toString().toStdString();
    // The JFIF segment comes from the original picture; finding it shows that saving kept it
    // beside the new EXIF segment.
    EXPECT_TRUE(tags.contains(QStringLiteral("JFIF:JFIFVersion")));
    EXPECT_EQ(tags.value("IFD0:Make").toString(), QStringLiteral("Tallyform"));
    EXPECT_EQ(tags.value("IFD0:Software").toString(), QStringLiteral("Tallyform 1.0"));
    EXPECT_EQ(tags.value("IFD0:ModifyDate").toString(), QStringLiteral("2017:03:05 14:07:09"));
    EXPECT_EQ(tags.value("IFD0:Orientation").toInt(), 6);
    EXPECT_EQ(tags.value("IFD0:XPTitle").toString(), QString::fromUtf8("Süd tree"));
    // The test never sets this tag, nor GPSVersionID further down, so both must be added by the
    // writer. Going through a variant yields text whether the JSON holds a string or a number.
    EXPECT_EQ(tags.value("ExifIFD:ExifVersion").toVariant().toString(), QStringLiteral("0230"));
    EXPECT_EQ(tags.value("ExifIFD:DateTimeOriginal").toString(), QStringLiteral("2017:03:05 14:07:09"));
    EXPECT_EQ(tags.value("ExifIFD:UserComment").toString(), QStringLiteral("Field note"));
    EXPECT_DOUBLE_EQ(tags.value("ExifIFD:FNumber").toDouble(), 2.8);
    EXPECT_DOUBLE_EQ(tags.value("ExifIFD:ExposureCompensation").toDouble(), -0.5);
    EXPECT_EQ(tags.value("ExifIFD:ISO").toString(), QStringLiteral("100 200"));
    EXPECT_EQ(tags.value("ExifIFD:ExifImageWidth").toInt(), 16);
    EXPECT_EQ(tags.value("GPS:GPSVersionID").toString(), QStringLiteral("2 3 0 0"));
    EXPECT_EQ(tags.value("GPS:GPSLatitudeRef").toString(), QStringLiteral("S"));
    // The Composite value joins the stored coordinate with its reference, so the sign is back. The
    // tolerance allows for the rounding of degrees, minutes and seconds kept as fractions.
    EXPECT_NEAR(tags.value("Composite:GPSLatitude").toDouble(), -33.8688, 1e-6);
    EXPECT_NEAR(tags.value("Composite:GPSLongitude").toDouble(), 151.2093, 1e-6);
    EXPECT_DOUBLE_EQ(tags.value("GPS:GPSAltitude").toDouble(), 12.5);
    EXPECT_EQ(tags.value("GPS:GPSAltitudeRef").toInt(), 1);
    EXPECT_EQ(tags.value("GPS:GPSTimeStamp").toString(), QStringLiteral("14:07:09.25"));
    EXPECT_EQ(tags.value("GPS:GPSDateStamp").toString(), QStringLiteral("2017:03:05"));
    EXPECT_EQ(tags.value("GPS:GPSMapDatum").toString(), QStringLiteral("WGS-84"));
}

// Adds a byte order, "II" or "MM", as parameter to the same fixture; the JPEG is still prepared by
// the inherited SetUp.
class ExiftoolWritten : public ExiftoolCrossCheck, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ExiftoolWritten, TagsWrittenByExiftoolAreRead)
{
    // exiftool takes the thumbnail from a file, while the bytes stay here for the exact
    // comparisons later.
    const QString thumbnailPath = temp.filePath(QStringLiteral("thumb.jpg"));
    const QByteArray thumbnail = JpegFixture::encodedImage();
    ASSERT_TRUE(JpegFixture::writeFile(thumbnailPath, thumbnail));
    // The # after a tag name makes exiftool take the value as it is, without converting it from
    // its printed form. Longitude and altitude are given as positive numbers, with W and 1 as
    // references, so the reader must work out -2.2945 and -35.5. With -q there is nothing to
    // print, so the result says nothing; a failed run is reported inside exiftool().
    exiftool({ QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
        QStringLiteral("-ExifByteOrder#=%1").arg(QLatin1String(GetParam())), QStringLiteral("-Make=Cam"),
        QStringLiteral("-Model=X 1"), QStringLiteral("-DateTimeOriginal=2019:07:01 08:30:00"),
        QStringLiteral("-GPSLatitude=48.8583"), QStringLiteral("-GPSLatitudeRef=N"),
        QStringLiteral("-GPSLongitude=2.2945"), QStringLiteral("-GPSLongitudeRef=W"),
        QStringLiteral("-GPSAltitude=35.5"), QStringLiteral("-GPSAltitudeRef#=1"), QStringLiteral("-XPTitle=Tour"),
        QStringLiteral("-UserComment=Hello"), QStringLiteral("-ExposureCompensation=-0.7"),
        QStringLiteral("-ThumbnailImage<=") + thumbnailPath, path });

    ExifHeader header;
    ASSERT_TRUE(header.loadJpeg(path));
    // "MM" marks big-endian data and "II" little-endian data.
    EXPECT_EQ(header.byteOrder(), QByteArray(GetParam()) == "MM" ? ExifHeader::BigEndian : ExifHeader::LittleEndian);
    EXPECT_EQ(ExifTagValues::imageValue(header, ExifTag::ImageMake), QVariant(QStringLiteral("Cam")));
    EXPECT_EQ(ExifTagValues::imageValue(header, ExifTag::ImageModel), QVariant(QStringLiteral("X 1")));
    EXPECT_EQ(ExifTagValues::imageValue(header, ExifTag::ImageXPTitle), QVariant(QStringLiteral("Tour")));
    EXPECT_EQ(ExifTagValues::extendedValue(header, ExifTag::ExtendedDateTimeOriginal),
        QVariant(QDateTime(QDate(2019, 7, 1), QTime(8, 30))));
    EXPECT_EQ(header.extendedValue(ExifTag::ExtendedUserComment).toString(), QStringLiteral("Hello"));
    EXPECT_DOUBLE_EQ(ExifTagValues::extendedValue(header, ExifTag::ExtendedExposureBiasValue).toDouble(), -0.7);
    EXPECT_NEAR(ExifGps::latitude(header), 48.8583, 1e-6);
    EXPECT_NEAR(ExifGps::longitude(header), -2.2945, 1e-6);
    EXPECT_DOUBLE_EQ(ExifGps::altitude(header), -35.5);
    EXPECT_EQ(header.thumbnail(), thumbnail);

    // Rewritten here, everything survives for exiftool, the thumbnail too.
    ExifTagValues::setImageValue(header, ExifTag::ImageSoftware, "Tallyform");
    // Saving goes over the file that was just loaded, so the tags and the thumbnail now come from
    // what the header holds in memory.
    ASSERT_TRUE(header.saveJpeg(path));
    const QJsonObject tags = exiftoolTags(path);
    EXPECT_FALSE(tags.contains(QStringLiteral("ExifTool:Warning")))
        << tags.value("ExifTool:Warning").toString().toStdString();
    // Changing one tag must not change the byte order; the header has to save in the order it was
    // loaded with.
    EXPECT_EQ(tags.value("File:ExifByteOrder").toString(), QLatin1String(GetParam()));
    EXPECT_EQ(tags.value("IFD0:Software").toString(), QStringLiteral("Tallyform"));
    EXPECT_EQ(tags.value("IFD0:Model").toString(), QStringLiteral("X 1"));
    EXPECT_EQ(tags.value("ExifIFD:UserComment").toString(), QStringLiteral("Hello"));
    EXPECT_NEAR(tags.value("Composite:GPSLongitude").toDouble(), -2.2945, 1e-6);
    // With -b exiftool prints the bare bytes of the tag, so the thumbnail can be compared byte for
    // byte.
    EXPECT_EQ(exiftool({ QStringLiteral("-b"), QStringLiteral("-ThumbnailImage"), path }), thumbnail);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, ExiftoolWritten, ::testing::Values("II", "MM"));

} // namespace
