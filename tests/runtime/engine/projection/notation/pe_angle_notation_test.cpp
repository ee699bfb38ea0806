// Points as decimal degrees, degrees-minutes and degrees-minutes-seconds
// text and back; GeographicLib's DMS is the oracle of the writers.

#include "projection/notation/pe_angle_notation.h"
#include "projection/objects/pe_geogcs.h"

#include "support/comma_locale.h"

#include <GeographicLib/DMS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace pe_angle_notation_test {

using GeographicLib::DMS;

// The oracle test casts i % 3 to this type, so the values must stay 0, 1 and 2 in this order.
enum class Form { dd, ddm, dms };

// Returns the text of one point, or the writer's count in angle brackets when that is not 1, so a
// refusal compares as "<0>". Each call also checks the length limit and the guard bytes, whatever
// the caller compares.
std::string write(Form form, double lon, double lat, int precision, const pe_geogcs* gcs = nullptr)
{
    // Guard bytes after the longest text show any write beyond it.
    std::vector<char> buffer(80, '#');
    char* strings[] = { buffer.data() };
    const double point[] = { lon, lat };
    int written = 0;
    switch (form) {
    case Form::dd:
        written = pe_lonlat_to_dd(gcs, 1, point, precision, strings);
        break;
    case Form::ddm:
        written = pe_lonlat_to_ddm(gcs, 1, point, precision, strings);
        break;
    case Form::dms:
        written = pe_lonlat_to_dms(gcs, 1, point, precision, strings);
        break;
    }
    // The length limit is asked for at a precision held within 0 to 16, as the writers are
    // expected to hold it: 40 is measured as 16 and -3 as 0.
    const int p = precision < 0 ? 0 : (precision > 16 ? 16 : precision);
    const int longest = form == Form::dd ? pe_angle_dd_length(p)
                                         : (form == Form::ddm ? pe_angle_ddm_length(p) : pe_angle_dms_length(p));
    const std::size_t length = std::strlen(buffer.data());
    EXPECT_LE(length, static_cast<std::size_t>(longest)) << buffer.data();
    // The terminator sits at index length, so the guards begin one later: "45.50N 100.25E" has 14
    // characters and the check starts at 15.
    for (std::size_t i = length + 1; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], '#') << "written beyond the text at " << i;
    return written == 1 ? std::string(buffer.data()) : "<" + std::to_string(written) + ">";
}

// Sets lon and lat even when the text is refused, which lets the limits test look for NaN in them.
// The point array has the longitude first, while the texts mostly begin with the latitude.
bool read(const char* text, double& lon, double& lat, const pe_geogcs* gcs = nullptr)
{
    double point[2] = { 0, 0 };
    const int count = pe_angle_text_to_lonlat(gcs, 1, &text, point);
    lon = point[0];
    lat = point[1];
    return count == 1;
}

// The normaliser returns 0 on success. Failed reads elsewhere print this form too, to show how the
// text was split.
std::string normalized(const char* text)
{
    char out[256];
    return pe_angle_text_normalize(text, out) == 0 ? out : "<rejected>";
}

TEST(Pe_angle_notation, the_three_formats)
{
    // The arguments are longitude then latitude, the text the other way round. Widths count the
    // decimal point: p + 3 for the latitude and p + 4 for the longitude, so 05.500 and 005.250 at
    // p = 3.
    EXPECT_EQ(write(Form::dd, 100.25, 45.5, 2), "45.50N 100.25E");
    EXPECT_EQ(write(Form::dd, -5.25, -5.5, 3), "05.500S 005.250W");
    // p = 0: widths 3 and 4, zero-padded.
    EXPECT_EQ(write(Form::dd, 7.0, 5.0, 0), "005N 0007E");
    EXPECT_EQ(write(Form::ddm, 20.25, 10.5, 2), "10 30.00N 020 15.00E");
    // 0.5043055556 of a degree is 30.2583 minutes, and 0.2583 of a minute is 15.50 seconds. The
    // sign appears only as the letter W.
    EXPECT_EQ(write(Form::dms, -20.2500694444, 10.5043055556, 2), "10 30 15.50N 020 15 00.25W");
    // Longitudes are reduced, latitudes clamped.
    EXPECT_EQ(write(Form::dd, 370.0, 95.0, 1), "90.0N 010.0E");
    // A precision outside 0 to 16 gives the same text as the nearest limit.
    EXPECT_EQ(write(Form::dd, 0.0, 0.0, 40), write(Form::dd, 0.0, 0.0, 16));
    EXPECT_EQ(write(Form::dd, 0.0, 0.0, -3), write(Form::dd, 0.0, 0.0, 0));
    // Not written, not counted.
    EXPECT_EQ(write(Form::dd, std::nan(""), 0.0, 2), "<0>");
    // Infinity is refused, although a finite latitude beyond the pole, such as 95 above, is
    // clamped to 90.
    EXPECT_EQ(write(Form::dms, 0.0, INFINITY, 2), "<0>");
}

