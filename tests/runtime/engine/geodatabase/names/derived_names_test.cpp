// Name validity and the names derived from a table's.

#include "geodatabase/names/derived_names.h"

#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace derived_names_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

TEST(Derived_names, valid_names_count_bytes_then_utf8_characters)
{
    EXPECT_TRUE(Gdb::is_valid_name(std::string(128, 'a')));
    EXPECT_FALSE(Gdb::is_valid_name(std::string(129, 'a')));
    std::string two_byte;
    for (int i = 0; i < 64; ++i)
        two_byte += "\xC3\xA4";
    // Over 128 bytes the characters decide, so 129 bytes holding 65 characters pass. The 129
    // two-byte characters below fail by either count.
    EXPECT_TRUE(Gdb::is_valid_name(two_byte + "a")); // 129 bytes, 65 characters
    std::string many;
    for (int i = 0; i < 129; ++i)
        many += "\xC3\xA4";
    EXPECT_FALSE(Gdb::is_valid_name(many));
    // Five underscores in a row are refused and four are allowed, since composite_alias uses five
    // as its separator.
    EXPECT_FALSE(Gdb::is_valid_name("_____"));
    EXPECT_FALSE(Gdb::is_valid_name("a_____b"));
    EXPECT_TRUE(Gdb::is_valid_name("a____b"));
}

TEST(Derived_names, editable_view_names_are_cut_to_fit)
{
    EXPECT_EQ(Gdb::editable_view_name("\"Parcels\""), "Parcels_evw");
    const std::string long_name(200, 'x');
    // The base is cut to 124 bytes so that the four of "_evw" still fit into 128.
    EXPECT_EQ(Gdb::editable_view_name(long_name), std::string(124, 'x') + "_evw");
    try {
        // Cutting cannot cure the five underscores, so an 11-character view name raises the length
        // exception too, with the derived name as its message.
        Gdb::editable_view_name("a_____b");
        ADD_FAILURE();
    } catch (const Gdb::Name_longer_than_128_characters_exception& caught) {
        EXPECT_EQ(caught.code(), 3006);
        EXPECT_EQ(caught.message(), "a_____b_evw");
    }
}

TEST(Derived_names, shorten_name_drops_vowels_as_published)
{
    struct Case
    {
        std::string in;
        std::size_t max;
        std::string out;
    };
    // Lower-case vowels go, even at the start of "eagle", while a capital A and the e after an
    // underscore stay. The limit applies after the dropping: "Parcels" becomes "Prcls", then
    // "Prcl" at 4. The last e of "eagle" stays only when no quote follows it.
    const Case cases[] = {
        { "Parcels", 122, "Prcls" }, { "Area_east", 122, "Ar_est" }, { "eagle", 122, "gle" },
        { "Aardvark", 122, "Ardvrk" }, { "\"eagle\"", 122, "gl" }, { "Rhythm", 3, "Rhy" },
        { "Parcels", 4, "Prcl" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gdb::shorten_name(c.in, c.max), c.out) << c.in;
}

TEST(Derived_names, spatial_index_tables_by_kind)
{
    EXPECT_EQ(Gdb::spatial_index_table_name("Parcels", "SHAPE", 0), "\"VIRTUALXY\"");
    EXPECT_EQ(Gdb::spatial_index_table_name("Parcels", "SHAPE", 1), "\"st_spindex__Parcels_SHAPE\"");
    EXPECT_EQ(Gdb::spatial_index_table_name("\"Parcels\"", "SHAPE", 2), "\"rtree_Parcels_SHAPE\"");
    // An unknown kind gives a quoted empty name and does not throw.
    EXPECT_EQ(Gdb::spatial_index_table_name("Parcels", "SHAPE", 5), "\"\"");
}

} // namespace derived_names_test
