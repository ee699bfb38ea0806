/*
 * Checks the conversion of points to and from coordinate notations: angle texts, GARS, GEOREF,
 * military grid, USNG, UTM and geohash. Most tests write a text from longitude and latitude on
 * WGS84, then read it back within a tolerance or compare it with a literal. Grid and geohash texts
 * are also compared with GeographicLib, which serves as an independent reference. Failures come in
 * three kinds that the tests keep apart: Invalid_call_exception for a system without geography,
 * Invalid_argument_exception for a bad argument, and Geometry_exception with code 2009 for a list
 * holding an unreadable text.
 */
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/support/simple_shapes.h"

#include <GeographicLib/Geohash.hpp>
#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Spatial_reference_notations_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;
using Testing::wgs84;

// Turns the expected exception into its message, so one EXPECT_EQ checks both that it was thrown
// and why. When nothing is thrown the fallback text comes back and matches no expected message; an
// exception of another type passes through and fails the test.
template <typename Call>
std::string argument_error(Call call)
{
    try {
        call();
    } catch (const Common::Invalid_argument_exception& e) {
        return e.message();
    }
    return "no Invalid_argument_exception";
}

// The lists are empty on purpose: the system has to be checked before the points, or a call with
// nothing to convert would quietly succeed.
TEST(Spatial_reference_notations, a_local_system_refuses_every_notation_even_without_points)
{
    auto local = Spatial_reference::create_local();
    std::vector<Point_2D> none;
    std::vector<std::string> no_texts;
    EXPECT_THROW(local->to_gars(none), Common::Invalid_call_exception);
    EXPECT_THROW(local->from_gars(no_texts, true), Common::Invalid_call_exception);
    EXPECT_THROW(local->to_degree_minute_second(none, 1), Common::Invalid_call_exception);
    EXPECT_THROW(local->from_decimal_degree(no_texts), Common::Invalid_call_exception);
    EXPECT_THROW(local->to_georef(none, 4, true), Common::Invalid_call_exception);
    EXPECT_THROW(local->to_military_grid(none, 0, 5, false, false), Common::Invalid_call_exception);
    EXPECT_THROW(local->from_usng(no_texts), Common::Invalid_call_exception);
    EXPECT_THROW(local->to_utm(none, false, false), Common::Invalid_call_exception);
    EXPECT_THROW(local->point_to_geohash({ 0, 0 }, 5), Common::Invalid_call_exception);
    EXPECT_THROW(local->geohash_neighbors("u4"), Common::Invalid_call_exception);
    // The same empty lists succeed on WGS84, which shows that the system, not the emptiness,
    // caused the refusals above.
    EXPECT_TRUE(wgs84()->to_gars(none).empty());
    EXPECT_TRUE(wgs84()->from_georef(no_texts).empty());
}

TEST(Spatial_reference_notations, angle_texts_both_ways)
{
    auto sr = wgs84();
    std::vector<Point_2D> points { { 2.5, 48.25 } };
    // Points hold longitude first, while the text puts latitude first: 48.25 becomes 48 15 00.0N
    // and 2.5 becomes 002 30 00.0E.
    EXPECT_EQ(sr->to_degree_minute_second(points, 1), (std::vector<std::string> { "48 15 00.0N 002 30 00.0E" }));
    std::vector<std::string> ddm = sr->to_degree_decimal_minute(points, 2);
    std::vector<std::string> dd = sr->to_decimal_degree(points, 3);
    // One reader takes all three forms, so texts with decimal minutes and decimal degrees also go
    // through from_degree_minute_second.
    for (const auto& texts : { ddm, dd, sr->to_degree_minute_second(points, 1) }) {
        std::vector<Point_2D> back = sr->from_degree_minute_second(texts);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_NEAR(back[0].x, 2.5, 1e-9);
        EXPECT_NEAR(back[0].y, 48.25, 1e-9);
    }
}

