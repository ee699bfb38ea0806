// Sector and switch tokens over the default style's own ranges and cases:
// the words they choose, the maneuver types they write and combine, and
// the feeds that read items and evaluators.

#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/directions/text/Azimuth_token.h"
#include "network_analyst/directions/text/Constant_generator.h"
#include "network_analyst/directions/text/Door_transition_token.h"
#include "network_analyst/directions/text/Elevation_course_token.h"
#include "network_analyst/directions/text/Fork_side_token.h"
#include "network_analyst/directions/text/Landmark_position_token.h"
#include "network_analyst/directions/text/Road_class_token.h"
#include "network_analyst/directions/text/Sequence_generator.h"
#include "network_analyst/directions/text/Turn_angle_token.h"

#include "text_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Sector_switch_tokens_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using text_fixture::Context_fixture;

// The alternatives of a sector token of the default style, each writing
// its string id.
std::vector<Na::Sector_range> default_style_sectors(const std::string& token_id)
{
    // Selected once and shared by the calls, which only read it.
    static const auto style = Na::select_builtin_style("NA Plenar");
    std::vector<Na::Sector_range> ranges;
    for (const Na::Sector_token_config& token : style->tokens.sector_tokens) {
        if (token.id != token_id)
            continue;
        // A copy, because the none and other sectors are appended to it; an empty string id marks
        // one the style does not define.
        std::vector<Na::Sector_config> sectors = token.range_sectors;
        for (const Na::Sector_config& special : { token.none_sector, token.other_sector })
            if (!special.string_id.empty())
                sectors.push_back(special);
        // The alternatives write ids instead of language text, so the expectations name the sector
        // that was chosen and do not change with wording.
        for (const Na::Sector_config& sector : sectors)
            ranges.push_back({ static_cast<std::int32_t>(sector.span_type), sector.from, sector.to,
                static_cast<std::int32_t>(sector.maneuver_type),
                std::make_shared<Na::Constant_generator>(sector.string_id) });
    }
    // A misspelled id would give a token without alternatives, and the checks for empty text would
    // pass on it.
    EXPECT_FALSE(ranges.empty()) << token_id;
    return ranges;
}

std::pair<std::string, bool> generated(Na::Text_generator& generator, Na::Token_context& context)
{
    std::string out;
    const bool success = generator.generate(context, out);
    return { out, success };
}

TEST(Azimuth_token, names_the_compass_sector_of_the_item)
{
    Na::Azimuth_token azimuth(default_style_sectors("Azimuth"));
    // Sectors are 45 degrees wide, include their start and exclude their end: 22.4999 is still
    // north, 22.5 northeast. North is in two pieces, below 22.5 and from 337.5 on. 360 is not
    // wrapped to 0, and NaN fails the comparisons, so both give no word.
    const std::pair<double, const char*> cases[] = {
        { 0, "AzimuthN" },
        { 22.4999, "AzimuthN" },
        { 22.5, "AzimuthNE" },
        { 67.5, "AzimuthE" },
        { 112.5, "AzimuthSE" },
        { 157.5, "AzimuthS" },
        { 202.5, "AzimuthSW" },
        { 247.5, "AzimuthW" },
        { 292.5, "AzimuthNW" },
        { 337.5, "AzimuthN" },
        { 359.99, "AzimuthN" },
        { 360, "" },
        { -1, "" },
        { std::numeric_limits<double>::quiet_NaN(), "" },
    };
    for (const auto& [degrees, word] : cases) {
        Context_fixture fixture;
        fixture.item.set_double(18, degrees);
        Na::Token_context context = fixture.context();
        EXPECT_EQ(generated(azimuth, context), std::make_pair(std::string(word), *word != 0)) << degrees;
        EXPECT_EQ(fixture.item.maneuver_type, 0);
    }
    // No azimuth of its own.
    Context_fixture fixture;
    Na::Token_context context = fixture.context();
    EXPECT_EQ(azimuth.text(context), "");
}

TEST(Azimuth_token, gives_way_to_a_street_direction)
{
    Context_fixture fixture;
    // The entries go by element; only element 2 has a direction.
    fixture.add("DIRECTION").texts = { "", "", "North" };
    fixture.item.set_double(18, 45.0);
    Na::Azimuth_token azimuth(default_style_sectors("Azimuth"));
    Na::Token_context context = fixture.context();
    EXPECT_EQ(azimuth.value(context), 45.0);
    // The road the item leads onto carries a direction: no compass word.
    fixture.item.set_int(4, 2);
    // -1 lies in no compass sector, which is how the token falls silent.
    EXPECT_EQ(azimuth.value(context), -1.0);
    EXPECT_EQ(azimuth.text(context), "");
}

