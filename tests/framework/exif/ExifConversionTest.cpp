/*
 * Pushes values through the Exif conversion in both directions and checks the exact outcome, down
 * to the stored type, the element count and the unreduced fraction. Table cases for storing go
 * through store(), which uses a fresh header per call, and are compared as the text that
 * describe() makes of the result. The reading cases start from an ExifValue and compare both the
 * type and the content of the QVariant. The remaining tests cover fractions made from doubles, GPS
 * coordinates with their reference tags, and enumeration names; several set tags on one header in
 * sequence, so the order of their calls matters.
 */
#include "ExifFixture.h"

#include "LogCapture.h"
#include "exif/ExifGps.h"
#include "exif/ExifHeader.h"
#include "exif/ExifTag.h"
#include "exif/ExifTagValues.h"
#include "exif/ExifValueConverter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJSEngine>
#include <QMetaEnum>
#include <cmath>
#include <limits>

namespace {

// Chooses the setter and getter pair in store(), since a tag number alone does not say which
// directory it belongs to.
enum Group { Image, Extended, Gps };

struct StoreCase
{
    // Becomes the suffix of the test name, so it must be unique within the table and hold only
    // letters, digits or underscores.
    const char* name;
    Group group;
    int tag;
    QVariant value;
    // Expected text in the form of describe(): type, count, values. "Ascii/6:Canon" counts five
    // letters and the closing NUL.
    QString stored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoreCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

// The setter takes the tag as an int but the getter a quint16, so tag must fit 16 bits to read
// back the same entry.
ExifValue store(Group group, int tag, const QVariant& value)
{
    ExifHeader header;
    switch (group) {
    case Image:
        ExifTagValues::setImageValue(header, tag, value);
        return header.imageValue(quint16(tag));
    case Extended:
        ExifTagValues::setExtendedValue(header, tag, value);
        return header.extendedValue(quint16(tag));
    case Gps:
        ExifTagValues::setGpsValue(header, tag, value);
        return header.gpsValue(quint16(tag));
    }
    // Reached only with a value that is no enumerator of Group; it gives that path a result too.
    return ExifValue();
}

class ExifStore : public ::testing::TestWithParam<StoreCase>
{
};

TEST_P(ExifStore, ScriptValueBecomesTheTagsType)
{
    const StoreCase& c = GetParam();
    EXPECT_EQ(describe(store(c.group, c.tag, c.value)), c.stored);
}

const QDateTime kLocal(QDate(2017, 3, 5), QTime(14, 7, 9));
// The 250 milliseconds make the seconds 9.25, which the timeStamp case expects as 925/100.
const QDateTime kUtc(QDate(2017, 3, 5), QTime(14, 7, 9, 250), Qt::UTC);

// Tags with a fixed count pad or cut: "A.WAV" gets seven spaces to reach 12 characters plus NUL,
// and two latitude parts gain a third, 0/1. Out-of-range numbers differ by kind: the integer -1
// keeps its low 32 bits, 4294967295, while 1e30 clamps to the same number and NaN gives 0. A text
// comment starts with an 8-byte character code, so "Field note" takes 8 + 10 = 18 bytes. For tag
// 50000 the value's own type decides: an integer list becomes Byte, an unsigned number Long, a
// double Rational, and a map nothing.
INSTANTIATE_TEST_SUITE_P(Tags, ExifStore,
    ::testing::Values(StoreCase { "dateTime", Image, ExifTag::ImageDateTime, kLocal, "Ascii/20:2017:03:05 14:07:09" },
        StoreCase { "dateStamp", Gps, ExifTag::GpsDateStamp, kLocal, "Ascii/11:2017:03:05" },
        StoreCase { "timeStamp", Gps, ExifTag::GpsTimeStamp, kUtc, "Rational/3:14/1 7/1 925/100" },
        StoreCase { "speedRef", Gps, ExifTag::GpsSpeedRef, "K", "Ascii/2:K" },
        StoreCase { "statusCut", Gps, ExifTag::GpsStatus, "Active", "Ascii/2:A" },
        StoreCase {
            "relatedSoundPadded", Extended, ExifTag::ExtendedRelatedSoundFile, "A.WAV", "Ascii/13:A.WAV       " },
        StoreCase { "make", Image, ExifTag::ImageMake, "Canon", "Ascii/6:Canon" },
        StoreCase { "speed", Gps, ExifTag::GpsSpeed, 3.5, "Rational/1:35/10" },
        StoreCase {
            "latitudeParts", Gps, ExifTag::GpsLatitude, QVariantList { 45.0, 30.0, 0.0 }, "Rational/3:45/1 30/1 0/1" },
        StoreCase {
            "latitudeText", Gps, ExifTag::GpsLatitude, QVariantList { "12.5", "x" }, "Rational/3:125/10 0/1 0/1" },
        StoreCase { "versionId", Gps, ExifTag::GpsVersionId, QVariantList { 2, 2 }, "Byte/4:02 02 00 00" },
        StoreCase { "altitudeRef", Gps, ExifTag::GpsAltitudeRef, 1, "Byte/1:01" },
        StoreCase { "bitsPerSample", Image, ExifTag::ImageBitsPerSample, 8, "Short/3:8 0 0" },
        StoreCase { "widthTruncated", Image, ExifTag::ImageWidth, 3.9, "Long/1:3" },
        StoreCase { "widthLowBits", Image, ExifTag::ImageWidth, -1, "Long/1:4294967295" },
        StoreCase { "widthHugeDouble", Image, ExifTag::ImageWidth, 1e30, "Long/1:4294967295" },
        StoreCase { "widthNaN", Image, ExifTag::ImageWidth, std::nan(""), "Long/1:0" },
        StoreCase { "ycbcrGeneral", Image, ExifTag::ImageYCbCrPosition, 1, "Short/1:1" },
        StoreCase { "xpTitle", Image, ExifTag::ImageXPTitle, QString::fromUtf8("Süd"), "Byte/6:53 00 fc 00 64 00" },
        StoreCase { "makerNote", Extended, ExifTag::ExtendedMakerNote, "abc", "Undefined/3:616263" },
        StoreCase { "exifVersion", Extended, ExifTag::ExtendedExifVersion, "0231", "Undefined/4:30323331" },
        StoreCase { "fileSourceCut", Extended, ExifTag::ExtendedFileSource, QVariantList { 3, 4 }, "Undefined/1:03" },
        StoreCase { "commentByte", Extended, ExifTag::ExtendedUserComment, 65, "Undefined/1:41" },
        StoreCase { "commentLowBits", Extended, ExifTag::ExtendedUserComment, 321, "Undefined/1:41" },
        StoreCase { "commentAscii", Extended, ExifTag::ExtendedUserComment, "Field note",
            "Undefined/18:41534349490000004669656c64206e6f7465" },
        StoreCase { "commentUnicode", Extended, ExifTag::ExtendedUserComment, QString::fromUtf8("Süd"),
            "Undefined/14:554e49434f4445005300fc006400" },
        StoreCase { "commentBytes", Extended, ExifTag::ExtendedUserComment, QByteArray("raw"), "Undefined/3:726177" },
        StoreCase { "exposureBias", Extended, ExifTag::ExtendedExposureBiasValue, -0.5, "SignedRational/1:-1/2" },
        StoreCase { "signedList", Extended, ExifTag::ExtendedExposureBiasValue, QVariantList { -0.25, 2.0 },
            "SignedRational/1:-1/4" },
        StoreCase { "generalIntegerList", Image, 50000, QVariantList { 1, 2 }, "Byte/2:01 02" },
        StoreCase { "generalUnsigned", Image, 50000, 7u, "Long/1:7" },
        StoreCase { "generalDouble", Image, 50000, 0.4, "Rational/1:10/25" },
        StoreCase { "generalDoubleList", Image, 50000, QVariantList { 0.5, 2.0 }, "Rational/2:1/2 2/1" },
        StoreCase { "generalText", Image, 50000, "text", "Ascii/5:text" },
        StoreCase { "generalBytes", Image, 50000, QByteArray("\x01\x02"), "Undefined/2:0102" },
        StoreCase { "generalEmptyList", Image, 50000, QVariantList {}, "null" },
        StoreCase { "generalMap", Image, 50000, QVariantMap { { "a", 1 } }, "null" }),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// The bad element is dropped, not replaced: the count falls to 2 and 3 moves up behind 1. The
// latitudeText case differs, as there the unreadable "x" becomes 0/1 and keeps its place.
TEST(ExifStore, UnsupportedElementsAreSkippedWithAMessage)
{
    // Must exist before store() runs, so that the message is logged while capturing.
    LogCapture log;
    EXPECT_EQ(describe(store(Extended, ExifTag::ExtendedISOSpeedRatings, QVariantList { 1, "x", 3 })),
        QStringLiteral("Short/2:1 3"));
    EXPECT_EQ(log.text().count(QStringLiteral("QString not implemented (yet)")), 1);
}

// fromValue() wraps the QJSValue itself, so the variant's type is not QVariantList. The array has
// to be unwrapped before its elements can become fractions.
TEST(ExifStore, ScriptObjectsArePlainValuesFirst)
{
    // The engine must outlive array, whose QJSValue refers to it.
    QJSEngine engine;
    const QVariant array = QVariant::fromValue(engine.evaluate(QStringLiteral("[45, 30, 15.5]")));
    EXPECT_EQ(describe(store(Gps, ExifTag::GpsLatitude, array)), QStringLiteral("Rational/3:45/1 30/1 155/10"));
}

// Setting an extended or GPS tag also adds the version tag of that directory if it is missing;
// setting an image tag adds nothing, as the check of imageTags() shows.
TEST(ExifStore, VersionTagsAreAddedOnDemand)
{
    ExifHeader header;
    ExifTagValues::setExtendedValue(header, ExifTag::ExtendedMakerNote, "abc");
    ExifTagValues::setGpsValue(header, ExifTag::GpsSpeed, 3.5);
    ExifTagValues::setImageValue(header, ExifTag::ImageMake, "Cam");
    EXPECT_EQ(header.extendedTags(), (QList<quint16> { ExifTag::ExtendedExifVersion, ExifTag::ExtendedMakerNote }));
    // The hex digits are the characters "0230".
    EXPECT_EQ(describe(header.extendedValue(ExifTag::ExtendedExifVersion)), QStringLiteral("Undefined/4:30323330"));
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsVersionId)), QStringLiteral("Byte/4:02 03 00 00"));
    EXPECT_EQ(header.imageTags(), QList<quint16> { ExifTag::ImageMake });

