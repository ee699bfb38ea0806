// Quoting, unquoting and normalising names before they reach SQL.

#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace identifiers_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// Input and expected output, shared by the quoting tests below.
struct Case
{
    std::string in;
    std::string out;
};

TEST(Identifiers, quote_identifier_quotes_every_name_that_is_not_already_well_quoted)
{
    // "*" passes through bare so that it still means all columns. In the last case the second
    // inner quote is the closing one, which leaves the first unpaired; the whole text is therefore
    // quoted again, and its three quotes become six inside a new pair.
    const Case cases[] = {
        { "Parcels", "\"Parcels\"" },
        { "a\"b", "\"a\"\"b\"" },
        { "", "\"\"" },
        { "*", "*" },
        { "\"Parcels\"", "\"Parcels\"" },
        { "'Parcels'", "'Parcels'" },
        { "\"a\"\"b\"", "\"a\"\"b\"" },
        { "'it''s'", "'it''s'" },
        { "\"it's\"", "\"it's\"" },
        // Starting and ending with a quote is not enough: an inner quote that
        // is not doubled would close the name and let the rest run as SQL.
        { "\"a\"; drop table keep; --\"", "\"\"\"a\"\"; drop table keep; --\"\"\"" },
        { "'a'; drop table keep; --'", "\"'a'; drop table keep; --'\"" },
        { "\"", "\"\"\"\"" },
        { "\"ab\"\"\"", "\"ab\"\"\"" },
        { "\"ab\"\"", "\"\"\"ab\"\"\"\"\"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gdb::quote_identifier(c.in), c.out) << c.in;
}

TEST(Identifiers, unquote_and_normalize_follow_the_quote_kind)
{
    // Only doubles of the enclosing kind collapse: 'a""b' keeps both double quotes. A lone quote
    // gives an empty name.
    const Case unquoted[] = {
        { "\"a\"\"b\"", "a\"b" }, { "'it''s'", "it's" }, { "'a\"\"b'", "a\"\"b" },
        { "Parcels", "Parcels" }, { "\"\"", "" },        { "\"", "" },
    };
    for (const Case& c : unquoted)
        EXPECT_EQ(Gdb::unquote_identifier(c.in), c.out) << c.in;

    // Double quotes are dropped where the name can do without them and added where a blank, dot or
    // quote needs them. A single-quoted name stays as it is.
    const Case normalized[] = {
        { "Parcels", "Parcels" },
        { "Land Parcels", "\"Land Parcels\"" },
        { "main.Parcels", "\"main.Parcels\"" },
        { "it's", "\"it's\"" },
        { "\"Parcels\"", "Parcels" },
        { "\"Land Parcels\"", "\"Land Parcels\"" },
        { "'Parcels'", "'Parcels'" },
    };
    for (const Case& c : normalized)
        EXPECT_EQ(Gdb::normalize_identifier(c.in), c.out) << c.in;
}

TEST(Identifiers, dotted_qualified_and_packed_names)
{
    // The last part is returned without its quotes. A dot inside quotes does not split, and an
    // empty part between two dots does no harm.
    EXPECT_EQ(Gdb::parse_identifier_list("main.Parcels"), "Parcels");
    EXPECT_EQ(Gdb::parse_identifier_list("main.\"Parcels.old\""), "Parcels.old");
    EXPECT_EQ(Gdb::parse_identifier_list("a..b"), "b");
    EXPECT_EQ(Gdb::qualified_name("main", "Parcels"), "\"main\".\"Parcels\"");
    EXPECT_EQ(Gdb::composite_alias("Parcels", "\"NAME\""), "\"_____Parcels_____NAME\"");
    // Splitting at five underscores is unambiguous because is_valid_name refuses names that
    // contain them.
    EXPECT_EQ(Gdb::composite_alias_to_qualified("_____Parcels_____NAME"), "Parcels.NAME");
    // Each part is normalised separately, so the quotes go only round the part with the blank.
    EXPECT_EQ(Gdb::composite_alias_to_qualified("_____Land Parcels_____NAME"), "\"Land Parcels\".NAME");
}

TEST(Identifiers, names_order_without_letter_case_or_enclosing_quotes)
{
    std::map<std::string, int, Gdb::Identifier_less> fields;
    fields["ObjectID"] = 1;
    // The map treats two names as one key when neither sorts before the other, so the comparator
    // alone decides that these spellings meet.
    EXPECT_EQ(fields.count("OBJECTID"), 1u);
    EXPECT_EQ(fields.count("\"objectid\""), 1u);
    EXPECT_EQ(fields.count("objectid_1"), 0u);
    EXPECT_LT(Gdb::compare_text_nocase("abc", "ABD"), 0);
    // When one text is the start of the other, the shorter sorts first.
    EXPECT_LT(Gdb::compare_text_nocase("ab", "ABC"), 0);
    EXPECT_EQ(Gdb::compare_text_nocase("\xC3\xA4", "\xC3\xA4"), 0);
    // Bytes above ASCII are not folded, whatever the locale.
    EXPECT_NE(Gdb::compare_text_nocase("\xC3\xA4", "\xC3\x84"), 0);
}

} // namespace identifiers_test
