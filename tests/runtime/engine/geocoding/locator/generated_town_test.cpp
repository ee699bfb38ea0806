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

} // namespace generated_town_test
} // namespace Vexa_runtimecore::Geocoding::Testing
