// The street locator over the generated town, scored against the town's
// truth: every house of every side found first on its own street and side,
// its number in the address, at its place within 0.01 m; with the city, or
// without it (then the type and prefix decide between same-named streets),
// and with the accents left out. In reverse, the place of each house gives
// that house, and its address geocoded again lands on the same place.

#include "geocoding/common/Variant.h"
#include "geocoding/locator/open_locator.h"
#include "geometry/model/Point.h"
#include "locator/locator_folder.h"
#include "support/generated_town.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace generated_town_test {

using namespace geocoding_test;

const std::vector<std::string> all_fields { "*" };
constexpr double tolerance = 0.01; // metres

std::vector<Locator_candidate> geocode(Geocoder& locator, const std::u16string& address)
{
    std::vector<Locator_candidate> found;
    locator.geocode({ { "SingleLine", utf8(address) } }, false, false, all_fields, nullptr, nullptr, found);
    return found;
}

const Geometry::Point& point_of(const Locator_candidate& candidate)
{
    return static_cast<const Geometry::Point&>(*candidate.location);
}

bool at_place(const Locator_candidate& candidate, const generated_town::Place& place)
{
    return candidate.location && std::abs(point_of(candidate).get_x() - place.x) <= tolerance
        && std::abs(point_of(candidate).get_y() - place.y) <= tolerance;
}

TEST(Generated_town, every_house_is_found_first_on_its_side_at_its_place_forward_and_in_reverse)
{
    const std::string folder = make_locator_folder("generated_town");
    const auto locator = open_locator(generated_town::write_locator(folder, "Town"), {});
    const auto town = generated_town::records();
    const auto houses = generated_town::houses(town);
    ASSERT_GT(houses.size(), 1500u);
    struct Form
    {
        const char* name;
        bool with_city;
        bool folded;
    };
    for (const Form& form : { Form { "with the city", true, false }, Form { "without a city", false, false },
             Form { "without accents", true, true } }) {
        std::size_t tried = 0, found = 0, side = 0, number = 0, placed = 0;
        for (const generated_town::House& house : houses) {
            const Street_record& record = town[house.record];
            const std::u16string address = generated_town::address(record, house.number, form.with_city, form.folded);
            if (form.folded && address == generated_town::address(record, house.number, true, false))
                continue;
            // Without a city a flat ("511A") of one city is as well house 511
            // of the same street in the others.
            if (!form.with_city && !std::isdigit(static_cast<unsigned char>(utf8(house.number).back())))
                continue;
            ++tried;
            const auto answer = geocode(*locator, address);
            if (answer.empty()) {
                ADD_FAILURE() << form.name << ": " << utf8(address) << " not found";
                continue;
            }
            const Locator_candidate& best = answer.front();
            ++found;
            side += best.attributes.at("Side") == (house.right ? "R" : "L");
            number += best.address.rfind(utf8(house.number) + " ", 0) == 0;
            // Without a city the house of any city's same street will do.
            bool here = at_place(best, house.place);
            if (!form.with_city)
                for (const auto& place : generated_town::places_on_street(town, record, house.right, house.number))
                    here = here || at_place(best, place);
            placed += here;
            EXPECT_TRUE(here) << form.name << ": " << utf8(address) << " gave " << best.address << " at "
                              << point_of(best).get_x() - house.place.x << ", "
                              << point_of(best).get_y() - house.place.y;
        }
        EXPECT_EQ(found, tried) << form.name;
        EXPECT_EQ(side, tried) << form.name;
        EXPECT_EQ(number, tried) << form.name;
        EXPECT_EQ(placed, tried) << form.name;
    }

    // A house at a block's end stands where the next block's first house
    // does: the houses inside the blocks are the ones a place names alone.
    std::size_t reversed = 0, inside = 0;
    for (const generated_town::House& house : houses) {
        if (house.fraction <= 0 || house.fraction >= 1)
            continue;
        ++inside;
        std::vector<Locator_candidate> answer;
        locator->reverse_geocode(
            Geometry::Point(house.place.x, house.place.y), 30, false, all_fields, nullptr, answer);
        ASSERT_EQ(answer.size(), 1u) << utf8(house.number);
        const Locator_candidate& at = answer.front();
        const std::string expected = utf8(generated_town::address(town[house.record], house.number, true, false));
        EXPECT_EQ(at.address, expected);
        EXPECT_TRUE(at_place(at, house.place)) << expected;
        const auto again = geocode(*locator, Variant(at.address).to_wstring());
        ASSERT_FALSE(again.empty()) << at.address;
        EXPECT_TRUE(at_place(again.front(), { point_of(at).get_x(), point_of(at).get_y() })) << at.address;
        reversed += at.address == expected;
    }
    EXPECT_GT(inside, 500u);
    EXPECT_EQ(reversed, inside);

    // A search of 10 km reaches every street of the town and still names the
    // house at the place; distances of nothing, below nothing or not finite
    // name nothing, or the house at the place, and never fail.
    const generated_town::House& house = *std::find_if(houses.begin() + houses.size() / 2, houses.end(),
        [](const generated_town::House& h) { return h.fraction > 0 && h.fraction < 1; });
    const std::string expected = utf8(generated_town::address(town[house.record], house.number, true, false));
    std::vector<Locator_candidate> answer;
    locator->reverse_geocode(Geometry::Point(house.place.x, house.place.y), 10000, false, all_fields, nullptr, answer);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer.front().address, expected);
    for (const double distance : { 0.0, -5.0, std::nan(""), HUGE_VAL, -HUGE_VAL }) {
        answer.clear();
        locator->reverse_geocode(
            Geometry::Point(house.place.x, house.place.y), distance, false, all_fields, nullptr, answer);
        EXPECT_LE(answer.size(), 1u) << distance;
        if (!answer.empty()) {
            EXPECT_EQ(answer.front().address, expected) << distance;
        }
    }
    std::filesystem::remove_all(folder);
}

