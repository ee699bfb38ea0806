// ExifInfo as QML code uses it, through the built plugin, on a photo whose
// tags exiftool wrote; what QML writes back, exiftool reads.

#include "ExifFixture.h"
#include "Exiftool.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <memory>

namespace {

// QML object that the test drives through its two functions. The counter goes up on each
// exifChanged, and read() returns it after setting filePath, so the test sees how many signals one
// load raised. The raw string ends at the first closing parenthesis followed by a double quote, so
// the QML text must not hold that pair.
const char kComponent[] = R"(
import QtQml 2.15
import Terrix.Velkit 1.0
QtObject {
    property ExifInfo exif: ExifInfo {}
    property int changes: 0
    property Connections counter: Connections {
        target: exif
        function onExifChanged() { changes++ }
    }

    function read(path) {
        exif.filePath = path
        return {
            valid: exif.isExifValid,
            fileName: exif.fileName,
            make: exif.imageValue(ExifInfo.ImageMake),
            model: exif.imageValue(ExifInfo.ImageModel),
            title: exif.imageValue(ExifInfo.ImageXPTitle),
            taken: exif.extendedValue(ExifInfo.ExtendedDateTimeOriginal),
            missing: exif.imageValue(ExifInfo.ImageArtist) === undefined,
            tagsAreArray: Array.isArray(exif.imageTags),
            hasMake: exif.imageTags.indexOf(ExifInfo.ImageMake) >= 0,
            latitude: exif.gpsLatitude,
            longitude: exif.gpsLongitude,
            altitude: exif.gpsAltitude,
            latitudeName: exif.gpsTagName(ExifInfo.GpsLatitude),
            changes: changes
        }
    }

    function write(path) {
        exif.setImageValue(ExifInfo.ImageSoftware, "Tallyform")
        exif.setImageValue(ExifInfo.ImageDateTime, new Date(2017, 2, 5, 14, 7, 9))
        exif.setImageValue(ExifInfo.ImageXPTitle, "Süd")
        exif.removeImageValue(ExifInfo.ImageModel)
        exif.setExtendedValue(ExifInfo.ExtendedISOSpeedRatings, [100, 200])
        exif.setGpsValue(ExifInfo.GpsMapDatum, "WGS-84")
        exif.gpsLatitude = -33.8688
        exif.gpsLongitude = 151.2093
        exif.gpsAltitude = 21.5
        return exif.save(path)
    }
})";