TEST(Spatial_reference_notations, typographic_marks_read_like_the_ascii_ones)
{
    auto sr = wgs84();
    // The literal is split before the E because a hex escape swallows every hex digit that
    // follows; E is one, and would become part of the escape.
    std::vector<Point_2D> typographic = sr->from_degree_minute_second(
        { "48\xC2\xB0 15\xE2\x80\xB2 30\xE2\x80\xB3N 2\xC2\xB0 30\xE2\x80\xB2 15\xE2\x80\xB3"
          "E" });
    std::vector<Point_2D> ascii = sr->from_degree_minute_second({ "48* 15' 30\"N 2* 30' 15\"E" });
    ASSERT_EQ(typographic.size(), 1u);
    // Equality is exact, since the marks only separate the numbers and must not affect their
    // values.
    EXPECT_EQ(typographic[0].x, ascii[0].x);
    EXPECT_EQ(typographic[0].y, ascii[0].y);
    EXPECT_NEAR(ascii[0].y, 48 + 15 / 60.0 + 30 / 3600.0, 1e-12);
    // The byte C2 opens a two-byte UTF-8 character, but a space follows instead of a continuation
    // byte. That is reported as a bad argument, not as an unreadable notation.
    EXPECT_EQ(argument_error([&] { sr->from_degree_minute_second({ "48\xC2 15N" }); }),
        "from_degree_minute_second: bad utf8 char");
}

TEST(Spatial_reference_notations, a_count_the_engine_does_not_convert_is_a_notation_error)
{
    auto sr = wgs84();
    try {
        // One unreadable text fails the whole call, even though the first one is good: the caller
        // gets no partial list.
        sr->from_gars({ "006AG39", "not a cell" }, true);
        FAIL();
    } catch (const Geometry_exception& e) {
        EXPECT_EQ(e.code(), 2009);
    }
    std::vector<Point_2D> cell = sr->from_gars({ "006AG39" }, false);
    // The step of 0.01 degrees takes the point off the cell's edge, where rounding could choose
    // the neighbour, and is well below the cell side of 5 minutes, about 0.083 degrees.
    EXPECT_EQ(sr->to_gars({ { cell[0].x + 0.01, cell[0].y + 0.01 } }), (std::vector<std::string> { "006AG39" }));
    std::vector<std::string> georef = sr->to_georef({ { -0.5, 51.5 } }, 2, false);
    std::vector<Point_2D> corner = sr->from_georef(georef);
    // With two digits the text resolves whole minutes, so the point read back may be up to a
    // sixtieth of a degree away.
    EXPECT_NEAR(corner[0].x, -0.5, 1.0 / 60);
    EXPECT_NEAR(corner[0].y, 51.5, 1.0 / 60);
}

// Builds the reference text in two steps, geographic to UTM and UTM to grid text. GeographicLib
// takes latitude before longitude, hence y before x; the latitude is passed again to settle the
// band letter.
std::string geographiclib_mgrs(const Point_2D& point, int digits)
{
    int zone;
    bool north;
    double x;
    double y;
    GeographicLib::UTMUPS::Forward(point.y, point.x, zone, north, x, y);
    std::string text;
    GeographicLib::MGRS::Forward(zone, north, x, y, point.y, digits, text);
    return text;
}

// Points well inside their 1 m cells, so that the two series cannot differ.
const std::vector<Point_2D> grid_points { { 2.2945, 48.8582 }, { -74.0445, 40.6892 }, { 151.2153, -33.8568 },
    { -43.2105, -22.9519 }, { 0.5, 83.9 }, { 10.0, 72.5 }, { 4.0, 60.0 }, { 0.1, 0.1 } };

// The points cover both hemispheres and the irregular zones: longitude 4 at latitude 60 belongs to
// zone 32 instead of 31, and longitude 10 at 72.5 to zone 33 instead of 32.
TEST(Spatial_reference_notations, military_grid_texts_agree_with_geographiclib)
{
    auto sr = wgs84();
    // Digits are counted per coordinate: 0 names a 100 km square, 1 a 10 km cell, 3 a 100 m cell
    // and 5 a 1 m cell.
    for (int digits : { 0, 1, 3, 5 }) {
        std::vector<std::string> texts = sr->to_military_grid(grid_points, 256, digits, false, false);
        ASSERT_EQ(texts.size(), grid_points.size());
        for (std::size_t i = 0; i < grid_points.size(); ++i)
            EXPECT_EQ(texts[i], geographiclib_mgrs(grid_points[i], digits)) << digits << " digits, point " << i;
    }
    // The northern limit itself is still band X (GeographicLib turns polar there).
    EXPECT_EQ(sr->to_military_grid({ { 0.5, 84.0 } }, 0, 0, false, false)[0], "31XDP");
    std::vector<Point_2D> back = sr->from_military_grid(sr->to_military_grid(grid_points, 0, 5, true, false), 0);
    for (std::size_t i = 0; i < grid_points.size(); ++i) {
        // The tolerance of 1e-4 degrees is about 11 m on the equator, but only about 1.2 m of
        // longitude at latitude 83.9, close to the 1 m cell.
        EXPECT_NEAR(back[i].x, grid_points[i].x, 1e-4) << i;
        EXPECT_NEAR(back[i].y, grid_points[i].y, 1e-4) << i;
    }
}