TEST(Pe_angle_notation, carry_follows_the_printed_precision)
{
    // 59.9994 minutes print as 60.00: carried into the degrees.
    EXPECT_EQ(write(Form::ddm, 0.0, 10.99999, 2), "11 00.00N 000 00.00E");
    // 0.9998 of a degree is 59.988 minutes, which rounds to 59.99 and so is not carried.
    EXPECT_EQ(write(Form::ddm, 0.0, 10.9998, 2), "10 59.99N 000 00.00E");
    // p = 0 and 1 used to print a field of 60 (59.6 minutes as "60").
    // (With p = 0 the width p + 3 still pads the minutes to three digits.)
    EXPECT_EQ(write(Form::ddm, 0.0, 10.0 + 59.6 / 60.0, 0), "11 000N 000 000E");
    EXPECT_EQ(write(Form::ddm, 0.0, 10.0 + 59.96 / 60.0, 1), "11 00.0N 000 00.0E");
    // The carry runs through two fields: 59.7 seconds round to 60, which makes the minutes 60,
    // which makes the degrees 11.
    EXPECT_EQ(write(Form::dms, 0.0, 10.0 + 59.0 / 60.0 + 59.7 / 3600.0, 0), "11 00 000N 000 00 000E");
    // A carry may bring the longitude up to 180, which stays east.
    EXPECT_EQ(write(Form::dms, 179.0 + 59.0 / 60.0 + 59.99 / 3600.0, 0.0, 1), "00 00 00.0N 180 00 00.0E");
    // At high precision a value close to 60 is printed, not carried.
    EXPECT_EQ(write(Form::ddm, 0.0, 10.0 + 59.99995 / 60.0, 6), "10 59.999950N 000 00.000000E");
    // No text of any precision has a minutes or seconds field of 60.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    for (int i = 0; i < 2000; ++i) {
        const int p = i % 5;
        const double near_sixty = 59.0 + fraction(random);
        // Both coordinates sit at the edge of a carry: with near_sixty = 59.7 the latitude is 10
        // degrees 59.7 minutes and the longitude 20 degrees 59 minutes 59.7 seconds.
        const double lat = 10.0 + near_sixty / 60.0;
        const double lon = 20.0 + 59.0 / 60.0 + near_sixty / 3600.0;
        for (Form form : { Form::ddm, Form::dms }) {
            const std::string text = write(form, lon, lat, p);
            // The degrees can only be 10, 11, 20 or 21 here, so a match is a minutes or seconds
            // field.
            EXPECT_EQ(text.find(" 60"), std::string::npos) << text;
        }
    }
}

// The writers beside GeographicLib's DMS on generated points, away from the
// rounding edges of the last component.
TEST(Pe_angle_notation, writers_agree_with_the_oracle)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> lons(-180.0, 180.0);
    std::uniform_real_distribution<double> lats(-90.0, 90.0);
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        const double lon = lons(random);
        const double lat = lats(random);
        const int p = 1 + i % 6;
        // The form and the precision move together: dd is compared at p = 1 and 4, ddm at 2 and 5,
        // dms at 3 and 6.
        const Form form = static_cast<Form>(i % 3);
        const DMS::component component
            = form == Form::dd ? DMS::DEGREE : (form == Form::ddm ? DMS::MINUTE : DMS::SECOND);
        const double units = form == Form::dd ? 1.0 : (form == Form::ddm ? 60.0 : 3600.0);
        bool at_edge = false;
        for (double value : { lon, lat }) {
            // Counts the value in units of the last printed digit. A fraction close to one half is
            // a rounding tie, where two correct writers may differ: 10.125 degrees at p = 2 gives
            // 1012.5 and is skipped.
            const double scaled = std::fabs(value) * units * std::pow(10.0, p);
            at_edge = at_edge || std::fabs(scaled - std::floor(scaled) - 0.5) < 1e-3;
        }
        if (at_edge)
            continue;
        const std::string expected = DMS::Encode(lat, component, static_cast<unsigned>(p), DMS::LATITUDE, ' ') + " "
            + DMS::Encode(lon, component, static_cast<unsigned>(p), DMS::LONGITUDE, ' ');
        EXPECT_EQ(write(form, lon, lat, p), expected);
        ++compared;
    }
    // Keeps the edge filter from quietly emptying the test. A value is near a tie with a chance of
    // about 0.002, so only a dozen or so of the 3000 points should drop out.
    EXPECT_GT(compared, 2500);
}

