/*
 * Sends pieces of grid reference text through CreatePointMGRS and points through ReverseMGRS, then
 * checks the candidates that come back. A candidate carries the assembled text as its match
 * address and the located point as its shape. Tests that pass option 2 evaluate one method
 * instance several times, so their calls depend on order: an accepted full text supplies the zone,
 * band or square that a later request leaves out. The last test compares both directions with
 * GeographicLib as an independent oracle.
 */
#include "method_fixture.h"
#include "street_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/methods/mgrs_text.h"

#include "common/errors/Common_exceptions.h"
#include "common/text/utf_text.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace mgrs_methods_test {

using Geometry::Point;

// The caller keeps the returned instance when a test needs several evaluations, because under
// option 2 the remembered text lives in the method and a fresh instance would start without it.
std::shared_ptr<Plugin_method> mgrs_method(std::int32_t option, const char16_t* gzd = u"", const char16_t* square = u"")
{
    return make_method("CreatePointMGRS",
        { { "GZDand100kmIDOption", integer(option) }, { "GZDDefaultValue", text(gzd) },
            { "100kmIDDefaultValue", text(square) } });
}

// An empty result becomes "(none)", so a missing candidate shows up as a failed comparison instead
// of a null dereference.
std::u16string address_of(const Variant& candidate)
{
    return candidate.is_empty() ? u"(none)" : candidate.get_candidate()->get_match_address();
}

TEST(Mgrs_methods, texts_assembled_from_the_pieces_and_the_defaults)
{
    const auto defaults = mgrs_method(1, u"18S", u"UJ");
    EXPECT_EQ(address_of(evaluate_method(*defaults, { text(u"2345067890") })), u"18SUJ2345067890");
    // Six digits split into 234 and 567, and each half is filled with zeros on the right to five
    // digits: 23400 and 56700.
    EXPECT_EQ(address_of(evaluate_method(*defaults, { text(u"234567") })), u"18SUJ2340056700");
    const auto empty_defaults = mgrs_method(1);
    // The one-digit zone 4 is written as 04, and the blank in the location marks where the easting
    // ends.
    EXPECT_EQ(
        address_of(evaluate_method(*empty_defaults, { text(u"4"), text(u"Q"), text(u"FJ"), text(u"12345 67890") })),
        u"04QFJ1234567890");
    // The word _UPS_ in the zone's place marks a polar text, which starts with its band letter and
    // has no zone number.
    EXPECT_EQ(
        address_of(evaluate_method(*empty_defaults, { text(u"_UPS_"), text(u"Z"), text(u"AB"), text(u"1234567890") })),
        u"ZAB1234567890");
    EXPECT_EQ(
        address_of(evaluate_method(*empty_defaults, { text(u"18"), text(u"s"), text(u"uj"), text(u"2345067890") })),
        u"18SUJ2345067890");
    // The tolerance of one degree checks that x is the longitude and y the latitude and that the
    // signs are right, not the accuracy; the round trip test measures that.
    const Variant located = evaluate_method(*defaults, { text(u"2345067890") });
    EXPECT_EQ(located.get_candidate()->get_score(), 1.0);
    const Point point = static_cast<const Point&>(*located.get_candidate()->get_shape());
    EXPECT_NEAR(point.get_x(), -77.0, 1.0);
    EXPECT_NEAR(point.get_y(), 38.9, 1.0);

    // Option 2 completes a partial text from the previous full one.
    const auto previous = mgrs_method(2);
    // All four pieces are given here, which stores 18S for the next call. Dropping this line would
    // change the result below.
    EXPECT_EQ(address_of(evaluate_method(*previous, { text(u"18"), text(u"S"), text(u"UJ"), text(u"2345067890") })),
        u"18SUJ2345067890");
    // Two arguments are read as square and location; the zone and band come from the text before.
    EXPECT_EQ(address_of(evaluate_method(*previous, { text(u"VK"), text(u"1234512345") })), u"18SVK1234512345");
    // Binding the configuration again forgets it.
    Property_set_impl parameters;
    parameters.set_property("GZDand100kmIDOption", integer(2));
    previous->set_parameters(parameters, nullptr, nullptr);
    EXPECT_EQ(address_of(evaluate_method(*previous, { text(u"VK"), text(u"1234512345") })), u"32NVK1234512345");
}

