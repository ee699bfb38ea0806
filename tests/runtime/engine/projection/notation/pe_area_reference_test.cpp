// GARS and GEOREF texts, with GeographicLib's GARS and Georef as oracles on
// generated points.

#include "projection/notation/pe_area_reference.h"

#include <GeographicLib/GARS.hpp>
#include <GeographicLib/Georef.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace pe_area_reference_test {

// Returns the text alone when the call reports one point written, and the text in angle brackets
// when it does not, so a refused point with an empty text compares as "<>". The buffer is filled
// with '#' beforehand: the byte after the longest text and its terminator must still be '#', which
// shows that nothing was written past the documented length.
std::string gars(double lon, double lat)
{
    std::vector<char> buffer(32, '#');
    char* strings[] = { buffer.data() };
    const double point[] = { lon, lat };
    const int written = pe_lonlat_to_gars(nullptr, 1, point, strings);
    EXPECT_LE(std::strlen(buffer.data()), static_cast<std::size_t>(PE_GARS_LENGTH));
    EXPECT_EQ(buffer[PE_GARS_LENGTH + 1], '#');
    return written == 1 ? std::string(buffer.data()) : "<" + std::string(buffer.data()) + ">";
}

// Works as gars does, but the longest text depends on the digits, so pe_georef_length sets the
// limit. It is asked with the same unclamped digits as the writer, which the tests call with 1 and
// 10 too.
std::string georef(double lon, double lat, int digits, int round = 0)
{
    std::vector<char> buffer(40, '#');
    char* strings[] = { buffer.data() };
    const double point[] = { lon, lat };
    const int written = pe_lonlat_to_georef(nullptr, 1, point, digits, round, strings);
    const int longest = pe_georef_length(digits);
    EXPECT_LE(std::strlen(buffer.data()), static_cast<std::size_t>(longest));
    EXPECT_EQ(buffer[static_cast<std::size_t>(longest) + 1], '#');
    return written == 1 ? std::string(buffer.data()) : "<" + std::string(buffer.data()) + ">";
}

// Copies the point out even when the text is refused, so that callers can check that the outputs
// became NaN.
bool read_gars(const char* text, int mode, double& lon, double& lat)
{
    double point[2];
    const int count = pe_gars_to_lonlat(nullptr, 1, &text, mode, point);
    lon = point[0];
    lat = point[1];
    return count == 1;
}

bool read_georef(const char* text, double& lon, double& lat)
{
    double point[2];
    const int count = pe_georef_to_lonlat(nullptr, 1, &text, point);
    lon = point[0];
    lat = point[1];
    return count == 1;
}

TEST(Pe_gars, writing_edges)
{
    // Longitude wraps: 180 is the same meridian as -180 and gets the first zone, not a 721st.
    EXPECT_EQ(gars(-180.0, 0.0).substr(0, 3), "001");
    EXPECT_EQ(gars(180.0, 0.0).substr(0, 3), "001");
    // Latitude does not wrap: the pole is put into the topmost band, the same cell as a point just
    // below it.
    EXPECT_EQ(gars(0.0, 90.0).substr(3, 2), "QZ");
    EXPECT_EQ(gars(0.0, 90.0), gars(0.0, 89.99999999999));
    EXPECT_EQ(gars(0.0, -90.0).substr(3, 2), "AA");
    EXPECT_EQ(gars(-100.3, 45.1), "160MG36");
    EXPECT_EQ(gars(std::nan(""), 0.0), "<>");
}