    // A version given first is kept.
    ExifHeader own;
    ExifTagValues::setGpsValue(own, ExifTag::GpsVersionId, QVariantList { 2, 2, 0, 0 });
    ExifTagValues::setGpsValue(own, ExifTag::GpsSpeed, 1.0);
    EXPECT_EQ(describe(own.gpsValue(ExifTag::GpsVersionId)), QStringLiteral("Byte/4:02 02 00 00"));
}

// The way back: a stored value and the variant a script should get. The type of script counts as
// well, so 7 stands for an int and 4000000000u for an unsigned int.
struct ScriptCase
{
    const char* name;
    ExifValue value;
    QVariant script;
};

void PrintTo(const ScriptCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExifScriptValue : public ::testing::TestWithParam<ScriptCase>
{
};

TEST_P(ExifScriptValue, StoredValueBecomesAScriptValue)
{
    const QVariant result = ExifValueConverter::toScriptValue(GetParam().value);
    const QVariant& expected = GetParam().script;
    // Compared separately because QVariant's equality converts between number types, so an int 7
    // would pass for a double 7.0.
    EXPECT_EQ(result.userType(), expected.userType()) << result.typeName();
    // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
    if (expected.userType() == QMetaType::Double && std::isnan(expected.toDouble()))
        EXPECT_TRUE(std::isnan(result.toDouble()));
    else
        EXPECT_EQ(result, expected);
}

// One element becomes a plain value, several become a list. Text turns into a QDateTime only with
// date and time together; "2017:03:05" stays text, and the all-zero date gives a null QDateTime.
// Without any element a Rational reads as NaN, but a Short or a null value as 0. The Undefined
// case passes its length, 9, because the bytes contain NULs at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(Types, ExifScriptValue,
    ::testing::Values(ScriptCase { "dateText", ExifValue(QStringLiteral("2017:03:05 14:07:09")), kLocal },
        ScriptCase { "zeroDate", ExifValue(QStringLiteral("0000:00:00 00:00:00")), QDateTime() },
        ScriptCase { "text", ExifValue(QStringLiteral("2017:03:05")), QStringLiteral("2017:03:05") },
        ScriptCase { "undefined", ExifValue(QByteArray("ASCII\0\0\0a", 9)), QByteArray("ASCII\0\0\0a", 9) },
        ScriptCase { "byte", ExifValue(QVector<quint8> { 7 }), 7 },
        ScriptCase { "short", ExifValue(quint16(300)), 300 },
        ScriptCase { "long", ExifValue(quint32(4000000000u)), 4000000000u },
        ScriptCase { "signedLong", ExifValue(qint32(-3)), -3 },
        ScriptCase { "rational", ExifValue(ExifRational { 125, 10 }), 12.5 },
        ScriptCase { "signedRational", ExifValue(QVector<ExifSignedRational> { { -1, 4 } }), -0.25 },
        ScriptCase { "rationalZeroOverZero", ExifValue(ExifRational { 0, 0 }), std::nan("") },
        ScriptCase { "emptyRational", ExifValue(QVector<ExifRational> {}), std::nan("") },
        ScriptCase { "emptyShort", ExifValue(QVector<quint16> {}), 0 }, ScriptCase { "null", ExifValue(), 0 },
        ScriptCase { "shortList", ExifValue(QVector<quint16> { 1, 2 }), QVariantList { 1, 2 } },
        ScriptCase {
            "rationalList", ExifValue(QVector<ExifRational> { { 1, 2 }, { 3, 1 } }), QVariantList { 0.5, 3.0 } }),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST(ExifScriptValue, ImageTagsReadBack)
{
    ExifHeader header;
    ExifTagValues::setImageValue(header, ExifTag::ImageDateTime, kLocal);
    EXPECT_EQ(ExifTagValues::imageValue(header, ExifTag::ImageDateTime), QVariant(kLocal));
    // A tag that is absent gives an invalid variant, unlike a null ExifValue handed to
    // toScriptValue(), which gives 0.
    EXPECT_FALSE(ExifTagValues::imageValue(header, ExifTag::ImageMake).isValid());
    EXPECT_FALSE(ExifTagValues::gpsValue(header, ExifTag::GpsLatitude).isValid());

    // UTF-16 text without its trailing NUL characters.
    header.setImageValue(ExifTag::ImageXPTitle, ExifValue(QVector<quint8> { 0x53, 0, 0xFC, 0, 0x64, 0, 0, 0 }));
    EXPECT_EQ(ExifTagValues::imageValue(header, ExifTag::ImageXPTitle), QVariant(QString::fromUtf8("Süd")));
    // FF FE is the little-endian byte order mark; it must not show up in the text, so only 41 00,
    // "A", remains.
    header.setImageValue(ExifTag::ImageXPTitle, ExifValue(QVector<quint8> { 0xFF, 0xFE, 0x41, 0 }));
    EXPECT_EQ(ExifTagValues::imageValue(header, ExifTag::ImageXPTitle), QVariant(QStringLiteral("A")));
    // Stored with another type, it reads like any other value.
    header.setImageValue(ExifTag::ImageXPTitle, ExifValue(QStringLiteral("plain")));
    EXPECT_EQ(ExifTagValues::imageValue(header, ExifTag::ImageXPTitle), QVariant(QStringLiteral("plain")));
}

// The fraction is expected digit for digit, not just by value: for 0.4 an answer of 2/5 would
// fail, as 10/25 is wanted.
struct RationalCase
{
    double value;
    quint32 numerator;
    quint32 denominator;
};

class RationalConversion : public ::testing::TestWithParam<RationalCase>
{
};

// Every input returns, within 32 bits: huge values clamp, tiny ones round.
TEST_P(RationalConversion, FromDouble)
{
    const ExifRational r = ExifValueConverter::rationalFromDouble(GetParam().value);
    EXPECT_EQ(r.numerator, GetParam().numerator);
    EXPECT_EQ(r.denominator, GetParam().denominator);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, RationalConversion,
    ::testing::Values(RationalCase { 0.25, 1, 4 }, RationalCase { 0.4, 10, 25 }, RationalCase { 12.5, 125, 10 },
        RationalCase { 1234567.891, 1234568, 1 }, RationalCase { -2, 0, 9999 }, RationalCase { 0, 0, 1 },
        RationalCase { 1.0 / 3, 1, 3 }, RationalCase { 3.14159265358979, 314159, 100000 },
        RationalCase { 4294967295.0, 4294967295u, 1 }, RationalCase { 4294967296.0, 4294967295u, 1 },
        RationalCase { 1e300, 4294967295u, 1 }, RationalCase { kInf, 4294967295u, 1 },
        RationalCase { 3e-10, 1, 3333333333u }, RationalCase { 2e-10, 1, 4294967295u }, RationalCase { 1e-300, 0, 1 },
        RationalCase { 5e-324, 0, 1 }, RationalCase { std::nan(""), 0, 0 },
        RationalCase { 123456.789012, 1234568, 10 }));

TEST(RationalConversion, SignedFromDouble)
{
    // Streams the input into each message, since a failure inside the lambda reports the same line
    // for all calls.
    const auto check = [](double value, qint32 numerator, qint32 denominator) {
        const ExifSignedRational r = ExifValueConverter::signedRationalFromDouble(value);
        EXPECT_EQ(r.numerator, numerator) << value;
        EXPECT_EQ(r.denominator, denominator) << value;
    };
    check(-0.25, -1, 4);
    check(0, 0, 1);
    check(-12.5, -125, 10);
    check(3e9, 2147483647, 1);
    // The range is symmetric: negative infinity stops at -2147483647, not at the lowest qint32.
    // The sign is carried by the numerator, with the denominator positive.
    check(-kInf, -2147483647, 1);
    check(-1e-300, 0, 1);
    check(std::nan(""), 0, 0);
}

// The parts hold the size only: 33.8688 is 33 degrees, 0.8688 * 60 = 52.128 gives 52 minutes, and
// 0.128 * 60 gives 7.68 seconds. The sign moves to the reference tag as "S".
TEST(ExifGps, LatitudeSouthAsDegreesMinutesSeconds)
{
    ExifHeader header;
    ExifGps::setLatitude(header, -33.8688);
    const QVector<ExifRational> parts = header.gpsValue(ExifTag::GpsLatitude).toRationalVector();
    // Has to be an ASSERT, which ends the test, because the lines below index all three parts.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], (ExifRational { 33, 1 }));
    EXPECT_EQ(parts[1], (ExifRational { 52, 1 }));
    EXPECT_NEAR(double(parts[2].numerator) / parts[2].denominator, 7.68, 1e-6);
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsLatitudeRef)), QStringLiteral("Ascii/2:S"));
    EXPECT_NEAR(ExifGps::latitude(header), -33.8688, 1e-6);
    EXPECT_TRUE(header.hasGpsValue(ExifTag::GpsVersionId));
}

