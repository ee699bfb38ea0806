// MGRS, USNG and UTM texts beside GeographicLib's MGRS and UTMUPS, and the
// rules this engine settles itself: the lettering by datum, the 180° option,
// the USNG suffix, the zone exceptions and the reading forms.

#include "projection/notation/pe_grid_notation.h"
#include "projection/objects/pe_geogcs.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace pe_grid_notation_test {

// Lets a unique_ptr release the system through the engine's own free function.
struct Free_geogcs
{
    void operator()(pe_geogcs* geogcs) const { pe_geogcs_free(geogcs); }
};
using Geogcs = std::unique_ptr<pe_geogcs, Free_geogcs>;

// The spheroid comes in as a whole SPHEROID clause, while the prime meridian and the unit are
// fixed. The result is null when the text cannot be read.
Geogcs geogcs(const std::string& name, const std::string& datum, const std::string& spheroid)
{
    const std::string text = "GEOGCS[\"" + name + "\",DATUM[\"" + datum + "\"," + spheroid
        + "],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    return Geogcs(pe_geogcs_from_string_errext(text.c_str(), nullptr, nullptr));
}

// The count returned by the engine is not used. The buffer starts as "stale", so a call that left
// it untouched would show up in the comparison instead of passing for an empty text.
std::string mgrs(double lon, double lat, int digits, int round = 0, int mode = 0, const pe_geogcs* gcs = nullptr)
{
    const double point[] = { lon, lat };
    char text[PE_MGRS_TEXT_SIZE] = "stale";
    char* strings[] = { text };
    pe_lonlat_to_mgrs(gcs, 1, point, digits, round, mode, strings);
    return text;
}

// A refusal is seen as NaN in the point. The vector starts at zero, so an output that was never
// written would not look like a refusal.
std::vector<double> read_mgrs(const std::string& text, int mode = 0, const pe_geogcs* gcs = nullptr)
{
    std::vector<double> point(2);
    const char* strings[] = { text.c_str() };
    pe_mgrs_to_lonlat(gcs, 1, strings, mode, point.data());
    return point;
}

std::string utm(double lon, double lat, int mode = 0)
{
    const double point[] = { lon, lat };
    char text[PE_MGRS_TEXT_SIZE] = "stale";
    char* strings[] = { text };
    pe_lonlat_to_utm(nullptr, 1, point, mode, strings);
    return text;
}

// Whether the engine's text agrees with GeographicLib's for the point: the
// same text, or (the engine's series may differ from the exact projection by
// 1 mm) one unit off in a coordinate whose exact value lies within 2.5 mm of
// a unit boundary, or the peer's text for the point moved by up to 2.5 mm
// where that crosses a letter boundary. Rounding is the peer's truncation of
// the point moved by half a unit. peer_text is left empty when the peer
// refuses the point.
bool agrees(const std::string& ours, double lon, double lat, int digits, bool round, std::string& peer_text)
{
    // The peer chooses zone and hemisphere once, from the unmoved point; later only x and y are
    // moved. Zone 0 stands for the polar projection.
    int zone = 0;
    bool north = false;
    double x = 0.0;
    double y = 0.0;
    GeographicLib::UTMUPS::Forward(lat, lon, zone, north, x, y);
    // The size of the last digit in metres: 100000 for 0 digits, 1 for 5, and 0.001 for 8.
    const double unit = std::pow(10.0, 5 - digits);
    const double half = round ? unit / 2 : 0.0;
    // The peer throws for a position it does not allow, and the empty text stands for that.
    auto peer = [&](double dx, double dy) {
        std::string text;
        try {
            GeographicLib::MGRS::Forward(zone, north, x + half + dx, y + half + dy, lat, digits, text);
        } catch (const std::exception&) {
            text.clear();
        }
        return text;
    };
    peer_text = peer(0.0, 0.0);
    // An empty peer text returns false, and the caller tells this from a real mismatch by looking
    // at peer_text.
    if (peer_text.empty() || ours == peer_text)
        return !peer_text.empty();
    for (double dx : { -0.0025, 0.0, 0.0025 })
        for (double dy : { -0.0025, 0.0, 0.0025 })
            if (peer(dx, dy) == ours)
                return true;
    // With no digits there is nothing left to compare by number, so the moved texts above were the
    // last chance to agree.
    if (digits == 0 || ours.size() != peer_text.size())
        return false;
    // Where the digits start, counted from the end because polar texts have no zone digits: 15 -
    // 10 = 5 for a zoned text with 5 digits, 13 - 10 = 3 for a polar one. Everything before must
    // be identical.
    const std::size_t at = ours.size() - 2 * digits;
    if (ours.compare(0, at, peer_text, 0, at) != 0)
        return false;
    // Distance to the nearer unit boundary: with a unit of 1 m, 1234.999 leaves f = 0.999 and a
    // distance of 0.001, which is near. At 8 digits the unit is smaller than the limit, so one
    // unit of difference is accepted everywhere.
    auto near_boundary = [&](double v) {
        const double f = std::fmod(v + half, unit);
        return std::fmin(f, unit - f) < 0.0025;
    };
    // The first pass compares eastings, the second northings.
    for (int k = 0; k < 2; ++k) {
        const long long a = std::stoll(ours.substr(at + k * digits, digits));
        const long long b = std::stoll(peer_text.substr(at + k * digits, digits));
        if (a != b && !(std::llabs(a - b) == 1 && near_boundary(k == 0 ? x : y)))
            return false;
    }
    return true;
}