TEST(Pe_gars, reading_short_texts_and_refusals)
{
    double lon = 0;
    double lat = 0;
    double lon_full = 0;
    double lat_full = 0;
    // Mode 0 gives the south-west corner. Quadrant 3 and key 7 are both the south-west ones, so
    // the short and the full text share that corner exactly.
    ASSERT_TRUE(read_gars("160MG", 0, lon, lat));
    ASSERT_TRUE(read_gars("160MG37", 0, lon_full, lat_full));
    EXPECT_EQ(lon, lon_full);
    EXPECT_EQ(lat, lat_full);
    double lon_centre = 0;
    double lat_centre = 0;
    ASSERT_TRUE(read_gars("160MG", 1, lon_centre, lat_centre));
    // Mode 1 gives the centre of the cell the text names: half of 30 minutes here, half of 15
    // minutes for one quadrant digit, half of 5 minutes (1/24 degree) for the full text.
    EXPECT_NEAR(lon_centre - lon, 0.25, 1e-12);
    EXPECT_NEAR(lat_centre - lat, 0.25, 1e-12);
    ASSERT_TRUE(read_gars("160mg3", 1, lon_centre, lat_centre));
    EXPECT_NEAR(lon_centre - lon, 0.125, 1e-12);
    ASSERT_TRUE(read_gars("160MG37", 1, lon_centre, lat_centre));
    EXPECT_NEAR(lat_centre - lat_full, 1.0 / 24, 1e-12);
    // In order: zones outside 1 to 720, a band letter past Q, the unused letter I, quadrants 0 and
    // 5, key 0, too few zone digits, a single band letter, and a letter among the zone digits.
    for (const char* bad :
        { "000AA11", "721AA11", "001RA11", "001AI11", "001AA01", "001AA51", "001AA10", "1AA11", "001A", "0a1AA11" }) {
        EXPECT_FALSE(read_gars(bad, 0, lon, lat)) << bad;
        EXPECT_TRUE(std::isnan(lon) && std::isnan(lat)) << bad;
    }
}

TEST(Pe_gars, agrees_with_the_oracle)
{
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> lons(-180.0, 180.0);
    std::uniform_real_distribution<double> lats(-90.0, 90.0);
    for (int i = 0; i < 20000; ++i) {
        const double lon = lons(random);
        const double lat = lats(random);
        // Away from the 5-minute cell edges.
        const double x = (lon + 180.0) * 12.0;
        // There are 12 cells to a degree, so a whole x or y is a cell edge, where rounding alone
        // could put the two libraries in neighbouring cells.
        const double y = (lat + 90.0) * 12.0;
        if (std::fabs(x - std::round(x)) < 1e-9 || std::fabs(y - std::round(y)) < 1e-9)
            continue;
        std::string expected;
        // The oracle takes latitude first, and its precision 2 is the 5-minute level.
        GeographicLib::GARS::Forward(lat, lon, 2, expected);
        const std::string text = gars(lon, lat);
        ASSERT_EQ(text, expected) << lon << " " << lat;
        for (int mode : { 0, 1 }) {
            double oracle_lat = 0;
            double oracle_lon = 0;
            int precision = 0;
            // The last argument asks for the centre when true and the south-west corner when
            // false, matching modes 1 and 0.
            GeographicLib::GARS::Reverse(text, oracle_lat, oracle_lon, precision, mode == 1);
            double read_lon = 0;
            double read_lat = 0;
            ASSERT_TRUE(read_gars(text.c_str(), mode, read_lon, read_lat));
            EXPECT_NEAR(read_lon, oracle_lon, 1e-9) << text;
            EXPECT_NEAR(read_lat, oracle_lat, 1e-9) << text;
        }
    }
}