TEST(Spatial_reference_notations, the_longest_grid_texts_fit_whole)
{
    auto sr = wgs84();
    // 8 + 8 digits with spaces: 24 characters before the terminator.
    std::vector<std::string> spaced = sr->to_military_grid(grid_points, 256, 8, false, true);
    for (std::size_t i = 0; i < grid_points.size(); ++i) {
        // The 24 are 3 for zone and band, 2 for the square, 8 for each coordinate and 3 spaces.
        EXPECT_EQ(spaced[i].size(), 24u) << spaced[i];
        // The last 17 characters are both coordinates and the space between them, so the first 8
        // of these are the easting. In the reference text, which has no spaces, the easting starts
        // after 3 + 2 characters.
        EXPECT_EQ(spaced[i].substr(spaced[i].size() - 17, 8), geographiclib_mgrs(grid_points[i], 8).substr(5, 8));
    }
    std::vector<Point_2D> back = sr->from_military_grid(spaced, 256);
    for (std::size_t i = 0; i < grid_points.size(); ++i) {
        EXPECT_NEAR(back[i].x, grid_points[i].x, 1e-7) << i;
        EXPECT_NEAR(back[i].y, grid_points[i].y, 1e-7) << i;
    }
    std::vector<std::string> usng = sr->to_usng(grid_points, 8, false, true);
    // In this mode USNG and military grid texts are the same, character for character.
    EXPECT_EQ(usng, spaced);
    back = sr->from_usng(usng);
    EXPECT_NEAR(back[0].x, grid_points[0].x, 1e-7);
    EXPECT_NEAR(back[0].y, grid_points[0].y, 1e-7);
}

TEST(Spatial_reference_notations, grid_digit_counts_are_held_to_what_a_text_can_carry)
{
    auto sr = wgs84();
    std::vector<Point_2D> paris { grid_points[0] };
    // Too many digits are cut to 8 by both writers. A negative count is where they part: the
    // military grid refuses -1, while USNG takes -3 as 0.
    EXPECT_EQ(sr->to_military_grid(paris, 256, 12, false, false), sr->to_military_grid(paris, 256, 8, false, false));
    EXPECT_EQ(
        argument_error([&] { sr->to_military_grid(paris, 256, -1, false, false); }), "to_military_grid: numOfDigits");
    EXPECT_EQ(sr->to_usng(paris, 40, false, false), sr->to_usng(paris, 8, false, false));
    EXPECT_EQ(sr->to_usng(paris, -3, false, false), sr->to_usng(paris, 0, false, false));
    // Any mode the engine does not take as given is the older lettering with
    // 180 degrees in zone 01.
    EXPECT_EQ(sr->to_military_grid(paris, 7, 5, false, false), sr->to_military_grid(paris, 4608, 5, false, false));
    // The mode does change the lettering, so the equality above is not just the result of an
    // ignored argument.
    EXPECT_NE(sr->to_military_grid(paris, 512, 5, false, false), sr->to_military_grid(paris, 256, 5, false, false));
}