// One photo passes through three stages: exiftool tags it, QML reads it, then QML changes the same
// loaded object and saves it over the same path for exiftool to check. The stages build on each
// other, so a failed ASSERT ends the test early.
TEST(ExifInfoQml, ReadsAndWritesTagsAndPositionOfAPhoto)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(JpegFixture::writeFile(path, JpegFixture::encodedImage()));
    // The reference W and the altitude reference 1 (below sea level) make the stored positive
    // numbers negative for QML: 2.2945 must come out as -2.2945 and 35.5 as -35.5. The # suffix
    // hands exiftool the raw number instead of its printed text.
    exiftool({ QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Cam"),
        QStringLiteral("-Model=X 1"), QStringLiteral("-XPTitle=Tour"),
        QStringLiteral("-DateTimeOriginal=2019:07:01 08:30:00"), QStringLiteral("-GPSLatitude=48.8583"),
        QStringLiteral("-GPSLatitudeRef=N"), QStringLiteral("-GPSLongitude=2.2945"),
        QStringLiteral("-GPSLongitudeRef=W"), QStringLiteral("-GPSAltitude=35.5"), QStringLiteral("-GPSAltitudeRef#=1"),
        path });

    // The engine is declared before the component and the root object, so it is destroyed after
    // them; both need it while they live.
    QQmlEngine engine;
    // The import path has to be known before setData(), which compiles the text and resolves its
    // imports.
    engine.addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
    QQmlComponent component(&engine);
    component.setData(kComponent, QUrl());
    // create() gives null when the text or an import fails, and the component then holds the
    // reason. The caller owns the object it returns.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();

    QVariant result;
    // Functions written in QML take and return QVariant when called through the meta-object; other
    // argument types would not match and the call would return false. The JavaScript object
    // arrives as a QJSValue inside the variant, hence the conversion in two steps on the next
    // line.
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "read", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, path)));
    const QVariantMap read = result.value<QJSValue>().toVariant().toMap();
    EXPECT_TRUE(read.value("valid").toBool());
    EXPECT_EQ(read.value("fileName").toString(), QStringLiteral("photo.jpg"));
    EXPECT_EQ(read.value("make").toString(), QStringLiteral("Cam"));
    EXPECT_EQ(read.value("model").toString(), QStringLiteral("X 1"));
    EXPECT_EQ(read.value("title").toString(), QStringLiteral("Tour"));
    EXPECT_EQ(read.value("taken").toDateTime(), QDateTime(QDate(2019, 7, 1), QTime(8, 30)));
    EXPECT_TRUE(read.value("missing").toBool());
    EXPECT_TRUE(read.value("tagsAreArray").toBool());
    EXPECT_TRUE(read.value("hasMake").toBool());
    // Degrees are stored as fractions of degrees, minutes and seconds (48.8583 is 48° 51' 29.88"),
    // so the comparison allows for rounding.
    EXPECT_NEAR(read.value("latitude").toDouble(), 48.8583, 1e-6);
    EXPECT_NEAR(read.value("longitude").toDouble(), -2.2945, 1e-6);
    EXPECT_DOUBLE_EQ(read.value("altitude").toDouble(), -35.5);
    EXPECT_EQ(read.value("latitudeName").toString(), QStringLiteral("GpsLatitude"));
    // One assignment to filePath raises one signal, and the reads that follow raise none.
    EXPECT_EQ(read.value("changes").toInt(), 1);

    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "write", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, path)));
    ASSERT_TRUE(result.toBool());

    const QJsonObject tags = exiftoolTags(path);
    EXPECT_FALSE(tags.contains(QStringLiteral("ExifTool:Warning")))
        << tags.value("ExifTool:Warning").toString().toStdString();
    // write() does not touch Make or DateTimeOriginal; finding them here shows that saving carries
    // over the tags that were loaded.
    EXPECT_EQ(tags.value("IFD0:Make").toString(), QStringLiteral("Cam"));
    EXPECT_FALSE(tags.contains(QStringLiteral("IFD0:Model")));
    EXPECT_EQ(tags.value("IFD0:Software").toString(), QStringLiteral("Tallyform"));
    // JavaScript counts months from zero, so new Date(2017, 2, 5) is the fifth of March.
    EXPECT_EQ(tags.value("IFD0:ModifyDate").toString(), QStringLiteral("2017:03:05 14:07:09"));
    EXPECT_EQ(tags.value("IFD0:XPTitle").toString(), QString::fromUtf8("Süd"));
    EXPECT_EQ(tags.value("ExifIFD:DateTimeOriginal").toString(), QStringLiteral("2019:07:01 08:30:00"));
    EXPECT_EQ(tags.value("ExifIFD:ISO").toString(), QStringLiteral("100 200"));
    EXPECT_EQ(tags.value("GPS:GPSMapDatum").toString(), QStringLiteral("WGS-84"));
    // The composite values join number and reference letter, so they also prove that the N and W
    // already in the file were replaced to suit the new signs.
    EXPECT_NEAR(tags.value("Composite:GPSLatitude").toDouble(), -33.8688, 1e-6);
    EXPECT_NEAR(tags.value("Composite:GPSLongitude").toDouble(), 151.2093, 1e-6);
    EXPECT_DOUBLE_EQ(tags.value("GPS:GPSAltitude").toDouble(), 21.5);
    // The file held reference 1 before; the positive altitude has to set it back to 0, or 21.5
    // would read as below sea level.
    EXPECT_EQ(tags.value("GPS:GPSAltitudeRef").toInt(), 0);
}

} // namespace
