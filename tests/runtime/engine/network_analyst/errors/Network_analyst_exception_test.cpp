// The route solvers' exception: codes and texts of every type and problem
// kind, the first problem deciding, the thrower's own text, the facility.

#include "network_analyst/errors/Network_analyst_exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Network_analyst_exception_test {

namespace Common = Vexa_runtimecore::Common;
using Vexa_runtimecore::Network_analyst::Network_analyst_exception;
using Problem = Network_analyst_exception::Problem;

// Checks how code(), what() and the stored fields of the exception follow from its type, its
// problem list and the thrower's text. Two tables of rows drive the loop tests: type_rows builds
// exceptions from a type alone, while kind_rows puts each kind into a single problem. The
// remaining tests build exceptions by hand for several problems, own texts, the bare code lookup
// and a copy that travels through a throw.
struct Row
{
    // A failure type in type_rows, a problem kind in kind_rows.
    std::int32_t value;
    int code;
    std::string text;
};

// Types 0 to 4 map to 5001 plus the type. The rows for 5, 7 and -1 expect the code and text of
// type 1, so an unknown type still gives a usable failure.
const std::vector<Row> type_rows = {
    { 0, 5001, "Invalid route settings." },
    { 1, 5002, "No solution." },
    { 2, 5003, "Task canceled." },
    { 3, 5004, "Invalid network." },
    { 4, 5005, "Directions error." },
    { 5, 5002, "No solution." },
    { 7, 5002, "No solution." },
    { -1, 5002, "No solution." },
};

// Codes rise by one per kind from 5006, but kinds 3, 4, 7, 9, 19 and 20 take none and fall back to
// 5002. The code is therefore not 5006 plus the kind: kind 21 has six such kinds below it and
// gives 5006 + 21 - 6 = 5021. Kinds 34 and -1 lie past both ends.
const std::vector<Row> kind_rows = {
    { 0, 5006, "Insufficient number of stops." },
    { 1, 5007, "Stop unlocated." },
    { 2, 5008, "Stop located on non-traversable element." },
    { 3, 5002, "No solution." },
    { 4, 5002, "No solution." },
    { 5, 5009, "Point barrier with invalid added cost attribute name." },
    { 6, 5010, "Line barrier with invalid scaled cost attribute name." },
    { 7, 5002, "No solution." },
    { 8, 5011, "Polygon barrier with invalid scaled cost attribute name." },
    { 9, 5002, "No solution." },
    { 10, 5012, "Invalid impedance attribute." },
    { 11, 5013, "Invalid restriction attribute." },
    { 12, 5014, "Invalid accumulate attribute." },
    { 13, 5015, "Invalid directions time attribute." },
    { 14, 5016, "Invalid directions distance attribute." },
    { 15, 5017, "Invalid attribute parameter attribute name." },
    { 16, 5018, "Invalid attribute parameter parameter name." },
    { 17, 5019, "Invalid attribute parameter parameter value type." },
    { 18, 5020, "Invalid attribute parameter restriction usage value." },
    { 19, 5002, "No solution." },
    { 20, 5002, "No solution." },
    { 21, 5021, "Network has no hierarchy attribute." },
    { 22, 5022, "No path found between stops." },
    { 23, 5023, "Undefined input spatial reference." },
    { 24, 5024, "Undefined output spatial reference." },
    { 25, 5025, "Invalid directions style." },
    { 26, 5026, "Invalid directions language." },
    { 27, 5027, "Directions time and impedance attribute mismatch." },
    { 28, 5028, "Invalid directions road class attribute." },
    { 29, 5029, "Route local start time before 1970-01-01T00:00:00Z." },
    { 30, 5030, "Route UTC start time at stop before 1970-01-01T00:00:00Z." },
    { 31, 5031, "Stop local time window before 1970-01-01T00:00:00Z." },
    { 32, 5032, "Stop UTC time window before 1970-01-01T00:00:00Z." },
    { 33, 5033, "Stop time window inverted." },
    { 34, 5002, "No solution." },
    { -1, 5002, "No solution." },
};

// message() stays empty even when the thrower gave a text; that text shows up in what() and
// analyst_message() instead.
void expect_fields_of_an_analyst_failure(const Network_analyst_exception& caught)
{
    EXPECT_EQ(caught.facility(), 12);
    EXPECT_EQ(caught.message(), "");
}