// The letter after the zone has two meanings, chosen by a flag: a latitude band or a hemisphere.
TEST(Spatial_reference_notations, utm_texts_with_bands_or_hemispheres)
{
    auto sr = wgs84();
    std::vector<Point_2D> points { grid_points[0], grid_points[2] };
    std::vector<std::string> banded = sr->to_utm(points, false, true);
    std::vector<std::string> hemispheres = sr->to_utm(points, true, true);
    ASSERT_EQ(banded.size(), 2u);
    EXPECT_EQ(banded[0].substr(0, 4), "31U ");
    EXPECT_EQ(hemispheres[0].substr(0, 4), "31N ");
    EXPECT_EQ(banded[1].substr(0, 4), "56H ");
    EXPECT_EQ(hemispheres[1].substr(0, 4), "56S ");
    // The reader needs the flag the text was written with. In 56S the S means south, but read as a
    // band it would be 32 to 40 degrees north.
    for (const auto& [texts, north_south] : { std::pair { banded, false }, std::pair { hemispheres, true } }) {
        std::vector<Point_2D> back = sr->from_utm(texts, north_south);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(back[i].x, points[i].x, 2e-5) << texts[i];
            EXPECT_NEAR(back[i].y, points[i].y, 2e-5) << texts[i];
        }
    }
    try {
        sr->from_utm({ banded[0], "no zone" }, false);
        FAIL();
    } catch (const Geometry_exception& e) {
        EXPECT_EQ(e.code(), 2009);
    }
}

TEST(Spatial_reference_notations, geohash_wraps_longitude_and_clamps_latitude)
{
    auto sr = wgs84();
    // Longitude goes round, 190 - 360 = -170, whereas latitude stops at the pole, so 95 gives the
    // text of 90.
    EXPECT_EQ(sr->point_to_geohash({ 190, 10 }, 8), sr->point_to_geohash({ -170, 10 }, 8));
    EXPECT_EQ(sr->point_to_geohash({ 10, 95 }, 8), sr->point_to_geohash({ 10, 90 }, 8));
    // Positions past the twentieth are filled with zeros, so a text of 22 characters ends in 00.
    EXPECT_EQ(sr->point_to_geohash({ 10, 20 }, 22).substr(20), "00");
    EXPECT_EQ(sr->point_to_geohash({ 10, 20 }, 0), "");
    Envelope_2D cell = sr->geohash_to_envelope("u4pruydqqvj");
    EXPECT_GE(cell.xmin, 10.40);
    EXPECT_LE(cell.xmax, 10.41);
    EXPECT_GE(cell.ymin, 57.64);
    EXPECT_LE(cell.ymax, 57.65);
}

TEST(Spatial_reference_notations, geohash_texts_that_are_none)
{
    auto sr = wgs84();
    // The digit 0 is valid in a geohash, so the length of 21 is the only thing wrong with this
    // text.
    EXPECT_EQ(argument_error([&] { sr->geohash_to_envelope(std::string(21, '0')); }), "geohash is too long");
    // The letters a, i, l and o are not in the geohash alphabet. Capitals are not folded and a
    // trailing space is not trimmed.
    for (const char* bad : { "a", "i", "l", "o", "U4", "u4 " })
        EXPECT_EQ(argument_error([&] { sr->geohash_to_envelope(bad); }), "bad geohash") << bad;
}

TEST(Spatial_reference_notations, geohash_neighbours_inside_and_on_the_southern_row)
{
    auto sr = wgs84();
    std::vector<std::string> around = sr->geohash_neighbors("u4pru");
    ASSERT_EQ(around.size(), 8u);
    Envelope_2D centre = sr->geohash_to_envelope("u4pru");
    // dx outer, dy inner: the first is south-west, the last north-east.
    Envelope_2D south_west = sr->geohash_to_envelope(around.front());
    Envelope_2D north_east = sr->geohash_to_envelope(around.back());
    // Neighbouring cells share their edges, so the corner cells must touch the centre cell exactly
    // at its corners, with no gap or overlap.
    EXPECT_DOUBLE_EQ(south_west.xmax, centre.xmin);
    EXPECT_DOUBLE_EQ(south_west.ymax, centre.ymin);
    EXPECT_DOUBLE_EQ(north_east.xmin, centre.xmax);
    EXPECT_DOUBLE_EQ(north_east.ymin, centre.ymax);
    // Only the sign of a step counts: 5 and -3 act as +1 and -1. With the centre itself left out,
    // that pair has index 5 in the list.
    EXPECT_EQ(sr->geohash_neighbor("u4pru", 5, -3), around[5]); // (+1, -1)
    EXPECT_EQ(sr->geohash_neighbor("u4pru", 0, 0), "u4pru");

    std::string southern = sr->point_to_geohash({ 0.1, -89.99 }, 3);
    std::vector<std::string> above = sr->geohash_neighbors(southern);
    ASSERT_EQ(above.size(), 4u);
    EXPECT_EQ(above.back(), "S");
    // A step over the southern edge gives S instead of a hash, and S itself has no neighbours. The
    // empty hash stays empty whatever the step.
    EXPECT_EQ(sr->geohash_neighbor(southern, 1, -1), "S");
    EXPECT_TRUE(sr->geohash_neighbors("S").empty());
    EXPECT_EQ(sr->geohash_neighbor("", 1, 1), "");
    // Longitudes wrap on the antimeridian.
    std::string western = sr->point_to_geohash({ -179.99, 0.1 }, 4);
    // Four characters give 10 bits of longitude, cells about 0.35 degrees wide, so -179.99 and
    // 179.99 lie in the first and last columns.
    EXPECT_EQ(sr->geohash_neighbor(western, -1, 0), sr->point_to_geohash({ 179.99, 0.1 }, 4));
}