// Two outcomes are kept apart: a wrong option or too many arguments throws, while text that cannot
// be turned into a point gives an empty result.
TEST(Mgrs_methods, refused_and_unconvertible_texts_make_no_candidate)
{
    EXPECT_THROW(evaluate_method(*mgrs_method(0), { text(u"2345067890") }), Invalid_locator_properties_exception);
    const auto defaults = mgrs_method(1, u"18S", u"UJ");
    // Four pieces are the longest form the tests evaluate successfully, and a fifth argument is
    // refused even though each piece is short text.
    EXPECT_THROW(evaluate_method(*defaults, { text(u"1"), text(u"2"), text(u"3"), text(u"4"), text(u"5") }),
        Invalid_locator_properties_exception);
    EXPECT_TRUE(evaluate_method(*defaults, { text(u"5") }).is_empty());
    EXPECT_TRUE(evaluate_method(*defaults, { text(u"  ") }).is_empty());
    // Square II does not exist, nor zone 99: no candidate at (0, 0).
    EXPECT_TRUE(evaluate_method(*defaults, { text(u"II"), text(u"1234512345") }).is_empty());
    EXPECT_TRUE(evaluate_method(*defaults, { text(u"99"), text(u"S"), text(u"UJ"), text(u"12") }).is_empty());
    // A rejected text is not carried over to the next request.
    const auto previous = mgrs_method(2);
    // Zone 99 makes this full text fail. If it were remembered all the same, the next call would
    // build on 99S instead of the built-in 32N.
    EXPECT_TRUE(evaluate_method(*previous, { text(u"99"), text(u"S"), text(u"UJ"), text(u"12") }).is_empty());
    EXPECT_EQ(address_of(evaluate_method(*previous, { text(u"VK"), text(u"1234512345") })), u"32NVK1234512345");
    // Other options leave the built-in pieces.
    EXPECT_EQ(address_of(evaluate_method(*mgrs_method(7), { text(u"VK"), text(u"1234512345") })), u"32NVK1234512345");
}

// Calls the text builder directly, without conversion to a point, so the digit rules show without
// a valid location being needed.
TEST(Mgrs_methods, build_text_pads_cuts_and_splits)
{
    const auto build = [](const char16_t* location, bool polar = false) {
        return build_mgrs_text({ u"18", u"S", u"UJ", location, polar });
    };
    // With an odd count the easting takes the extra digit: 123 and 45 become 12300 and 45000.
    EXPECT_EQ(build(u"12345"), u"18SUJ1230045000");
    // Thirteen digits split into 1234567 and 890123, and each half is cut to its first five: 12345
    // and 89012.
    EXPECT_EQ(build(u"1234567890123"), u"18SUJ1234589012");
    EXPECT_EQ(build(u"1 2"), u"18SUJ1000020000");
    // A blank overrides the even split, and a run of blanks counts as one. The northing 345678 is
    // cut to 34567, not rounded to 34568.
    EXPECT_EQ(build(u"12  345678"), u"18SUJ1200034567");
    EXPECT_EQ(build(u"12", true), u"SUJ1000020000");
    // One digit leaves nothing for the northing, so the whole text is empty rather than padded.
    EXPECT_EQ(build(u"1"), u"");
}

Variant mgrs_of(const std::shared_ptr<Geometry::Geometry>& location)
{
    // The second argument is empty but has to be present: the same call with the geometry alone
    // throws, as the line test checks.
    return run_method("ReverseMGRS", { Variant(location), Variant() });
}

std::string mgrs_text_of(const Variant& candidate)
{
    Variant value;
    EXPECT_TRUE(candidate.get_candidate()->get_property("MGRS", value));
    return value.to_utf8();
}

TEST(Mgrs_methods, reverse_reports_the_last_vertex_of_a_line)
{
    auto line = polyline({ { 10, 50 }, { -77.0, 38.9 } });
    const Variant from_line = mgrs_of(line);
    const Variant from_point = mgrs_of(std::make_shared<Point>(-77.0, 38.9));
    EXPECT_EQ(mgrs_text_of(from_line), mgrs_text_of(from_point));
    // Just the length is compared here, which fixes the layout of blanks and five-digit groups;
    // the digits themselves are checked against GeographicLib.
    EXPECT_EQ(mgrs_text_of(from_point).size(), std::string("18S UJ 23371 06519").size());
    EXPECT_EQ(mgrs_text_of(from_point).substr(0, 7), "18S UJ ");
    EXPECT_EQ(static_cast<const Point&>(*from_line.get_candidate()->get_shape()).get_x(), -77.0);

    EXPECT_THROW(run_method("ReverseMGRS", { Variant(line) }), Invalid_locator_properties_exception);
    EXPECT_THROW(run_method("ReverseMGRS", { text(u"18SUJ"), Variant() }), Common::Internal_error_exception);
    EXPECT_THROW(mgrs_of(std::make_shared<Point>()), Geometry::Empty_geometry_exception);
    EXPECT_THROW(mgrs_of(std::make_shared<Geometry::Polygon>()), Geometry::Empty_geometry_exception);
}