TEST(ExifGps, WholeAndZeroCoordinates)
{
    ExifHeader header;
    ExifGps::setLatitude(header, 45.5);
    ExifGps::setLongitude(header, 0);
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsLatitude)), QStringLiteral("Rational/3:45/1 30/1 0/1"));
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsLatitudeRef)), QStringLiteral("Ascii/2:N"));
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsLongitudeRef)), QStringLiteral("Ascii/2:E"));
    // Exact comparison works here because 45 + 30/60 has no rounding error in a double. Zero
    // counts as positive and so takes "E".
    EXPECT_EQ(ExifGps::latitude(header), 45.5);
    EXPECT_EQ(ExifGps::longitude(header), 0.0);

    // Written over the earlier longitude on purpose: the old "E" must be replaced along with the
    // parts.
    ExifGps::setLongitude(header, -122.4194);
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsLongitudeRef)), QStringLiteral("Ascii/2:W"));
    EXPECT_NEAR(ExifGps::longitude(header), -122.4194, 1e-6);
}

TEST(ExifGps, AltitudeBelowSeaLevel)
{
    ExifHeader header;
    ExifGps::setAltitude(header, -12.5);
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsAltitude)), QStringLiteral("Rational/1:125/10"));
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsAltitudeRef)), QStringLiteral("Byte/1:01"));
    EXPECT_EQ(ExifGps::altitude(header), -12.5);
    // Uses the same header again, so a reference byte left at 1 would turn 300 into -300.
    ExifGps::setAltitude(header, 300);
    EXPECT_EQ(describe(header.gpsValue(ExifTag::GpsAltitudeRef)), QStringLiteral("Byte/1:00"));
    EXPECT_EQ(ExifGps::altitude(header), 300.0);

    // A signed number without a reference tag brings its own sign, so -7 is read unchanged.
    header.setGpsValue(ExifTag::GpsAltitude, ExifValue(qint32(-7)));
    header.removeGpsValue(ExifTag::GpsAltitudeRef);
    EXPECT_EQ(ExifGps::altitude(header), -7.0);
}