TEST(Pe_angle_notation, reading_forms_give_one_point)
{
    // The literals are split after each degree mark because a hex escape takes in every hex digit
    // that follows; joined, the digits of 30 would become part of the escape.
    const char* const same[] = {
        "45.5 -100.25",
        "45.5, -100.25",
        "45.5N 100.25W",
        "N45.5 W100.25",
        "N 45.5, W 100.25",
        "45 30N 100 15W",
        "45 30 00 N 100 15 00 W",
        "45\xc2\xb0"
        "30'N 100\xc2\xb0"
        "15'W",
        "45\xc2\xba"
        "30'00\"N / 100\xc2\xba"
        "15'00\"W",
        "45*30 -100*15",
        "4530N 10015W",
        "453000N 1001500W",
        "4530.0 -10015.0",
        "45_30_N 100_15_W",
        "+45.5 | -100.25",
    };
    // Packed digits are split from the right into pairs: 4530 is 45 degrees 30 minutes, and
    // 1001500 is 100 degrees 15 minutes 0 seconds.
    for (const char* text : same) {
        double lon = 0;
        double lat = 0;
        ASSERT_TRUE(read(text, lon, lat)) << text << " -> " << normalized(text);
        EXPECT_NEAR(lat, 45.5, 1e-12) << text;
        EXPECT_NEAR(lon, -100.25, 1e-12) << text;
    }
}

TEST(Pe_angle_notation, reading_refusals_and_limits)
{
    struct Case
    {
        const char* text;
        bool reads;
        double lon;
        double lat;
    };
    // Where reads is false the two coordinates are placeholders and are not compared. An accepted
    // longitude above 180 is kept as given: 270 degrees 30 minutes comes back as 270.5, not -89.5.
    const Case cases[] = {
        { "45\xc2\xb0 30 100 15", false, 0, 0 }, // one degree mark
        { "1 2 3 4 5 6 7", false, 0, 0 }, // seven components
        { "45.5X 100.25", false, 0, 0 }, // a letter other than N, S, E, W
        { "45.5N' 100.25E", false, 0, 0 }, // a minute mark after a letter
        { "45.5E 100.25N", false, 0, 0 }, // letters of the wrong kind
        { "45303000 100", false, 0, 0 }, // 8 leading digits
        { "4560 10015", false, 0, 0 }, // minutes 60
        { "453060 1001500", false, 0, 0 }, // seconds 60
        { "4559.5 10015", true, 100.25, 45.0 + 59.5 / 60.0 },
        { "91 100", false, 0, 0 },
        { "45 361 0", false, 0, 0 }, // 361 degrees of longitude
        { "45 0 270 30", true, 270.5, 45.0 }, // two components: only the final range test
        { "45 270", false, 0, 0 }, // one component above 180
        { "45", false, 0, 0 },
        { "45,,100", true, 100.0, 45.0 }, // a doubled separator
        { "45,100,3", false, 0, 0 },
    };
    for (const Case& c : cases) {
        double lon = 0;
        double lat = 0;
        EXPECT_EQ(read(c.text, lon, lat), c.reads) << c.text << " -> " << normalized(c.text);
        if (c.reads) {
            EXPECT_NEAR(lon, c.lon, 1e-12) << c.text;
            EXPECT_NEAR(lat, c.lat, 1e-12) << c.text;
        } else {
            // read starts the point at 0, so NaN here shows that the reader itself marked the
            // refusal.
            EXPECT_TRUE(std::isnan(lon) && std::isnan(lat)) << c.text;
        }
    }
    // Only the length is at fault: 3 + 253 + 3 = 259 characters, while the same pair with one
    // space is read below.
    const std::string long_text = "45 " + std::string(253, ' ') + "100";
    double lon = 0;
    double lat = 0;
    EXPECT_FALSE(read(long_text.c_str(), lon, lat));

    // Each text keeps its own slot, at points[2 * i] and points[2 * i + 1], so refused ones leave
    // NaN in place and do not shift the last text from indices 8 and 9. The result counts only the
    // texts read.
    const char* strings[] = { "45 100", nullptr, "", "bad", "-10 -20" };
    double points[10];
    EXPECT_EQ(pe_angle_text_to_lonlat(nullptr, 5, strings, points), 2);
    EXPECT_EQ(points[0], 100.0);
    EXPECT_TRUE(std::isnan(points[2]) && std::isnan(points[4]) && std::isnan(points[6]));
    EXPECT_EQ(points[8], -20.0);
    EXPECT_EQ(pe_angle_text_to_lonlat(nullptr, -1, strings, points), 0);
    EXPECT_EQ(pe_angle_text_to_lonlat(nullptr, 1, nullptr, points), 0);
}

