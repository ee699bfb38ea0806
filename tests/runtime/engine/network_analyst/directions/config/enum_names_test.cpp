// The directions enumerations against the table of every literal kept in
// tests/data: each name converts to its value, each library table holds
// exactly the listed rows, and the lookups fail as callers expect.

#include "network_analyst/directions/config/enum_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace enum_names_test {

namespace Na = Vexa_runtimecore::Network_analyst;

// Rows read from the data file are grouped by enumeration name, and each group goes to the
// check_table instance that a map of function pointers holds under the same name. This lets one
// loop cover enumerations of different types. The tests after it pin what the listed rows alone
// don't show: near misses, shared values, error texts and the lookup from value to name.
struct Expected_row
{
    std::string name;
    std::int32_t value;
};

using Expected_tables = std::map<std::string, std::vector<Expected_row>>;

Expected_tables read_expected_tables()
{
    std::ifstream in(DIRECTIONS_TEST_DATA "/enumerations.txt");
    // ASSERT_TRUE can't be used in a function that returns a value. Without the file the loop
    // reads nothing and the caller gets an empty map.
    EXPECT_TRUE(in) << "enumerations.txt not found";
    Expected_tables tables;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string enumeration;
        Expected_row row;
        fields >> enumeration >> row.name >> row.value;
        // Extraction with >> skips blanks and can't yield an empty field, so the data file writes
        // an empty name as "-".
        if (row.name == "-")
            row.name.clear();
        // Rows keep their file order, which check_table compares by position. An enumeration
        // enters the map only with its first row, so no list is empty.
        tables[enumeration].push_back(row);
    }
    return tables;
}

// Both directions: every expected name converts (also through the throwing
// lookup), and the library's table is the expected one row for row.
template <class E>
void check_table(const std::string& enumeration, const std::vector<Expected_row>& expected)
{
    SCOPED_TRACE(enumeration);
    for (const Expected_row& row : expected) {
        E value {};
        ASSERT_TRUE(Na::enum_from_name(row.name, value)) << '"' << row.name << '"';
        EXPECT_EQ(static_cast<std::int32_t>(value), row.value) << row.name;
        E thrown {};
        Na::enum_from_name_or_throw(row.name, thrown);
        EXPECT_EQ(thrown, value);
    }
    std::vector<std::string> names;
    for (const Na::Enum_name_row<E>& row : Na::enum_name_table<E>())
        names.push_back(std::string(row.name));
    // Stops here on a mismatch, since the loop below indexes expected by the library's row count.
    ASSERT_EQ(names.size(), expected.size());
    std::size_t i = 0;
    for (const Na::Enum_name_row<E>& row : Na::enum_name_table<E>()) {
        EXPECT_EQ(row.name, expected[i].name);
        EXPECT_EQ(static_cast<std::int32_t>(row.value), expected[i].value) << row.name;
        ++i;
    }
    // Only the first row is looked at, so an empty name has to be listed first in its enumeration.
    const bool has_empty_name = expected.front().name.empty();
    // A marker value: a failed lookup must leave it in place. Where the empty name is listed, the
    // lookup succeeds and overwrites it.
    E untouched = static_cast<E>(-7);
    EXPECT_EQ(Na::enum_from_name("", untouched), has_empty_name);
    if (!has_empty_name) {
        EXPECT_EQ(static_cast<std::int32_t>(untouched), -7);
    }
}

using Table_check = void (*)(const std::string&, const std::vector<Expected_row>&);

// For Road_class this gives { "Road_class", check_table<Na::Road_class> }, so the data file must
// spell the enumeration the same way.
#define TABLE_CHECK(E) { #E, check_table<Na::E> },
const std::map<std::string, Table_check> table_checks = { VEXA_DIRECTIONS_ENUMERATIONS(TABLE_CHECK) };
#undef TABLE_CHECK

