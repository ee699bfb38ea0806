// Coordinate notations: single-value operations that never throw, list
// operations that convert all or throw, the mode switches, and the texts of
// random points beside GeographicLib's, read back within their cells.

#include "geometry/CoordinateConversion.h"
#include "geometry/CoordinateNotation.h"
#include "geometry/notation_modes.h"

#include "core/Exception.h"
#include "core/LinearUnit.h"

#include <gtest/gtest.h>

#include <GeographicLib/DMS.hpp>
#include <GeographicLib/GARS.hpp>
#include <GeographicLib/Georef.hpp>
#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <QRegularExpression>

#include <cmath>
#include <random>
#include <string>

using namespace VexaRuntimeQt;

namespace CoordinateConversionTest {

SpatialReference wgs84()
{
    return SpatialReference(4326);
}

TEST(CoordinateConversionTest, SingleValuesAnswerNullWithoutAReferenceOrOnAnyFailure)
{
    // A point made without a reference: its numbers could be degrees or metres, so no notation can
    // be given.
    const Point unreferenced(10, 50);
    EXPECT_TRUE(CoordinateConversion::toDecimalDegrees(unreferenced, 3).isNull());
    EXPECT_TRUE(CoordinateConversion::toMgrs(unreferenced, MgrsConversionModeAutomatic, 5, false, false).isNull());
    EXPECT_TRUE(CoordinateConversion::decimalDegreesToPoint(QStringLiteral("50N 10E"), SpatialReference()).isEmpty());
    // A reference built from a metre alone is a flat local system. It is not empty, yet it has no
    // position on the globe, so it reaches a different failure from the points above.
    const LinearUnit meter(9001);
    const SpatialReference local(&meter);
    EXPECT_TRUE(CoordinateConversion::toGars(Point(1, 1, local)).isNull());
    // The engine refuses a negative number of digits.
    EXPECT_TRUE(
        CoordinateConversion::toMgrs(Point(10, 50, wgs84()), MgrsConversionModeAutomatic, -1, false, false).isNull());
    EXPECT_TRUE(CoordinateConversion::mgrsToPoint(QStringLiteral("not a grid"), wgs84(), MgrsConversionModeAutomatic)
                    .isEmpty());
    EXPECT_TRUE(
        CoordinateConversion::garsToPoint(QStringLiteral("999ZZ99"), wgs84(), GarsConversionModeCenter).isEmpty());
    EXPECT_EQ(CoordinateConversion::toGars(Point(15.1234, 50.9876, wgs84())), QStringLiteral("391MT12"));
}

TEST(CoordinateConversionTest, ListsConvertEveryElementOrThrowAndReturnNothing)
{
    // The malformed text stands between two good ones, so a list that skipped it, or stopped there
    // and returned the first point, would be noticed.
    const QStringList texts { QStringLiteral("33UWS0866548459"), QStringLiteral("33U??"),
        QStringLiteral("05QKB3776769138") };
    try {
        CoordinateConversion::notationToPoints(texts, CoordinateNotationMgrs, wgs84(), MgrsConversionModeAutomatic);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Improperly formatted string encountered.");
    }
    // The point is good and only the digit count of -1 is refused. toMgrs answers the same refusal
    // with a null text; the list operation throws, and with this message.
    try {
        CoordinateConversion::pointsToNotation(
            { Point(1, 1, wgs84()) }, CoordinateNotationMgrs, wgs84(), 0, -1, false, false);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Invalid Point encountered.");
    }
    EXPECT_THROW(CoordinateConversion::notationToPoints({ QStringLiteral("50N 10E"), QStringLiteral("garbage") },
                     CoordinateNotationDecimalDegrees, wgs84(), -1),
        Exception);
    // Nothing to convert asks nothing of the reference, even an empty one.
    EXPECT_TRUE(
        CoordinateConversion::pointsToNotation({}, CoordinateNotationUtm, SpatialReference(), 0, 0, false, false)
            .isEmpty());
    EXPECT_TRUE(CoordinateConversion::notationToPoints({}, CoordinateNotationGars, SpatialReference(), 0).isEmpty());

    // The same good texts without the bad one convert, which shows that the throw above came from
    // the second element alone.
    const QList<Point> read = CoordinateConversion::notationToPoints(
        { texts[0], texts[2] }, CoordinateNotationMgrs, wgs84(), MgrsConversionModeAutomatic);
    ASSERT_EQ(read.size(), 2);
    EXPECT_NEAR(read[1].y(), 19.6, 1e-4);
}

TEST(CoordinateConversionTest, ModesChooseTheEnginesSwitches)
{
    // Modes 3 and 4 carry the codes of 1 and 2 with 0x1000 added: 4352 is 0x1100. Values outside 0
    // to 4, here 7 and -1, fall back to the code of mode 0.
    const struct
    {
        int mode;
        int code;
    } mgrs[] = { { 0, 0 }, { 1, 0x100 }, { 2, 0x200 }, { 3, 4352 }, { 4, 0x1200 }, { 7, 0 }, { -1, 0 } };
    for (const auto& m : mgrs)
        EXPECT_EQ(mgrs_mode_code(m.mode), m.code) << m.mode;
    EXPECT_TRUE(utm_north_south_flag(1));
    EXPECT_FALSE(utm_north_south_flag(0));
    EXPECT_FALSE(utm_north_south_flag(2));
    // Only 0 means the centre. Any other value tried here, -1 included, means the corner, so the
    // fallback is not the same as that of mode 0.
    EXPECT_TRUE(gars_centre_flag(0));
    EXPECT_FALSE(gars_centre_flag(1));
    EXPECT_FALSE(gars_centre_flag(-1));

    // 180 degrees is zone 60, or zone 01 in the modes that put it there; a
    // value of no mode is automatic.
    const Point antimeridian(180, 0.5, wgs84());
    // The N is the latitude band from 0 to 8 degrees, in which 0.5 lies, not a hemisphere letter.
    EXPECT_TRUE(
        CoordinateConversion::toMgrs(antimeridian, MgrsConversionModeNewStyle, 5, false, false).startsWith("60N"));
    EXPECT_TRUE(CoordinateConversion::toMgrs(antimeridian, MgrsConversionModeNewWith180InZone01, 5, false, false)
                    .startsWith("01N"));
    EXPECT_EQ(CoordinateConversion::toMgrs(antimeridian, MgrsConversionMode(7), 5, false, false),
        CoordinateConversion::toMgrs(antimeridian, MgrsConversionModeAutomatic, 5, false, false));

    // North/south letters only in mode 1.
    const Point santiago(-70.65, -33.45, wgs84());
    // Zone 19 covers 72 to 66 degrees west. The S here is the southern hemisphere; the other modes
    // write H, the band from 40 to 32 degrees south.
    const QString hemisphere
        = CoordinateConversion::toUtm(santiago, UtmConversionModeUseNorthSouthLatitudeIndicators, true);
    EXPECT_TRUE(hemisphere.startsWith("19S ")) << hemisphere.toStdString();
    EXPECT_TRUE(CoordinateConversion::toUtm(santiago, UtmConversionModeNoMode, true).startsWith("19H "));
    EXPECT_TRUE(CoordinateConversion::toUtm(santiago, UtmConversionMode(5), true).startsWith("19H "));
    const Point read
        = CoordinateConversion::utmToPoint(hemisphere, wgs84(), UtmConversionModeUseNorthSouthLatitudeIndicators);
    EXPECT_NEAR(read.y(), -33.45, 1e-4);
    // Read as a band letter, S is a band of the northern hemisphere.
    const Point as_band = CoordinateConversion::utmToPoint(hemisphere, wgs84(), UtmConversionModeNoMode);
    // As band S the text contradicts itself: the northing of about 6.3 million metres, counted
    // from the equator, lies near 57 degrees north, while the band ends at 40. Both a refusal and
    // a northern point are therefore accepted.
    EXPECT_TRUE(as_band.isEmpty() || as_band.y() > 0);

    // A 5-minute GARS cell: its centre, or its lower-left corner.
    const Point centre
        = CoordinateConversion::garsToPoint(QStringLiteral("361HN37"), wgs84(), GarsConversionModeCenter);
    const Point corner
        = CoordinateConversion::garsToPoint(QStringLiteral("361HN37"), wgs84(), GarsConversionModeLowerLeft);
    // Half of 5 minutes is 2.5 / 60 degrees. The corner is at 0, 0 because band 361 starts at (361
    // - 1) / 2 - 180 = 0, HN is 7 * 24 + 12 = 180, which is 180 / 2 - 90 = 0, and quarter 3 with
    // key 7 is the lower-left cell.
    EXPECT_NEAR(centre.x() - corner.x(), 2.5 / 60, 1e-9);
    EXPECT_NEAR(centre.y() - corner.y(), 2.5 / 60, 1e-9);
    EXPECT_NEAR(corner.x(), 0, 1e-9);
    EXPECT_NEAR(corner.y(), 0, 1e-9);
}

TEST(CoordinateConversionTest, APointReadBackCarriesTheReferencePassedIn)
{
    const QString text = CoordinateConversion::toDecimalDegrees(Point(10, 50, wgs84()), 6);
    // The text holds geographic degrees and names no reference, so the point is projected into the
    // one passed in: 10 degrees of longitude become 6378137 * 10 * pi / 180 = 1113194.9 metres.
    const Point in_web = CoordinateConversion::decimalDegreesToPoint(text, SpatialReference(3857));
    EXPECT_EQ(in_web.spatialReference().wkid(), 3857);
    EXPECT_NEAR(in_web.x(), 1113194.9079327357, 1e-3);
    const SpatialReference utm(32633);
    const QList<Point> points
        = CoordinateConversion::notationToPoints({ text, text }, CoordinateNotationDecimalDegrees, utm, -1);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[1].spatialReference(), utm);
}