// The digits of a GeographicLib text beside ours: same zone, band and square,
// easting and northing the same or one more (ours round, its truncate).
void expect_same_square(const std::string& ours_spaced, const std::string& oracle)
{
    std::string ours;
    for (const char c : ours_spaced)
        if (c != ' ')
            ours += c;
    // ASSERT leaves this helper but not the calling test, which goes on with the same point.
    ASSERT_EQ(ours.size(), oracle.size()) << ours << " / " << oracle;
    // The last ten characters are the two five-digit groups. What comes before is five characters
    // with a zone, as in 18SUJ, and three in a polar cap, as in ZAB.
    const std::size_t digits = ours.size() - 10;
    EXPECT_EQ(ours.substr(0, digits), oracle.substr(0, digits));
    for (const std::size_t at : { digits, digits + 5 }) {
        const int a = std::stoi(ours.substr(at, 5));
        const int b = std::stoi(oracle.substr(at, 5));
        EXPECT_TRUE(a == b || a == b + 1) << ours << " / " << oracle;
    }
}

TEST(Mgrs_methods, round_trips_agree_with_geographiclib)
{
    std::mt19937 random(163);
    std::uniform_real_distribution<double> longitude(-179.999, 179.999);
    std::uniform_real_distribution<double> latitude(-79.9, 83.9);
    std::uniform_real_distribution<double> polar(84.1, 89.9);
    const auto create = mgrs_method(7);
    int compared = 0;
    for (int round = 0; round < 1500; ++round) {
        const bool in_cap = round % 5 == 0;
        const double lon = longitude(random);
        // Every fifth round goes to a cap, north when the round is odd. The south takes the
        // negated value plus 4, so 84.1 to 89.9 becomes -80.1 down to -85.9, beyond the UTM limit
        // of -80.
        const double lat = in_cap ? (round % 2 ? polar(random) : -polar(random) + 4) : latitude(random);
        const Variant reversed = mgrs_of(std::make_shared<Point>(lon, lat));
        const std::string ours = mgrs_text_of(reversed);

        int zone;
        bool northp;
        double x;
        double y;
        GeographicLib::UTMUPS::Forward(lat, lon, zone, northp, x, y);
        std::string oracle;
        GeographicLib::MGRS::Forward(zone, northp, x, y, lat, 5, oracle);
        // Rounding up across a square or zone edge changes more than digits.
        const double fx = x - std::floor(x);
        const double fy = y - std::floor(y);
        const bool near_edge = std::fmod(std::floor(x), 100000) == 99999 || std::fmod(std::floor(y), 100000) == 99999;
        // An easting of 399999.7 rounds to 400000 and so moves to the next square, where the
        // prefixes differ; it is left out. 399999.2 rounds down and is still compared.
        if (!near_edge || (fx < 0.5 && fy < 0.5)) {
            expect_same_square(ours, oracle);
            ++compared;
        }

        // The text's pieces as a request gives them: "18S UJ 12345 67890",
        // or "Z AB 12345 67890" in a polar cap.
        std::vector<std::string> words;
        for (std::size_t start = 0; start < ours.size();) {
            // After the last word find returns npos, which min turns into the text's length; start
            // then passes the end and the loop stops.
            const std::size_t blank = std::min(ours.find(' ', start), ours.size());
            words.push_back(ours.substr(start, blank - start));
            start = blank + 1;
        }
        ASSERT_EQ(words.size(), 4u) << ours;
        const bool ups = words[0].size() == 1;
        const std::string zone_piece = ups ? "_UPS_" : words[0].substr(0, 2);
        const std::string band = ups ? words[0] : words[0].substr(2);
        const std::string location = words[2] + " " + words[3];
        const Variant back = evaluate_method(*create,
            { Variant(std::string_view(zone_piece)), Variant(std::string_view(band)),
                Variant(std::string_view(words[1])), Variant(std::string_view(location)) });
        ASSERT_FALSE(back.is_empty()) << ours;
        const Point point = static_cast<const Point&>(*back.get_candidate()->get_shape());
        int back_zone;
        bool back_northp;
        double back_x;
        double back_y;
        // The first zone is forced on the way back. A point next to a zone boundary could
        // otherwise land in the neighbouring zone, whose eastings cannot be compared with x.
        GeographicLib::UTMUPS::Forward(point.get_y(), point.get_x(), back_zone, back_northp, back_x, back_y, zone);
        // Rounding to whole metres moves a point by at most 0.5 on each axis, about 0.71 along the
        // diagonal, so 1 leaves a small margin.
        EXPECT_LT(std::hypot(back_x - x, back_y - y), 1.0) << ours << " at " << lon << ", " << lat;
    }
    // Guards the edge filter above: if it began to skip many points, the test would otherwise pass
    // while comparing little.
    EXPECT_GT(compared, 1400);
}

} // namespace mgrs_methods_test
} // namespace Vexa_runtimecore::Geocoding::Testing