TEST(Pe_georef, writing_lengths_and_edges)
{
    // Four letters and then the digits twice: 4 + 2 * 2 = 8 and 4 + 2 * 9 = 22.
    EXPECT_EQ(georef(0.0, 0.0, 2).size(), 8u);
    EXPECT_EQ(georef(0.0, 0.0, 9).size(), 22u);
    // Digits outside 2 to 9 are brought to the nearer limit instead of being refused.
    EXPECT_EQ(georef(10.5, 20.25, 1), georef(10.5, 20.25, 2));
    EXPECT_EQ(georef(10.5, 20.25, 10), georef(10.5, 20.25, 9));
    // Unlike in GARS, 180 does not wrap to the first zone: it stays in the last cell with the
    // largest minutes that fit, 59.99 for four digits.
    const std::string east = georef(180.0, 0.0, 4);
    EXPECT_EQ(east[0], 'Z');
    EXPECT_EQ(east[2], 'Q');
    EXPECT_EQ(east.substr(4, 4), "5999");
    const std::string north = georef(0.0, 90.0, 3);
    EXPECT_EQ(north[1], 'M');
    EXPECT_EQ(north[3], 'Q');
    EXPECT_EQ(north.substr(7, 3), "599");
    // Rounding with 3 digits: 59.96 minutes are minute 00 of the next
    // degree, and the letters follow.
    const std::string rounded = georef(10.0 + 59.96 / 60.0, 0.0, 3, 1);
    EXPECT_EQ(rounded.substr(0, 7), georef(11.0, 0.0, 3).substr(0, 7));
    // Without rounding the minutes are cut off, so 59.96 stays 59.9 in the same degree.
    EXPECT_EQ(georef(10.0 + 59.96 / 60.0, 0.0, 3, 0).substr(4, 3), "599");
    // At the last degree of the last zone the carry stays in the cell.
    EXPECT_EQ(georef(180.0 - 0.04 / 60.0, 0.0, 3, 1).substr(0, 7), east.substr(0, 4) + "599");
    EXPECT_EQ(georef(INFINITY, 0.0, 3), "<>");
}

TEST(Pe_georef, reading_and_refusals)
{
    double lon = 0;
    double lat = 0;
    // What stands before the first letter is skipped and case does not matter. F and E give -180 +
    // 75 + 4 = -101, K and A give -90 + 135 + 0 = 45, and the digits are 42.0 and 06.0 minutes.
    ASSERT_TRUE(read_georef("  #12: fkea420060", lon, lat));
    EXPECT_NEAR(lon, -101.0 + 42.0 / 60.0, 1e-12);
    EXPECT_NEAR(lat, 45.0 + 6.0 / 60.0, 1e-12);
    ASSERT_TRUE(read_georef("FKEA5959", lon, lat));
    // Refused are an odd digit count, fewer than two digits a coordinate, minutes of 60 in either
    // half, a letter past M for the latitude zone or past Q for the degree, a letter among the
    // digits, and a text with no letters.
    for (const char* bad : { "FKEA4200600", "FKEA42", "FKEA6000", "FKEA0060", "FKEA600000", "FKEA599600", "FNEA4200",
             "FKEZ4200", "FKEA42A0", "1234" }) {
        EXPECT_FALSE(read_georef(bad, lon, lat)) << bad;
        EXPECT_TRUE(std::isnan(lon) && std::isnan(lat)) << bad;
    }
    ASSERT_TRUE(read_georef("FKEA599599", lon, lat));
}

TEST(Pe_georef, agrees_with_the_oracle)
{
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> lons(-180.0, 180.0);
    std::uniform_real_distribution<double> lats(-90.0, 90.0);
    for (int i = 0; i < 20000; ++i) {
        const double lon = lons(random);
        const double lat = lats(random);
        // Runs through 2 to 7 digits, so units goes from 60 to 6000000 cells a degree.
        const int digits = 2 + i % 6;
        const double units = std::pow(10.0, digits - 2) * 60.0;
        const double x = (lon + 180.0) * units;
        const double y = (lat + 90.0) * units;
        // The margin is wider than for GARS because x reaches about 2e9 at seven digits, where
        // neighbouring doubles are already more than 1e-7 apart.
        if (std::fabs(x - std::round(x)) < 1e-6 || std::fabs(y - std::round(y)) < 1e-6)
            continue;
        std::string expected;
        GeographicLib::Georef::Forward(lat, lon, digits, expected);
        const std::string text = georef(lon, lat, digits);
        ASSERT_EQ(text, expected) << lon << " " << lat << " " << digits;
        double oracle_lat = 0;
        double oracle_lon = 0;
        int precision = 0;
        GeographicLib::Georef::Reverse(text, oracle_lat, oracle_lon, precision, false);
        double read_lon = 0;
        double read_lat = 0;
        ASSERT_TRUE(read_georef(text.c_str(), read_lon, read_lat)) << text;
        EXPECT_NEAR(read_lon, oracle_lon, 1e-9) << text;
        EXPECT_NEAR(read_lat, oracle_lat, 1e-9) << text;
    }
}

} // namespace pe_area_reference_test
