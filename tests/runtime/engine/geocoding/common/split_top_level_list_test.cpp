/*
 * Runs the list splitter over a table of texts and compares both its verdict on the parentheses
 * and the pieces it produced. Pieces are expected trimmed of white space, with blank ones dropped,
 * and those found before an error stay in the result.
 */
#include "geocoding/common/split_top_level_list.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace split_top_level_list_test {

struct Split_case
{
    const char* text;
    bool balanced;
    std::vector<std::string> pieces;
};

TEST(split_top_level_list, splits_at_semicolons_outside_parentheses_and_keeps_what_it_found)
{
    for (const Split_case& c : std::vector<Split_case> {
             { "", true, {} },
             { " a ; b;c ", true, { "a", "b", "c" } },
             { "a;;  ; b;", true, { "a", "b" } },
             { "wks=(path=x;y); z", true, { "wks=(path=x;y)", "z" } },
             { "a(b(c;d);e);f", true, { "a(b(c;d);e)", "f" } },
             { "\ta\r\n;\vb\f", true, { "a", "b" } },
             // An unclosed parenthesis keeps its text as the last piece.
             { "a;(b;c", false, { "a", "(b;c" } },
             // A ")" that closes nothing ends the split at once.
             { "a; b) ; c", false, { "a" } },
             { ")a;b", false, {} },
         }) {
        // An entry is already there before the call, which shows that the function appends to the
        // vector and does not clear it.
        std::vector<std::string> pieces { "kept" };
        EXPECT_EQ(split_top_level_list(c.text, pieces), c.balanced) << c.text;
        std::vector<std::string> expected { "kept" };
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, expected) << c.text;
    }
}

} // namespace split_top_level_list_test
} // namespace Vexa_runtimecore::Geocoding::Testing