// Returns the message so that tests can compare it whole. An exception of another type passes
// through and fails the test.
std::string conversion_failure(std::string_view name)
{
    try {
        Na::Road_class value {};
        Na::enum_from_name_or_throw(name, value);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "(no failure)";
}

TEST(Directions_enumerations, every_table_matches_the_listed_rows)
{
    const Expected_tables expected = read_expected_tables();
    // Equal sizes, with every listed name found below, mean that neither side has an enumeration
    // the other lacks.
    ASSERT_EQ(expected.size(), table_checks.size());
    for (const auto& [enumeration, rows] : expected) {
        const auto check = table_checks.find(enumeration);
        ASSERT_NE(check, table_checks.end()) << enumeration;
        check->second(enumeration, rows);
    }
}

TEST(Directions_enumerations, names_compare_whole_and_with_case)
{
    Na::Road_class road_class = Na::Road_class::vexaRCStreet;
    EXPECT_TRUE(Na::enum_from_name("vexaRCFerry", road_class));
    EXPECT_EQ(road_class, Na::Road_class::vexaRCFerry);
    for (const char* miss : { "vexarcferry", "vexaRCFerry ", " vexaRCFerry", "vexaRCFerr", "vexaRCFerryX" }) {
        Na::Road_class untouched = Na::Road_class::vexaRCStairs;
        EXPECT_FALSE(Na::enum_from_name(miss, untouched)) << miss;
        EXPECT_EQ(untouched, Na::Road_class::vexaRCStairs);
    }
    // A text with a NUL inside is not the name before it.
    Na::Road_class untouched = Na::Road_class::vexaRCStairs;
    // The length 12 counts the 11 letters and the NUL. Without it the view would end before the
    // NUL and match.
    EXPECT_FALSE(Na::enum_from_name(std::string_view("vexaRCFerry\0", 12), untouched));
}

TEST(Directions_enumerations, shared_values_and_the_double_turn_order)
{
    EXPECT_EQ(Na::Directions_unit::Second, Na::Directions_unit::Yard);
    EXPECT_EQ(Na::Format_item::DayEnd, Na::Format_item::RestBreak);
    EXPECT_EQ(Na::Format_item::AfterBreak, Na::Format_item::RestBreak);
    EXPECT_EQ(Na::Format_item::Drive, Na::Format_item::General);
    EXPECT_EQ(Na::Format_item::Time, Na::Format_item::FullTime);
    EXPECT_EQ(static_cast<int>(Na::Maneuver_type::vexaDMTTurnRightLeft), 24);
    EXPECT_EQ(static_cast<int>(Na::Maneuver_type::vexaDMTTurnLeftLeft), 26);
    // Starts from a value other than the expected one, so the comparison shows that the lookup
    // wrote it.
    Na::Directions_unit unit = Na::Directions_unit::Mile;
    ASSERT_TRUE(Na::enum_from_name("Second", unit));
    EXPECT_EQ(unit, Na::Directions_unit::Yard);
}

TEST(Directions_enumerations, failed_conversions_name_the_text)
{
    EXPECT_EQ(conversion_failure(""), "Failed enum-conversion: ");
    // The trailing blank must survive into the message.
    EXPECT_EQ(conversion_failure("vexaRCFerry "), "Failed enum-conversion: vexaRCFerry ");
    EXPECT_EQ(conversion_failure("vexarcferry"), "Failed enum-conversion: vexarcferry");
}

TEST(Directions_enumerations, feed_type_names_by_value)
{
    std::string name = "kept";
    // 7 is just past the last value and -1 just below the first; neither may change name.
    EXPECT_FALSE(Na::feed_type_name(7, name));
    EXPECT_FALSE(Na::feed_type_name(-1, name));
    EXPECT_EQ(name, "kept");
    const char* names[] = { "eTFTAzimuth", "eTFTTurnAngle", "eTFTForkSide", "eTFTLandmarkPosition", "eTFTClassValue",
        "eTFTDoorTransition", "eTFTElevationCourse" };
    for (std::int32_t value = 0; value < 7; ++value) {
        ASSERT_TRUE(Na::feed_type_name(value, name));
        EXPECT_EQ(name, names[value]);
    }
}

} // namespace enum_names_test
