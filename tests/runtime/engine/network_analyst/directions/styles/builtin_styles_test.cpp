// The three built-in styles: the embedded documents are the files of the
// tree, each reads into exactly the records of the tables in tests/data, with
// the section counts the styles are known by, and selection by id is exact.

#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/directions/styles/builtin_documents.h"

#include "network_analyst/errors/Network_analyst_exception.h"

#include "directions_test_files.h"
#include "styles/style_record_lines.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>

#include <string>
#include <vector>

namespace builtin_styles_test {

namespace Na = Vexa_runtimecore::Network_analyst;

// Expected values for one style: id selects it, file is the base name of both its document and its
// table of record lines, and the rest are section sizes. Rows are filled by position and the
// counts share one type, so two swapped counts still compile; keep the order of members and rows
// in step.
struct Builtin_style
{
    const char* id;
    const char* file;
    bool is_default;
    std::size_t facts, recognizers, conflict_rules, evaluators, instructions;
    std::size_t sector_tokens, select_tokens, system_tokens, position_tokens;
    std::size_t units, groups, attributes, plugins, landmarks;
};

// Reading the first row: NA Plenar is the default style and has 8 facts, 12 recognizers, 34
// conflict rules, and 17 evaluators that hold 30 instructions between them.
const Builtin_style builtin_styles[] = {
    { "NA Plenar", "na_plenar", true, 8, 12, 34, 17, 30, 11, 5, 19, 2, 7, 2, 19, 1, 0 },
    { "NA Navigation", "na_navigation", false, 9, 9, 28, 15, 30, 11, 5, 16, 0, 7, 2, 18, 1, 0 },
    { "NA Campus", "na_campus", false, 5, 8, 12, 13, 35, 18, 10, 20, 4, 7, 2, 20, 0, 2 },
};

std::vector<std::string> expected_lines(const char* file)
{
    return directions_test::data_lines(std::string(DIRECTIONS_TEST_DATA "/builtin_styles/") + file + ".txt");
}

std::size_t instruction_count(const Na::Directions_style_config& style)
{
    // Instructions are nested in evaluators, so the table's figure is a sum over all of them and
    // not the size of one list.
    std::size_t count = 0;
    for (const auto& evaluator : style.evaluators)
        count += evaluator.instructions.size();
    return count;
}

// Type and detail of a selection's failure; -1 when it does not fail.
std::pair<int, int> selection_failure(std::string_view id)
{
    try {
        Na::select_builtin_style(id);
    } catch (const Na::Network_analyst_exception& failure) {
        EXPECT_EQ(failure.code(), 5025);
        EXPECT_STREQ(failure.what(), "Invalid directions style.");
        // A failure without problems gives -1 only as the second value, so it stays distinct from
        // the -1, -1 of a successful selection as long as the type is not -1.
        return { failure.type(), failure.problems().empty() ? -1 : failure.problems().front().kind };
    }
    return { -1, -1 };
}

TEST(Builtin_styles, embedded_documents_are_the_files_of_the_tree)
{
    for (const Builtin_style& builtin : builtin_styles) {
        const std::string file
            = directions_test::file_text(std::string(DIRECTIONS_STYLES_SOURCE "/documents/") + builtin.file + ".json");
        ASSERT_FALSE(file.empty()) << builtin.file;
        // The document is asked for by style id but the file is found by its base name, so this
        // also checks that the two are paired correctly.
        EXPECT_EQ(Na::builtin_style_document(builtin.id), file) << builtin.id;
    }
}

// Shared by the plain and the comma-locale test. A fatal assertion returns from this function
// only: the remaining styles are skipped, but the caller carries on, which lets the locale test
// restore the locale afterwards.
void check_every_row()
{
    for (const Builtin_style& builtin : builtin_styles) {
        SCOPED_TRACE(builtin.id);
        const std::unique_ptr<Na::Directions_style_config> style = Na::select_builtin_style(builtin.id);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->id, builtin.id);
        EXPECT_EQ(style->is_default, builtin.is_default);
        EXPECT_EQ(style->facts.size(), builtin.facts);
        EXPECT_EQ(style->recognizers.size(), builtin.recognizers);
        EXPECT_EQ(style->conflict_rules.size(), builtin.conflict_rules);
        EXPECT_EQ(style->evaluators.size(), builtin.evaluators);
        EXPECT_EQ(instruction_count(*style), builtin.instructions);
        EXPECT_EQ(style->tokens.sector_tokens.size(), builtin.sector_tokens);
        EXPECT_EQ(style->tokens.select_tokens.size(), builtin.select_tokens);
        EXPECT_EQ(style->tokens.system_tokens.size(), builtin.system_tokens);
        EXPECT_EQ(style->tokens.position_tokens.size(), builtin.position_tokens);
        EXPECT_EQ(style->formatting.units.size(), builtin.units);
        EXPECT_EQ(style->formatting.groups.size(), builtin.groups);
        EXPECT_EQ(style->network.attributes.size(), builtin.attributes);
        EXPECT_EQ(style->network.plugins.size(), builtin.plugins);
        EXPECT_EQ(style->landmarks.size(), builtin.landmarks);

        const std::vector<std::string> expected = expected_lines(builtin.file);
        // Kept as a named object so that it outlives the reference taken on the next line.
        const directions_test::Style_record_lines record_lines(*style);
        const std::vector<std::string>& actual = record_lines.lines();
        // Fatal, since the loop indexes both lists by the size of one.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i], expected[i]) << "line " << i;
    }
}