TEST(Spatial_reference_notations, geohashes_of_envelopes)
{
    auto sr = wgs84();
    // The empty hash stands for the whole world, so it covers the full extent alone.
    EXPECT_EQ(sr->calculate_covering_geohashes(Envelope_2D(-180, -90, 180, 90), 0), (std::vector<std::string> { "" }));
    EXPECT_EQ(argument_error([&] { sr->calculate_covering_geohashes(Envelope_2D(0, 0, 1, 1), 1); }), "reserved != 0");
    // An envelope is not wrapped as a single longitude is: one that lies wholly past 180 degrees
    // is refused.
    EXPECT_EQ(argument_error([&] { sr->calculate_covering_geohashes(Envelope_2D(500, 0, 600, 1), 0); }),
        "calculate_covering_geohashes: envelope out of bounds");
    Envelope_2D envelope(10.401, 57.641, 10.402, 57.642);
    std::vector<std::string> cover = sr->calculate_covering_geohashes(envelope, 0);
    ASSERT_FALSE(cover.empty());
    ASSERT_LE(cover.size(), 4u);
    Envelope_2D covered;
    for (const std::string& hash : cover)
        covered.merge(sr->geohash_to_envelope(hash));
    EXPECT_TRUE(covered.contains(envelope));
    // Here one hash has to hold the whole envelope, so it can be shorter, and its cell larger,
    // than those of the cover.
    std::string prefix = sr->envelope_to_geohash(envelope);
    EXPECT_TRUE(sr->geohash_to_envelope(prefix).contains(envelope));
    // Searching backwards from position 0 can only match at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(prefix.rfind("u4pru", 0), 0u);
}

TEST(Spatial_reference_notations, geohashes_agree_with_geographiclib_away_from_cell_edges)
{
    auto sr = wgs84();
    // The fixed seed repeats the same engine sequence on each run, and the ranges stay 0.1 degrees
    // clear of the poles and the antimeridian.
    std::mt19937_64 random(86);
    std::uniform_real_distribution<double> lon(-179.9, 179.9);
    std::uniform_real_distribution<double> lat(-89.9, 89.9);
    for (int i = 0; i < 2000; ++i) {
        double x = lon(random);
        double y = lat(random);
        // Lengths run from 1 to 18 and start over, 18 being the longest geohash GeographicLib
        // writes.
        int length = 1 + i % 18;
        std::string ours = sr->point_to_geohash({ x, y }, length);
        std::string theirs;
        GeographicLib::Geohash::Forward(y, x, length, theirs);
        ASSERT_EQ(ours, theirs) << x << " " << y << " " << length;
        double lat_back;
        double lon_back;
        int len;
        GeographicLib::Geohash::Reverse(theirs, lat_back, lon_back, len);
        Envelope_2D cell = sr->geohash_to_envelope(ours);
        // Reverse returns the centre of the cell by default, so it is compared with the centre of
        // the envelope and not with the point drawn.
        EXPECT_NEAR(cell.get_center().x, lon_back, 1e-12);
        EXPECT_NEAR(cell.get_center().y, lat_back, 1e-12);
    }
}

} // namespace Spatial_reference_notations_test