// A town of two streets of one name, "N Alder" of the type and of another,
// two blocks each: the type alone tells them apart.
std::vector<Street_record> town_of_type(const std::u16string& type, const std::u16string& other)
{
    std::vector<Street_record> town;
    for (int s = 0; s < 2; ++s)
        for (int b = 0; b < 2; ++b) {
            Street_record record;
            record.prefix = u"N";
            record.name = u"Alder";
            record.type = s == 0 ? type : other;
            record.city = u"Tallyton";
            record.postal_code = u"20000";
            const std::u16string base = b == 0 ? u"1" : u"2";
            record.left_from = base + u"01";
            record.left_to = base + u"99";
            record.right_from = base + u"00";
            record.right_to = base + u"98";
            const std::int32_t x = b * 100000, y = s * 120000;
            record.line = { { x, y }, { x + 100000, y } };
            town.push_back(std::move(record));
        }
    return town;
}

// Every street type the locators know, and one only the data names: its
// houses are found by the type's name and by each of its spellings, on the
// street of that type and at the house's place, and the reverse answer at
// each place names the house and geocodes back to it.
TEST(Generated_town, every_street_type_is_found_by_its_spellings_and_its_reverse_answers_come_back)
{
    const std::string folder = make_locator_folder("street_types");
    std::vector<Street_type> types = known_street_types();
    types.push_back({ "Bypass", { "BYPASS" } });
    std::size_t forward = 0, reversed = 0;
    for (const Street_type& type : types) {
        SCOPED_TRACE(type.name);
        const std::u16string written = Variant(type.name).to_wstring();
        const auto town = town_of_type(written, type.name == "Street" ? u"Avenue" : u"Street");
        const auto locator = open_locator(generated_town::write_locator(folder, type.name, town), {});
        for (const generated_town::House& house : generated_town::houses(town)) {
            if (town[house.record].type != written || house.fraction <= 0 || house.fraction >= 1)
                continue;
            std::vector<std::u16string> addresses { generated_town::address(
                town[house.record], house.number, true, false) };
            for (const std::string& spelling : type.spellings)
                addresses.push_back(house.number + u" N Alder " + Variant(spelling).to_wstring());
            for (const std::u16string& address : addresses) {
                const auto answer = geocode(*locator, address);
                ASSERT_FALSE(answer.empty()) << utf8(address);
                EXPECT_TRUE(at_place(answer.front(), house.place))
                    << utf8(address) << " gave " << answer.front().address;
                forward += at_place(answer.front(), house.place);
            }
            std::vector<Locator_candidate> answer;
            locator->reverse_geocode(
                Geometry::Point(house.place.x, house.place.y), 30, false, all_fields, nullptr, answer);
            ASSERT_EQ(answer.size(), 1u) << utf8(house.number);
            const std::string expected = utf8(generated_town::address(town[house.record], house.number, true, false));
            EXPECT_EQ(answer.front().address, expected);
            const auto again = geocode(*locator, Variant(answer.front().address).to_wstring());
            ASSERT_FALSE(again.empty()) << answer.front().address;
            EXPECT_TRUE(at_place(again.front(), house.place))
                << answer.front().address << " gave " << again.front().address;
            reversed += answer.front().address == expected && at_place(again.front(), house.place);
        }
    }
    EXPECT_GT(forward, 0u);
    EXPECT_GT(reversed, 3 * types.size());
    std::filesystem::remove_all(folder);
}

} // namespace generated_town_test
} // namespace Vexa_runtimecore::Geocoding::Testing