TEST(Turn_angle_token, turns_angles_into_words_and_maneuver_types)
{
    struct Case
    {
        double angle;
        const char* word;
        std::int32_t type;
    };
    // Ranges include their start: 45 is a turn, 44.9 only a bend to the right.
    const Case cases[] = {
        { 90, "LocalRoadActionTurnRight", 6 },
        { 45, "LocalRoadActionTurnRight", 6 },
        { 44.9, "LocalRoadActionBearRight", 4 },
        { 300, "LocalRoadActionTurnLeft", 5 },
        { 350, "LocalRoadActionContinue", 2 },
        // No range holds these: the other sector speaks, and fixes no type.
        { 360, "LocalRoadActionGo", 0 },
        { -1, "LocalRoadActionGo", 0 },
    };
    Na::Turn_angle_token turn(default_style_sectors("LocalRoadAction"));
    for (const Case& c : cases) {
        // The fixture is new for each case because types combine on one item: type 6 from 90
        // followed by type 6 from 45 would leave 25.
        Context_fixture fixture;
        fixture.item.turn_angle = c.angle;
        Na::Token_context context = fixture.context();
        EXPECT_EQ(turn.text(context), c.word) << c.angle;
        EXPECT_EQ(fixture.item.maneuver_type, c.type) << c.angle;
    }
}

TEST(Turn_angle_token, goes_straight_on_after_an_elevator)
{
    Context_fixture fixture;
    // Element 1 is the elevator, road group 14. What counts is the element before the item's
    // first: begin 2 follows the elevator and gives 0.0, begin 1 is the elevator itself and keeps
    // 90, and begin 0 has nothing before it.
    fixture.add("ROADGROUP", 13).integers = { 1, 14, 1 };
    fixture.item.turn_angle = 90;
    Na::Turn_angle_token turn(default_style_sectors("LocalRoadAction"));
    fixture.item.begin.element = 2;
    Na::Token_context context = fixture.context();
    EXPECT_EQ(turn.value(context), 0.0);
    fixture.item.begin.element = 1;
    EXPECT_EQ(turn.value(context), 90.0);
    fixture.item.begin.element = 0;
    EXPECT_EQ(turn.value(context), 90.0);
}

TEST(Sector_token, writes_types_only_for_texts_that_succeed)
{
    const auto failing = std::make_shared<Na::Sequence_generator<Na::Restrict_empty>>(
        Na::Sequence_generator<Na::Restrict_empty>::Parts {});
    const auto empty = std::make_shared<Na::Constant_generator>("");
    // Both alternatives end in empty text and a token that reports failure, but the type differs:
    // the sequence without parts fails and leaves 0, while the empty constant succeeds on its own
    // and its type 6 is written.
    Na::Turn_angle_token turn({ { 0, 0, 90, 5, failing }, { 0, 90, 180, 6, empty } });
    Context_fixture fixture;
    Na::Token_context context = fixture.context();
    fixture.item.turn_angle = 45;
    EXPECT_EQ(generated(turn, context), std::make_pair(std::string(), false));
    EXPECT_EQ(fixture.item.maneuver_type, 0);
    fixture.item.turn_angle = 135;
    EXPECT_EQ(generated(turn, context), std::make_pair(std::string(), false));
    EXPECT_EQ(fixture.item.maneuver_type, 6);
}

TEST(combine_maneuver_types, turns_two_turns_into_a_double_turn)
{
    // Rows: the current type 3 to 8; columns: the added type 3 to 8.
    const std::int32_t expected[6][6] = {
        { 26, 23, 26, 23, 26, 23 },
        { 24, 25, 24, 25, 24, 25 },
        { 26, 23, 26, 23, 26, 23 },
        { 24, 25, 24, 25, 24, 25 },
        { 26, 23, 26, 23, 26, 23 },
        { 24, 25, 24, 25, 24, 25 },
    };
    // The result depends on whether each type is odd or even, as with 5 for left and 6 for right:
    // odd then odd gives 26, odd then even 23, even then odd 24, even then even 25. Order matters,
    // so 5 then 6 is 23 and 6 then 5 is 24.
    for (std::int32_t current = 3; current <= 8; ++current)
        for (std::int32_t added = 3; added <= 8; ++added)
            EXPECT_EQ(Na::combine_maneuver_types(current, added), expected[current - 3][added - 3])
                << current << " " << added;
    for (const std::int32_t ramp : { 21, 22 })
        for (const std::int32_t added : { 2, 5, 6, 9 })
            EXPECT_EQ(Na::combine_maneuver_types(ramp, added), ramp);
    // When one of the two lies outside 3 to 8, and the current one is no ramp, the added type
    // replaces it.
    EXPECT_EQ(Na::combine_maneuver_types(5, 2), 2);
    EXPECT_EQ(Na::combine_maneuver_types(9, 6), 6);
    EXPECT_EQ(Na::combine_maneuver_types(2, 5), 5);
}

TEST(Sector_token, a_second_turn_word_makes_a_double_turn)
{
    Context_fixture fixture;
    Na::Turn_angle_token first(default_style_sectors("FirstActionBearing"));
    Na::Turn_angle_token second(default_style_sectors("SecondActionBearing"));
    // The context is built once and sees later changes of the item, so the second token finds the
    // type the first one wrote.
    Na::Token_context context = fixture.context();
    fixture.item.turn_angle = 270;
    EXPECT_FALSE(first.text(context).empty());
    EXPECT_EQ(fixture.item.maneuver_type, 5);
    fixture.item.turn_angle = 90;
    EXPECT_FALSE(second.text(context).empty());
    // 270 gave type 5 and 90 gives 6; together they make 23.
    EXPECT_EQ(fixture.item.maneuver_type, 23);
    // A ramp keeps its type.
    fixture.item.maneuver_type = 21;
    EXPECT_FALSE(second.text(context).empty());
    EXPECT_EQ(fixture.item.maneuver_type, 21);
}