TEST(Pe_angle_notation, normaliser_table)
{
    // The normal form has one bar between latitude and longitude, capital letters joined to their
    // numbers, and single spaces between components.
    EXPECT_EQ(normalized("  45.5n   100.25w "), "45.5N|100.25W");
    // The degree mark becomes a caret, while the minute mark before a letter is dropped.
    EXPECT_EQ(normalized("45\xc2\xb0 30' N, 100\xc2\xb0 15' W"), "45^ 30N|100^ 15W");
    EXPECT_EQ(normalized("N45 30 E100 15"), "N45 30|E100 15");
    // With neither letters nor a separator, an even number of components is halved: four give 2 +
    // 2, six give 3 + 3.
    EXPECT_EQ(normalized("45 30 100 15"), "45 30|100 15");
    EXPECT_EQ(normalized("45 30 15 100 15 30"), "45 30 15|100 15 30");
    // A minus sign right after a number acts as a separator, not as the sign of the next one.
    EXPECT_EQ(normalized("45- 100"), "45|100");
    EXPECT_EQ(normalized("45 / 100"), "45|100");
    EXPECT_EQ(normalized("45 ; 100"), "<rejected>");
    EXPECT_EQ(normalized("45"), "<rejected>");
}

TEST(Pe_angle_notation, written_texts_read_back)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> lons(-180.0, 180.0);
    std::uniform_real_distribution<double> lats(-90.0, 90.0);
    for (int i = 0; i < 3000; ++i) {
        const double lon = lons(random);
        const double lat = lats(random);
        const int p = i % 9;
        // Since p is i % 9, each form meets its own precisions: dd 0, 3 and 6, ddm 1, 4 and 7, dms
        // 2, 5 and 8.
        const Form form = i % 3 == 0 ? Form::dd : (i % 3 == 1 ? Form::ddm : Form::dms);
        if (form == Form::dd && p == 0)
            continue; // a four-digit longitude reads as degrees and minutes
        const std::string text = write(form, lon, lat, p);
        double read_lon = 0;
        double read_lat = 0;
        ASSERT_TRUE(read(text.c_str(), read_lon, read_lat)) << text << " -> " << normalized(text.c_str());
        // The last printed digit in degrees; rounding may move a value by half of it. For ddm at p
        // = 1 that is 0.1 / 60, about 0.00167. At dms with p = 8 half a unit is near 1.4e-12, so
        // the added 1e-9 sets the limit.
        const double unit = (form == Form::dd ? 1.0 : (form == Form::ddm ? 1.0 / 60 : 1.0 / 3600)) * std::pow(10.0, -p);
        EXPECT_NEAR(read_lat, lat, unit * 0.5 + 1e-9) << text;
        EXPECT_NEAR(read_lon, lon, unit * 0.5 + 1e-9) << text;
    }
}

TEST(Pe_angle_notation, units_of_the_geographic_system)
{
    // The unit is 0.9 of a degree in radians, so 100 grads are 90 degrees.
    pe_geogcs* grads = pe_geogcs_from_string_errext(
        "GEOGCS[\"GCS_Grad\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Grad\",0.01570796326794897]]",
        nullptr, nullptr);
    ASSERT_NE(grads, nullptr);
    // Points are in the system's unit but texts are in degrees: 50 grads print as 45.0N. Reading,
    // below, converts the other way.
    EXPECT_EQ(write(Form::dd, 100.0, 50.0, 1, grads), "45.0N 090.0E");
    double lon = 0;
    double lat = 0;
    ASSERT_TRUE(read("45N 90E", lon, lat, grads));
    EXPECT_NEAR(lon, 100.0, 1e-12);
    EXPECT_NEAR(lat, 50.0, 1e-12);
    pe_geogcs_free(grads);
}

void comma_locale_checks()
{
    EXPECT_EQ(write(Form::dms, -20.2500694444, 10.5043055556, 2), "10 30 15.50N 020 15 00.25W");
    double lon = 0;
    double lat = 0;
    EXPECT_TRUE(read("45.5N 100.25W", lon, lat));
    // 45.5 is exact in binary, so the comparison needs no tolerance; a reader that stopped at the
    // point would give 45.
    EXPECT_EQ(lat, 45.5);
}

TEST(Pe_angle_notation, the_same_under_a_comma_locale)
{
    // The checks are a plain function because they are handed over to be run by the helper.
    run_under_switching_comma_locale(comma_locale_checks);
}

} // namespace pe_angle_notation_test