TEST(Pe_grid_notation, mgrs_beside_the_peer_at_every_precision_both_ways)
{
    std::mt19937 random(151);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    // The range passes 84 north and 80 south, so polar texts are compared as well.
    std::uniform_real_distribution<double> lat(-89.9, 89.9);
    // Counts the disagreements where the peer has a text. The first nine are reported one by one,
    // and the rest show only in the final count.
    int mismatches = 0;
    for (int i = 0; i < 2000; ++i) {
        const double lambda = lon(random);
        const double phi = lat(random);
        for (int digits = 0; digits <= 8; ++digits) {
            for (int round : { 0, 1 }) {
                const std::string ours = mgrs(lambda, phi, digits, round);
                std::string peer;
                // The peer refuses squares pushed out of its zone by a half
                // unit of 100 km.
                if (!agrees(ours, lambda, phi, digits, round != 0, peer) && !peer.empty() && ++mismatches < 10)
                    ADD_FAILURE() << lambda << " " << phi << " digits " << digits << " round " << round << ": " << ours
                                  << " vs " << peer;
            }
            // Reading the peer's text gives the south-west corner of its square.
            std::string text;
            int zone = 0;
            bool north = false;
            double x = 0.0;
            double y = 0.0;
            GeographicLib::UTMUPS::Forward(phi, lambda, zone, north, x, y);
            GeographicLib::MGRS::Forward(zone, north, x, y, phi, digits, text);
            int prec = 0;
            // Overwrites zone, north, x and y with those of the corner, so the reverse projection
            // below starts from the square and not from the point.
            GeographicLib::MGRS::Reverse(text, zone, north, x, y, prec, false);
            double corner_lat = 0.0;
            double corner_lon = 0.0;
            GeographicLib::UTMUPS::Reverse(zone, north, x, y, corner_lat, corner_lon);
            const std::vector<double> back = read_mgrs(text);
            ASSERT_FALSE(std::isnan(back[1])) << text;
            EXPECT_NEAR(back[1], corner_lat, 2e-8) << text;
            // The remainder keeps two longitudes on either side of 180 from looking 360 degrees
            // apart. The tolerance grows as the meridians close up: at 60 degrees of latitude it
            // is twice 2e-8.
            EXPECT_NEAR(std::remainder(back[0] - corner_lon, 360.0), 0.0, 2e-8 / std::cos(corner_lat * M_PI / 180))
                << text;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Pe_grid_notation, utm_beside_the_peer)
{
    std::mt19937 random(176);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    // Stays inside the UTM limits of 80 south and 84 north, so each point must have a text.
    std::uniform_real_distribution<double> lat(-79.9, 83.9);
    for (int i = 0; i < 2000; ++i) {
        const double lambda = lon(random);
        const double phi = lat(random);
        int zone = 0;
        bool north = false;
        double x = 0.0;
        double y = 0.0;
        GeographicLib::UTMUPS::Forward(phi, lambda, zone, north, x, y);
        const std::string ours = utm(lambda, phi, PE_UTM_SPACES | PE_UTM_HEMISPHERE);
        // Two zone digits and the hemisphere letter, a blank, 6 easting digits, a blank and 7
        // northing digits: 3 + 1 + 6 + 1 + 7 = 18.
        ASSERT_EQ(ours.size(), 18u) << ours;
        EXPECT_EQ(std::stoi(ours.substr(0, 2)), zone);
        EXPECT_EQ(ours[2], north ? 'N' : 'S');
        const double e = std::stod(ours.substr(4, 6));
        const double n = std::stod(ours.substr(11, 7));
        // Metres are cut off, not rounded, so the floor must match exactly. One metre of
        // difference is allowed only where x lies within 2.5 mm of a whole metre.
        EXPECT_NEAR(e, std::floor(x), std::fabs(x - std::round(x)) < 0.0025 ? 1.0 : 0.0) << ours;
        EXPECT_NEAR(n, std::floor(y), std::fabs(y - std::round(y)) < 0.0025 ? 1.0 : 0.0) << ours;
        double back[2];
        const char* strings[] = { ours.c_str() };
        // The reader needs the hemisphere flag too, since N and S are also band letters, and band
        // S lies north of the equator.
        ASSERT_EQ(pe_utm_to_lonlat(nullptr, 1, strings, PE_UTM_HEMISPHERE, back), 1);
        double lat_back = 0.0;
        double lon_back = 0.0;
        GeographicLib::UTMUPS::Reverse(zone, north, e, n, lat_back, lon_back);
        EXPECT_NEAR(back[1], lat_back, 2e-8);
    }
}

TEST(Pe_grid_notation, zone_and_band_edges)
{
    EXPECT_EQ(mgrs(10.0, 84.0, 0).substr(0, 3), "33X") << "84 degrees is still band X";
    // Past either limit the text is polar and starts with its letter, without zone digits: Z and Y
    // in the north, B and A in the south, for the eastern and western halves.
    EXPECT_EQ(mgrs(10.0, 84.000001, 0)[0], 'Z');
    EXPECT_EQ(mgrs(10.0, -80.0, 0).substr(0, 3), "32C");
    EXPECT_EQ(mgrs(-10.0, -80.000001, 0)[0], 'A');
    // The meridian of 180 belongs to zone 60 unless the option moves it to zone 01.
    EXPECT_EQ(mgrs(180.0, 10.0, 0).substr(0, 2), "60");
    EXPECT_EQ(mgrs(180.0, 10.0, 0, 0, PE_MGRS_180_IN_ZONE_01).substr(0, 2), "01");
    EXPECT_EQ(mgrs(180.0, 10.0, 0, 0, 10).substr(0, 2), "01") << "the enumeration value 10 is the 180 degree bit";
    // The zone exceptions: by 6-degree steps 5 east is zone 31, but band V gives it to 32. In band
    // X zone 32 is not used, and its points go to 31 below 9 degrees east and to 33 from there on.
    EXPECT_EQ(mgrs(5.0, 60.0, 0).substr(0, 3), "32V");
    EXPECT_EQ(mgrs(10.0, 75.0, 0).substr(0, 3), "33X");
    EXPECT_EQ(mgrs(8.0, 75.0, 0).substr(0, 3), "31X");
    EXPECT_EQ(mgrs(3.0, 10.0, 0).size(), 5u) << "zero digits: zone, band and the two letters";
    // More than 8 digits are written as 8, so the text has 16 digits after the five leading
    // characters.
    EXPECT_EQ(mgrs(3.0, 10.0, 12).size(), 5u + 16u);
    // Just south of the equator, rounded across it: band N with northing 0.
    const std::string equator = mgrs(3.0, -1e-9, 0, 1);
    EXPECT_EQ(equator.substr(0, 3), "31N") << equator;
    // This is about 1e-10 m south of the equator, less than a double can hold beside the southern
    // false northing of 10000000 m.
    EXPECT_EQ(utm(3.0, -1e-15).substr(0, 3), "31N");
    // North of 84 there is no UTM text, and the "stale" buffer must come back empty.
    EXPECT_EQ(utm(3.0, 85.0), "");
    const std::string spaced = mgrs(3.0, 10.0, 5, 0, PE_MGRS_SPACES);
    // The 15 characters of a 5-digit text and three blanks: after the band, after the square
    // letters and between the coordinates.
    EXPECT_EQ(spaced.size(), 18u) << spaced;
    EXPECT_EQ(spaced[3], ' ');
}

TEST(Pe_grid_notation, older_lettering_by_datum)
{
    const std::string clarke_1866 = "SPHEROID[\"Clarke_1866\",6378206.4,294.9786982]";
    const std::string bessel = "SPHEROID[\"Bessel_1841\",6377397.155,299.1528128]";
    Geogcs nad27 = geogcs("GCS_North_American_1927", "D_North_American_1927", clarke_1866);
    Geogcs tokyo = geogcs("GCS_Tokyo", "D_Tokyo", bessel);
    // Shares its spheroid with the Tokyo system and differs in the datum name, so it shows that
    // this spheroid alone does not bring the older lettering.
    Geogcs other = geogcs("GCS_Other", "D_Other", bessel);
    ASSERT_NE(nad27, nullptr);
    ASSERT_NE(tokyo, nullptr);
    int spheroid_0 = 0;
    EXPECT_EQ(pe_mgrs_old_lettering(
                  pe_datum_spheroid(pe_geogcs_datum(nad27.get())), pe_geogcs_datum(nad27.get()), 0, &spheroid_0),
        1);
    EXPECT_EQ(spheroid_0, 1);
    EXPECT_EQ(pe_mgrs_old_lettering(
                  pe_datum_spheroid(pe_geogcs_datum(other.get())), pe_geogcs_datum(other.get()), 0, &spheroid_0),
        0);
    // Zone 33 (outside 47-55): the row letter moves 10 places for both; in
    // zone 50 only D_Tokyo moves it.
    auto row = [](const std::string& text) { return text[4]; };
    const std::string rows = "ABCDEFGHJKLMNPQRSTUV";
    // Steps forward from a to b in the cycle of twenty row letters: from S (16) to G (6) is (6 +
    // 20 - 16) % 20 = 10. Adding 20 before subtracting keeps the unsigned result from wrapping.
    auto shift = [&](char a, char b) { return (rows.find(b) + 20 - rows.find(a)) % 20; };
    for (const pe_geogcs* gcs : { nad27.get(), tokyo.get() }) {
        // The flag forces the newer letters whatever the datum; mode 0 in the next line lets the
        // datum decide.
        const std::string newer = mgrs(15.0, 40.0, 0, 0, PE_MGRS_NEW_LETTERING, gcs);
        const std::string older = mgrs(15.0, 40.0, 0, 0, 0, gcs);
        EXPECT_EQ(shift(row(newer), row(older)), 10u) << older;
    }
    // 117 east lies in zone 50, where the flag must make no difference for this datum.
    EXPECT_EQ(mgrs(117.0, 30.0, 0, 0, 0, nad27.get()), mgrs(117.0, 30.0, 0, 0, PE_MGRS_NEW_LETTERING, nad27.get()));
    EXPECT_EQ(shift(row(mgrs(117.0, 30.0, 0, 0, PE_MGRS_NEW_LETTERING, tokyo.get())),
                  row(mgrs(117.0, 30.0, 0, 0, 0, tokyo.get()))),
        10u);
    // Older texts read back with the same datum.
    const std::string text = mgrs(15.5, 40.5, 5, 0, 0, tokyo.get());
    const std::vector<double> back = read_mgrs(text, 0, tokyo.get());
    EXPECT_NEAR(back[0], 15.5, 1e-4);
    EXPECT_NEAR(back[1], 40.5, 1e-4);

    // USNG: the suffix for a system named 1927, and read back only there.
    const std::string usng
        = mgrs(-100.0, 40.0, 5, 0, PE_MGRS_USNG | PE_MGRS_SPACES | PE_MGRS_NEW_LETTERING, nad27.get());
    EXPECT_EQ(usng.substr(usng.size() - 9), " (NAD 27)") << usng;
    // The 18 characters of the spaced text and the 9 of the suffix.
    EXPECT_EQ(usng.size(), 27u);
    EXPECT_FALSE(std::isnan(read_mgrs(usng, PE_MGRS_USNG | PE_MGRS_NEW_LETTERING, nad27.get())[0]));
    // Without a coordinate system the suffix has no 1927 datum to match, and the text is refused.
    EXPECT_TRUE(std::isnan(read_mgrs(usng, PE_MGRS_USNG)[0]));
}

TEST(Pe_grid_notation, the_longest_text_fits_the_documented_buffer)
{
    Geogcs nad27
        = geogcs("GCS_North_American_1927", "D_North_American_1927", "SPHEROID[\"Clarke_1866\",6378206.4,294.9786982]");
    const std::string longest = mgrs(-100.0, 40.0, 8, 0, PE_MGRS_USNG | PE_MGRS_SPACES, nad27.get());
    // 5 leading characters, 16 digits, 3 blanks and the 9 of the suffix make 33. The check below
    // is strict because the terminator needs a place too.
    EXPECT_EQ(longest.size(), 33u) << longest;
    EXPECT_LT(longest.size(), static_cast<std::size_t>(PE_MGRS_TEXT_SIZE));
}

TEST(Pe_grid_notation, reading_rules)
{
    const std::string solid = mgrs(12.3, 45.6, 5);
    const std::vector<double> expected = read_mgrs(solid);
    std::string loose
        = solid.substr(0, 3) + " " + solid.substr(3, 2) + ", " + solid.substr(5, 5) + " " + solid.substr(10);
    for (char& c : loose)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Blanks, a comma and lower case change only the spelling, so the points must be equal to the
    // last bit.
    EXPECT_EQ(read_mgrs(loose), expected) << loose;
    // In order: an odd digit count, nine digits a coordinate, zones 00 and 61, and a text with its
    // band letter missing.
    for (const std::string& bad : { solid.substr(0, solid.size() - 1), solid + "12345678", "00" + solid.substr(2),
             "61" + solid.substr(2), "32" + solid.substr(3) }) {
        EXPECT_TRUE(std::isnan(read_mgrs(bad)[0])) << bad;
    }
    // Polar texts without zone digits.
    const std::string polar = mgrs(30.0, 87.0, 5);
    ASSERT_EQ(polar[0], 'Z');
    const std::vector<double> pole = read_mgrs(polar);
    // One metre at 87 north is about 0.00017 degrees of longitude, so the longitude needs a wider
    // tolerance than the latitude.
    EXPECT_NEAR(pole[0], 30.0, 1e-3);
    EXPECT_NEAR(pole[1], 87.0, 1e-4);
    // A band letter that no 2000 km step of the square's northing reaches is
    // refused by the band test.
    ASSERT_EQ(solid[2], 'T');
    std::string wrong_band = solid;
    // The northing is about 5050 km, and steps of 2000 km lead to about 3050 and 1050 km, near 27
    // and 9 degrees north. Band Q runs from 16 to 24 and holds neither.
    wrong_band[2] = 'Q';
    EXPECT_TRUE(std::isnan(read_mgrs(wrong_band)[0])) << wrong_band;

    // The three UTM reading forms give one point.
    const std::string spaced = utm(12.3, 45.6, PE_UTM_SPACES);
    const std::string zone = spaced.substr(0, 3);
    const std::string easting = spaced.substr(4, 6);
    const std::string northing = spaced.substr(11, 7);
    // Zone first with blanks, everything run together, and zone last with commas.
    const std::string forms[] = { spaced, zone + easting + northing, easting + ", " + northing + ", " + zone };
    double first[2] = {};
    for (int i = 0; i < 3; ++i) {
        double point[2];
        const char* strings[] = { forms[i].c_str() };
        ASSERT_EQ(pe_utm_to_lonlat(nullptr, 1, strings, 0, point), 1) << forms[i];
        if (i == 0) {
            first[0] = point[0];
            first[1] = point[1];
        }
        EXPECT_EQ(point[0], first[0]) << forms[i];
        EXPECT_EQ(point[1], first[1]) << forms[i];
    }
    EXPECT_NEAR(first[1], 45.6, 1e-4);
    double points[6];
    const char* bad[] = { "00T 123456 1234567", "33", "33T 12a456 1234567" };
    // The result counts only the texts that were read. Each refused one still fills its own pair
    // with NaN, so results stay in step with the texts.
    EXPECT_EQ(pe_utm_to_lonlat(nullptr, 3, bad, 0, points), 0);
    for (double v : points)
        EXPECT_TRUE(std::isnan(v));
}

TEST(Pe_grid_notation, mode_normalisation)
{
    // Small enumeration values become flag bits: 11 is 10 and 1 together and gives 0x1000 + 0x100.
    // A value of 9 gives no flags, bits that are not kept drop out of 0xC100, and a value already
    // made of kept bits stays as it is.
    EXPECT_EQ(pe_notation_mode_normalize(1), 0x100);
    EXPECT_EQ(pe_notation_mode_normalize(2), 0x200);
    EXPECT_EQ(pe_notation_mode_normalize(9), 0);
    EXPECT_EQ(pe_notation_mode_normalize(11), 0x1100);
    EXPECT_EQ(pe_notation_mode_normalize(12), 0x1200);
    EXPECT_EQ(pe_notation_mode_normalize(0xC100), 0x100);
    EXPECT_EQ(pe_notation_mode_normalize(0x1200), 0x1200);
}

} // namespace pe_grid_notation_test