std::vector<Na::Switch_case> cases_of(std::initializer_list<std::pair<std::int32_t, std::int32_t>> values)
{
    std::vector<Na::Switch_case> cases;
    // Repeated values are kept in the given order, which the check for the first matching case
    // relies on.
    for (const auto& [value, type] : values)
        cases.push_back({ value, type, std::make_shared<Na::Constant_generator>("case " + std::to_string(value)) });
    return cases;
}

TEST(Switch_token, replaces_the_maneuver_type_with_the_case_type)
{
    Context_fixture fixture;
    fixture.item.maneuver_type = 5;
    Na::Token_context context = fixture.context();
    Na::Door_transition_token door(cases_of({ { 1, 0 }, { 2, 9 }, { 2, 10 } }));
    fixture.item.set_int(7, 1);
    EXPECT_EQ(door.text(context), "case 1");
    // The case found has type 0, which leaves the item's type at 5 instead of clearing it.
    EXPECT_EQ(fixture.item.maneuver_type, 5);
    fixture.item.set_int(7, 2);
    EXPECT_EQ(door.text(context), "case 2");
    EXPECT_EQ(fixture.item.maneuver_type, 9); // the first matching case, not combined
    fixture.item.set_int(7, 3);
    EXPECT_EQ(generated(door, context), std::make_pair(std::string(), false));
}

TEST(Switch_token, each_feed_reads_its_property_or_its_fallback)
{
    Context_fixture fixture;
    auto& road_group = fixture.add("ROADGROUP", 13);
    road_group.integers = { 0, 4 };
    Na::Token_context context = fixture.context();
    Na::Fork_side_token fork(cases_of({ { 1, 0 }, { 2, 0 }, { 3, 0 } }));
    Na::Road_class_token road_class(13, cases_of({ { 0, 0 }, { 4, 10 } }));
    Na::Elevation_course_token elevation(cases_of({ { 0, 0 }, { 1, 0 } }));
    Na::Landmark_position_token landmark(cases_of({ { 0, 0 }, { 5, 0 } }));
    Na::Door_transition_token door(cases_of({ { 0, 0 } }));

    // No fork side anywhere: 4, which no fork side case holds.
    EXPECT_EQ(fork.value(context), 4);
    EXPECT_EQ(fork.text(context), "");
    fixture.item.set_int(0, 1);
    EXPECT_EQ(fork.text(context), "case 1");
    // A real entry under an integer key is no integer property.
    fixture.item.set_double(0, 2.0);
    EXPECT_EQ(fork.value(context), 4);
    EXPECT_EQ(road_class.text(context), "case 0");
    // The class is read at the item's first element, where ROADGROUP now holds 4.
    fixture.item.begin.element = 1;
    EXPECT_EQ(road_class.text(context), "case 4");
    EXPECT_EQ(fixture.item.maneuver_type, 10);
    fixture.item.set_int(8, 0);
    // The item's own property wins over the evaluator, which still holds 4 at this element.
    EXPECT_EQ(road_class.value(context), 0);
    EXPECT_EQ(elevation.value(context), 0);
    fixture.item.set_int(12, 1);
    EXPECT_EQ(elevation.text(context), "case 1");
    EXPECT_EQ(landmark.value(context), 0);
    fixture.item.set_int(21, 5);
    EXPECT_EQ(landmark.text(context), "case 5");
    // The door, elevation and landmark feeds read 0 when the item lacks their property, while the
    // fork side falls back to 4.
    EXPECT_EQ(door.text(context), "case 0");

    // Without the road class evaluator no case is taken.
    Na::Road_class_token unresolved(-1, cases_of({ { 0, 0 } }));
    Context_fixture bare;
    Na::Token_context bare_context = bare.context();
    // Case 0 exists here and is still not chosen, so an absent evaluator does not read as class 0.
    EXPECT_EQ(unresolved.text(bare_context), "");
}

TEST(Fork_side_token, reads_the_fork_side_evaluator_and_never_falls_back)
{
    Context_fixture fixture;
    // No item property is set, so the side comes from the element's entry: 2 for element 0 and 4
    // for element 1. 4 has no case, and the token reports failure.
    fixture.add("FORK_SIDE").integers = { 2, 4 };
    Na::Fork_side_token fork(cases_of({ { 1, 0 }, { 2, 0 }, { 3, 0 } }));
    Na::Token_context context = fixture.context();
    EXPECT_EQ(fork.text(context), "case 2");
    fixture.item.begin.element = 1;
    EXPECT_EQ(generated(fork, context), std::make_pair(std::string(), false));
}

} // namespace Sector_switch_tokens_test