TEST(Network_analyst_exception, every_type_without_problems_gives_its_code_and_text)
{
    for (const Row& row : type_rows) {
        const Network_analyst_exception error(row.value);
        // The streamed value names the failing row, since EXPECT lets the loop run on.
        EXPECT_EQ(error.code(), row.code) << row.value;
        EXPECT_EQ(std::string(error.what()), row.text) << row.value;
        EXPECT_EQ(error.type(), row.value);
        EXPECT_TRUE(error.problems().empty());
        EXPECT_EQ(error.analyst_message(), "");
        expect_fields_of_an_analyst_failure(error);
    }
}

TEST(Network_analyst_exception, every_kind_as_first_problem_gives_its_code_and_text_whatever_the_type)
{
    // The 28 distinct problem texts and the kinds that fall back to "no solution".
    for (const Row& row : kind_rows) {
        // These types alone would give 5001, 5002 and 5004, so a type that leaked through would
        // show. Kind 0 must give 5006 under all three.
        for (std::int32_t type : { 0, 1, 3 }) {
            const Network_analyst_exception error(type, { Problem { row.value, { 2, 0 } } });
            EXPECT_EQ(error.code(), row.code) << row.value;
            EXPECT_EQ(std::string(error.what()), row.text) << row.value;
            expect_fields_of_an_analyst_failure(error);
        }
    }
}

TEST(Network_analyst_exception, the_first_problem_decides)
{
    // The higher kind stands first, so picking the lowest kind would give 5007 instead of 5013.
    const Network_analyst_exception error(0, { Problem { 11, { 1 } }, Problem { 1, { 0, 3 } } });
    EXPECT_EQ(error.code(), 5013);
    EXPECT_STREQ(error.what(), "Invalid restriction attribute.");
    // ASSERT ends the test here on a wrong size, before problems()[1] is indexed.
    ASSERT_EQ(error.problems().size(), 2u);
    EXPECT_EQ(error.problems()[1].kind, 1);
    EXPECT_EQ(error.problems()[1].indices, (std::vector<std::int32_t> { 0, 3 }));

    // A first problem without a code of its own still decides: the result is 5002, neither 5006
    // from the second problem nor 5001 from type 0.
    const Network_analyst_exception soft(0, { Problem { 3, {} }, Problem { 0, {} } });
    EXPECT_EQ(soft.code(), 5002);
    EXPECT_STREQ(soft.what(), "No solution.");
}

TEST(Network_analyst_exception, the_throwers_text_wins_over_the_code_text)
{
    // The text replaces only what what() returns; the code still comes from kind 26.
    const Network_analyst_exception language(0, "JSON-content is empty.", { Problem { 26, {} } });
    EXPECT_EQ(language.code(), 5026);
    EXPECT_STREQ(language.what(), "JSON-content is empty.");
    EXPECT_EQ(language.analyst_message(), "JSON-content is empty.");
    expect_fields_of_an_analyst_failure(language);

    const Network_analyst_exception directions(4, std::string("bad stream"));
    EXPECT_EQ(directions.code(), 5005);
    EXPECT_STREQ(directions.what(), "bad stream");

    // An empty text counts as none, so what() falls back to the text of type 2.
    const Network_analyst_exception empty_text(2, std::string());
    EXPECT_STREQ(empty_text.what(), "Task canceled.");
}

TEST(Network_analyst_exception, codes_outside_the_table_have_no_text)
{
    // 5000 and 5034 sit just outside the range 5001 to 5033. The result must be an empty string
    // and not null, which EXPECT_STREQ tells apart.
    EXPECT_STREQ(Network_analyst_exception::text_of_code(5000), "");
    EXPECT_STREQ(Network_analyst_exception::text_of_code(5034), "");
    EXPECT_STREQ(Network_analyst_exception::text_of_code(0), "");
}

TEST(Network_analyst_exception, a_copy_thrown_and_caught_as_an_engine_failure_keeps_everything)
{
    try {
        // Type 1 alone would give 5002, so the 5022 expected below shows that the problem survived
        // the copy as well.
        const Network_analyst_exception original(1, "legs", { Problem { 22, { 0, 1 } } });
        throw Network_analyst_exception(original);
    } catch (const Common::Exception& caught) {
        EXPECT_EQ(caught.code(), 5022);
        EXPECT_STREQ(caught.what(), "legs");
        EXPECT_EQ(caught.facility(), 12);
        // Catching by reference keeps the dynamic type. Had the throw lost it, this cast would
        // raise std::bad_cast and fail the test.
        const auto& analyst = dynamic_cast<const Network_analyst_exception&>(caught);
        EXPECT_EQ(analyst.type(), 1);
        ASSERT_EQ(analyst.problems().size(), 1u);
        EXPECT_EQ(analyst.problems()[0].indices, (std::vector<std::int32_t> { 0, 1 }));
    }
}

} // namespace Network_analyst_exception_test