TEST(ExifGps, MissingOrMalformedTagsReadAsNaN)
{
    ExifHeader header;
    EXPECT_TRUE(std::isnan(ExifGps::latitude(header)));
    EXPECT_TRUE(std::isnan(ExifGps::altitude(header)));
    // Right count but wrong type; the next value has the right type but one part instead of three.
    // Both must give NaN, not a partial coordinate.
    header.setGpsValue(ExifTag::GpsLatitude, ExifValue(QVector<quint16> { 1, 2, 3 }));
    EXPECT_TRUE(std::isnan(ExifGps::latitude(header)));
    header.setGpsValue(ExifTag::GpsLatitude, ExifValue(QVector<ExifRational> { { 10, 1 } }));
    EXPECT_TRUE(std::isnan(ExifGps::latitude(header)));
    header.setGpsValue(ExifTag::GpsLatitude, ExifValue());
    EXPECT_TRUE(std::isnan(ExifGps::latitude(header)));
    header.setGpsValue(ExifTag::GpsAltitude, ExifValue(QStringLiteral("high")));
    EXPECT_TRUE(std::isnan(ExifGps::altitude(header)));

    // Only the upper-case reference letter turns the sign.
    header.setGpsValue(ExifTag::GpsLatitude, ExifValue(QVector<ExifRational> { { 10, 1 }, { 30, 1 }, { 0, 1 } }));
    header.setGpsValue(ExifTag::GpsLatitudeRef, ExifValue(QStringLiteral("s")));
    EXPECT_EQ(ExifGps::latitude(header), 10.5);
}

// fromType() needs enumerations registered with Qt's meta-object system. keyCount() counts names,
// so adding or removing an enumerator means changing the totals here.
TEST(ExifTag, NamesOfTheEnumerations)
{
    const QMetaEnum image = QMetaEnum::fromType<ExifTag::ImageTag>();
    EXPECT_STREQ(image.valueToKey(40091), "ImageXPTitle");
    EXPECT_EQ(image.valueToKey(12345), nullptr);
    EXPECT_EQ(image.keyCount(), 39);
    EXPECT_EQ(QMetaEnum::fromType<ExifTag::ExtendedTag>().keyCount(), 56);
    EXPECT_STREQ(QMetaEnum::fromType<ExifTag::GpsTag>().valueToKey(2), "GpsLatitude");
    EXPECT_EQ(QMetaEnum::fromType<ExifTag::GpsTag>().keyCount(), 32);
}

} // namespace