TEST(Builtin_styles, every_row_of_every_section)
{
    check_every_row();
}

// Numbers in the documents ("ratio": 1.60934, thresholds as text) read the
// same whatever the process locale.
TEST(Builtin_styles, every_row_under_a_comma_locale)
{
    std::string why_not;
    // The locale may not be available on the machine; the test is then skipped with the reason the
    // helper gave.
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    // setlocale acts on the whole process. With a decimal comma, a locale-dependent conversion
    // such as strtod would stop at the point and read 1.60934 as 1, which the record lines would
    // show.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    check_every_row();
    // Restores the locale a program starts with, so later tests in the same process do not run
    // under the comma locale.
    std::setlocale(LC_ALL, "C");
}

TEST(Builtin_styles, rows_worth_naming)
{
    const auto plenar = Na::select_builtin_style("NA Plenar");
    EXPECT_EQ(plenar->facts.front().id, "Intersection");
    EXPECT_TRUE(plenar->facts.front().rule.empty());
    ASSERT_EQ(plenar->network.plugins.size(), 1u);
    EXPECT_EQ(plenar->network.plugins[0].id, "FixUnnamed");
    EXPECT_EQ(plenar->network.plugins[0].sensitivity, 0.5);
    // The seconds unit reads as a yard of yards.
    const Na::Unit_config& seconds = plenar->formatting.units.back();
    EXPECT_EQ(seconds.unit, Na::Directions_unit::Yard);
    EXPECT_EQ(seconds.base_unit, Na::Directions_unit::Yard);
    EXPECT_EQ(seconds.resources.at(0).second, "UnitSecondSingular");
    const Na::Group_config& stop = *plenar->formatting.groups.at(0);
    EXPECT_EQ(stop.group, Na::Format_group::Stop);
    EXPECT_EQ(stop.resources.at(1).first, Na::stop_time_window_item);
    EXPECT_EQ(stop.resources.at(1).second, "StopTimeWindow");

    const auto campus = Na::select_builtin_style("NA Campus");
    ASSERT_EQ(campus->landmarks.size(), 2u);
    EXPECT_EQ(campus->landmarks[0].type, Na::Landmark_recognizer_type::eLRTGuidance);
    // An exact comparison: the parsed threshold must equal the value the compiler gives this
    // literal, with no tolerance for rounding.
    EXPECT_EQ(campus->landmarks[0].distance_threshold, 0.0019);
    EXPECT_EQ(campus->landmarks[1].type, Na::Landmark_recognizer_type::eLRTPassage);
    EXPECT_EQ(campus->landmarks[1].distance_threshold, 0.0012);
    // Index 17 is the eighteenth of the 20 attributes, so the check depends on document order.
    const Na::Network_attribute_config& level = campus->network.attributes.at(17);
    EXPECT_EQ(level.name, "LEVEL");
    EXPECT_EQ(level.origin_kind, Na::Attribute_origin::source);
    EXPECT_EQ(level.origin_field, "Level");
    bool trailing_blank = false;
    for (const auto& evaluator : campus->evaluators) {
        for (const auto& instruction : evaluator.instructions) {
            // Once a match is found the flag stays true. The text compared ends in a blank, so a
            // reader that trimmed rules would leave it false.
            trailing_blank = trailing_blank
                || instruction.rule
                    == "changedFrom(ROADGROUP, vexaRCElevator) And Not checkValue(CROSSADMINBORDER, eNull) ";
        }
    }
    EXPECT_TRUE(trailing_blank);
}

TEST(Builtin_styles, selection_compares_exactly)
{
    // Each id is a near miss: an extra blank or newline, other case, a doubled blank, nothing, or
    // the folder name. All must fail with type 0 and problem kind 25.
    for (const char* id : { "NA Plenar ", "na plenar", "NA  Plenar", "", "NA Campus\n", "plenar" })
        EXPECT_EQ(selection_failure(id), std::make_pair(0, 25)) << '"' << id << '"';
    // The counterpart: a valid id must not fail, which shows the helper can tell the two results
    // apart.
    EXPECT_EQ(selection_failure("NA Navigation"), std::make_pair(-1, -1));
}

} // namespace builtin_styles_test