// The numbers of a degrees-minutes-seconds text of either side, in order.
QList<double> numbers_in(const QString& text)
{
    // Separators, signs and letters are dropped, so two styles of the same angle compare equal:
    // 50°59'15.36"N gives 50, 59 and 15.36. The hemisphere is lost here and has to be checked
    // separately.
    QList<double> numbers;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("[0-9]+(\\.[0-9]+)?")).globalMatch(text);
    while (it.hasNext())
        numbers.append(it.next().captured().toDouble());
    return numbers;
}

// Points of the UTM latitudes, away from the zone borders' exact meridians.
TEST(CoordinateConversionTest, NotationsAgreeWithGeographicLibAndReadBackWithinTheirCells)
{
    // The fixed seed brings a failing point back on the next run of the same build. Another
    // compiler may draw other points, since the order in which the two arguments of Point are
    // evaluated is its own choice.
    std::mt19937_64 random(20260204);
    std::uniform_real_distribution<double> latitude(-79.9, 83.9), longitude(-179.9, 179.9);
    const SpatialReference sr = wgs84();
    QList<Point> points;
    for (int i = 0; i < 500; ++i)
        points.append(Point(longitude(random), latitude(random), sr));

    const QStringList mgrs
        = CoordinateConversion::pointsToNotation(points, CoordinateNotationMgrs, sr, 0, 5, false, false);
    // Mode 1 writes the hemisphere letter, which the expected text below relies on. With mode 0
    // the third character would be a band letter.
    const QStringList utm
        = CoordinateConversion::pointsToNotation(points, CoordinateNotationUtm, sr, 1, 1, true, false);
    const QStringList georef
        = CoordinateConversion::pointsToNotation(points, CoordinateNotationGeoref, sr, -1, 3, false, false);
    const QStringList gars
        = CoordinateConversion::pointsToNotation(points, CoordinateNotationGars, sr, -1, 5, true, false);
    const QStringList dms = CoordinateConversion::pointsToNotation(
        points, CoordinateNotationDegreesMinutesSeconds, sr, -1, 2, true, false);
    ASSERT_EQ(mgrs.size(), 500);
    for (int i = 0; i < points.size(); ++i) {
        const double lat = points[i].y(), lon = points[i].x();
        SCOPED_TRACE(testing::Message() << lat << " " << lon);
        int zone = 0;
        bool northp = false;
        double x = 0, y = 0;
        GeographicLib::UTMUPS::Forward(lat, lon, zone, northp, x, y);
        std::string expected;
        // The latitude is passed along so that the band letter comes from the exact value and not
        // from one worked back from the northing. Every Forward call overwrites expected, so each
        // comparison must directly follow its own call.
        GeographicLib::MGRS::Forward(zone, northp, x, y, lat, 5, expected);
        EXPECT_EQ(mgrs[i].toStdString(), expected);
        // Zone, hemisphere, then easting and northing truncated to metres.
        EXPECT_EQ(utm[i],
            QStringLiteral("%1%2%3%4")
                .arg(zone, 2, 10, QLatin1Char('0'))
                .arg(northp ? 'N' : 'S')
                .arg(qint64(std::floor(x)), 6, 10, QLatin1Char('0'))
                .arg(qint64(std::floor(y)), 7, 10, QLatin1Char('0')));
        GeographicLib::Georef::Forward(lat, lon, 3, expected);
        EXPECT_EQ(georef[i].toStdString(), expected);
        GeographicLib::GARS::Forward(lat, lon, 2, expected);
        EXPECT_EQ(gars[i].toStdString(), expected);
        // Degrees, minutes and seconds to two decimals, each side.
        QList<double> theirs = numbers_in(QString::fromStdString(
            GeographicLib::DMS::Encode(lat, GeographicLib::DMS::SECOND, 2, GeographicLib::DMS::LATITUDE)));
        theirs += numbers_in(QString::fromStdString(
            GeographicLib::DMS::Encode(lon, GeographicLib::DMS::SECOND, 2, GeographicLib::DMS::LONGITUDE)));
        // Exact equality is right here: both sides are parsed from texts of two decimals, so equal
        // digits give equal doubles, and 15.30 matches 15.3.
        EXPECT_EQ(numbers_in(dms[i]), theirs) << dms[i].toStdString();
        EXPECT_TRUE(dms[i].contains(lat < 0 ? 'S' : 'N'));
        EXPECT_TRUE(dms[i].contains(lon < 0 ? 'W' : 'E'));
    }

    // Read back, each within the cell its text names: 1 m for MGRS and UTM
    // (about 1e-5 degrees, a little more in longitude at high latitudes),
    // 0.1 minute for GEOREF, 5 minutes for GARS, 0.005 seconds for DMS.
    const struct
    {
        const QStringList& texts;
        int notation;
        int mode;
        // A degree of latitude is about 111000 m. The 1.5 m leaves room for the 1.41 m diagonal of
        // a one-metre cell, because grid lines do not run exactly along meridians.
        double cell_degrees;
    } readings[] = {
        { mgrs, CoordinateNotationMgrs, 0, 1.5 / 111000 },
        { utm, CoordinateNotationUtm, 1, 1.5 / 111000 },
        { georef, CoordinateNotationGeoref, -1, 0.1 / 60 },
        { gars, CoordinateNotationGars, GarsConversionModeLowerLeft, 5.0 / 60 },
        { dms, CoordinateNotationDegreesMinutesSeconds, -1, 0.005 / 3600 + 1e-12 },
    };
    for (const auto& reading : readings) {
        SCOPED_TRACE(reading.notation);
        // The mode has to match the way the texts were written: UTM needs mode 1 for its
        // hemisphere letters. GARS gives the lower-left corner, so a point may be up to a whole
        // cell away from it.
        const QList<Point> back
            = CoordinateConversion::notationToPoints(reading.texts, reading.notation, sr, reading.mode);
        ASSERT_EQ(back.size(), points.size());
        for (int i = 0; i < points.size(); ++i) {
            // A degree of longitude shrinks with the cosine of the latitude, so one metre spans
            // more degrees near the poles: twice as many at 60 degrees, about nine times at 83.9.
            // Cells defined in degrees or minutes need no such allowance.
            const double stretch = 1 / std::cos(points[i].y() * 0.017453292519943295);
            ASSERT_LE(std::fabs(back[i].y() - points[i].y()), reading.cell_degrees) << reading.texts[i].toStdString();
            const bool metric = reading.notation == CoordinateNotationMgrs || reading.notation == CoordinateNotationUtm;
            ASSERT_LE(std::fabs(back[i].x() - points[i].x()), reading.cell_degrees * (metric ? stretch : 1))
                << reading.texts[i].toStdString();
            ASSERT_EQ(back[i].spatialReference().wkid(), 4326);
        }
    }
}

} // namespace CoordinateConversionTest
