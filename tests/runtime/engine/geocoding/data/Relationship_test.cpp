/*
 * Checks both directions between keys and records. Forwards, a loaded part gives each key an
 * enumerator that decodes its coded list of ids; backwards, a loaded part gives the value of a row
 * in a column. Writers build the parts, which are loaded from streams along with a map from stored
 * field numbers to the caller's positions. The tests also fix how bad input is met: a spoilt part
 * or list raises an exception, while a key, row or column past the end gives an empty list or
 * false when values are read, and an exception when a field position is asked for.
 */
#include "geocoding/data/Comp_id_enum.h"
#include "geocoding/data/Relationship_impl.h"
#include "geocoding/data/Relationship_reverse_impl.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "part_stream.h"
#include "support/relationship_part_writer.h"
#include "support/storage_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace Relationship_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using geocoding_test::part_stream;

// Reads the browser to its end and keeps the ids in order, checking that each item is inexact with
// score 0.0, as plain id lists carry no match quality. An exception from a spoilt list passes
// through to the caller.
std::vector<std::uint32_t> drain(Geocoding::Search_browser& browser)
{
    std::vector<std::uint32_t> ids;
    Geocoding::Search_result_item item;
    while (browser.next(item)) {
        EXPECT_FALSE(item.exact);
        EXPECT_EQ(item.score, 0.0);
        ids.push_back(item.id);
    }
    return ids;
}

TEST(Comp_id_enum, decodes_single_ids_runs_and_pairs_and_counts_them_once_per_reset)
{
    // Five words code six ids. 7 stands for itself. 0xFFFFFFFF opens a run whose start and length
    // follow, so 10 and 3 give 10, 11 and 12. A word with the top bit set is a pair, so 0x80000014
    // gives 0x14 = 20 and then 21.
    Geocoding::Comp_id_enum ids({ 7, 0xFFFFFFFF, 10, 3, 0x80000014 });
    const std::vector<std::uint32_t> expected { 7, 10, 11, 12, 20, 21 };
    EXPECT_EQ(drain(ids), expected);
    ids.reset();
    EXPECT_EQ(ids.count_ids(), 6u);
    EXPECT_FALSE(ids.has_items()); // the counting cursor is at the end
    ids.reset();
    // Asking uses up the counting cursor, as count_ids does, so the second call answers false
    // although the list has ids. A caller that needs the answer again has to reset first.
    EXPECT_TRUE(ids.has_items());
    EXPECT_FALSE(ids.has_items());
    // Counting leaves the reading cursor alone, and a clone starts afresh.
    ids.reset();
    Geocoding::Search_result_item item;
    // Takes 7 from the source, so that the two can be told apart: the clone gives all six ids,
    // while the source goes on with the remaining five from 10.
    ASSERT_TRUE(ids.next(item));
    std::shared_ptr<Geocoding::Search_browser> copy;
    ids.clone(copy);
    EXPECT_EQ(drain(*copy), expected);
    EXPECT_EQ(drain(ids), std::vector<std::uint32_t>(expected.begin() + 1, expected.end()));

    Geocoding::Comp_id_enum empty({});
    EXPECT_FALSE(empty.next(item));
    EXPECT_FALSE(empty.has_items());
}

TEST(Comp_id_enum, a_list_ending_inside_a_run_is_refused_when_read_or_counted)
{
    // The first list ends right after the run marker, and the second has a start of 9 but no
    // length. The third run is complete, but 0xFFFFFFF0 + 0x20 = 0x100000010 does not fit in 32
    // bits. The constructor takes all three; the exception comes when they are decoded.
    const std::vector<std::vector<std::uint32_t>> malformed {
        { 5, 0xFFFFFFFF }, { 0xFFFFFFFF, 9 }, { 0xFFFFFFFF, 0xFFFFFFF0, 0x20 }, // passes the last 32-bit id
    };
    for (const auto& coded : malformed) {
        Geocoding::Comp_id_enum ids(coded);
        EXPECT_THROW(drain(ids), std::out_of_range);
        ids.reset();
        EXPECT_THROW(ids.count_ids(), std::out_of_range);
    }
}

TEST(Relationship_impl, lists_every_key_through_the_field_map_and_answers_empty_past_the_keys)
{
    std::mt19937 random(5);
    // Forty keys with 0 to 29 ids each, so a key without records can occur and has to come back as
    // an empty list.
    std::vector<std::vector<std::uint32_t>> lists(40);
    std::vector<std::vector<std::uint32_t>> coded;
    for (auto& list : lists) {
        // Gaps of 1 and 2 make runs, pairs and single ids.
        const std::size_t length = random() % 30;
        // The step groups as 1 + ((random() % 3) / 2), where the division gives 0, 0 or 1, so 1
        // comes about twice as often as 2. The ids rise strictly, as in 12, 13, 15, and none
        // repeats within a list.
        for (std::uint32_t id = random() % 50; list.size() < length; id += 1 + random() % 3 / 2)
            list.push_back(id);
        coded.push_back(code_id_list(list));
    }
    Geocoding::Relationship_impl relationship;
    relationship.load(part_stream(".REL", write_relationship_part({ 2, 0 }, coded, 8)), { 30, 31, 32 });
    ASSERT_EQ(relationship.key_count(), lists.size());
    for (std::uint32_t k = 0; k < lists.size(); ++k)
        EXPECT_EQ(drain(*relationship.ids(k)), lists[k]) << k;
    // Keys run from 0 to 39, so 40 is the first past the end. The result is still an enumerator,
    // one without items, which can be used without a null check.
    EXPECT_FALSE(relationship.ids(40)->has_items());
    EXPECT_FALSE(relationship.ids(0xFFFFFFFF)->has_items());
    ASSERT_EQ(relationship.field_count(), 2u);
    // The part stores field number 2 in first place, and entry 2 of the map { 30, 31, 32 } is 32.
    // The second place stores 0, which gives 30.
    EXPECT_EQ(relationship.field_position(0), 32u);
    EXPECT_EQ(relationship.field_position(1), 30u);
    try {
        relationship.field_position(2);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Field position is out of range");
    }
    EXPECT_EQ(relationship.get_own_size(), 152u + 8);
    EXPECT_GT(relationship.get_fixed_size(), relationship.get_own_size());
}

TEST(Relationship_impl, parts_that_disagree_with_themselves_are_unsupported)
{
    // A stored field number past the field map.
    Geocoding::Relationship_impl relationship;
    EXPECT_THROW(relationship.load(part_stream(".REL", write_relationship_part({ 3 }, { { 1 } })), { 0, 1, 2 }),
        Geocoding::Unsupported_file_format_exception);
    // A refused load leaves the object without keys.
    EXPECT_EQ(relationship.key_count(), 0u);
    // A key count beyond the storage, a list position past it, a length past it.
    const std::vector<std::vector<std::uint32_t>> storages {
        { 9, 2, 3, 1, 7 },
        { 1, 40 },
        { 1, 2, 5, 7 },
    };
    // Nine keys cannot fit in the five words of the first storage. { 1, 40 } puts its one list at
    // position 40 of two words. { 1, 2, 5, 7 } puts it at position 2, where a length of 5 is
    // followed by a single id.
    for (const auto& values : storages) {
        std::string part = write_relationship_part({ 0 }, {});
        // Keeps the first 12 bytes of a well-formed part and puts the spoilt storage in place of
        // the rest. The fault may then come out in load or in the first call of ids, and the test
        // accepts either.
        part.resize(12);
        part += write_compressed_storage_uint32(values, 4);
        Geocoding::Relationship_impl spoilt;
        try {
            spoilt.load(part_stream(".REL", part), { 0 });
        } catch (const Geocoding::Unsupported_file_format_exception&) {
            continue; // refused at load
        }
        EXPECT_THROW(spoilt.ids(0), Geocoding::Unsupported_file_format_exception);
    }
}

// One column for each value type. The field numbers 1, 0, 2 differ from the column places, so
// mixing the two up shows. The largest 32-bit and 64-bit numbers and an empty text are among the
// values.
std::vector<Reverse_column> three_columns()
{
    return {
        { 1, std::vector<std::uint32_t> { 4294967295u, 0, 17 } },
        { 0, std::vector<std::uint64_t> { 1, 18446744073709551615ull, 40 } },
        { 2, std::vector<std::u16string> { u"Straße", u"", u"улица Ленина" } },
    };
}

TEST(Relationship_reverse_impl, reads_each_column_by_its_type_and_refuses_rows_and_columns_out_of_range)
{
    Geocoding::Relationship_reverse_impl reverse;
    reverse.load(part_stream(".REV", write_reverse_relationship_part(3, three_columns(), 2)), { 10, 11, 12 });
    ASSERT_EQ(reverse.column_count(), 3u);
    EXPECT_EQ(reverse.row_count(), 3u);
    EXPECT_EQ(reverse.field_position(0), 11u);
    EXPECT_EQ(reverse.field_position(2), 12u);
    try {
        reverse.field_position(3);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "field index is out of range");
    }

    std::u16string text;
    ASSERT_TRUE(reverse.get_text(0, 0, text));
    EXPECT_EQ(text, u"4294967295");
    ASSERT_TRUE(reverse.get_text(1, 1, text));
    EXPECT_EQ(text, u"18446744073709551615");
    ASSERT_TRUE(reverse.get_text(2, 2, text));
    EXPECT_EQ(text, u"улица Ленина");
    // True with an empty text says that the row holds an empty value, which is different from
    // false for a place that does not exist.
    ASSERT_TRUE(reverse.get_text(1, 2, text));
    EXPECT_EQ(text, u"");

    std::uint64_t wide = 99;
    std::uint32_t narrow = 99;
    // A numeric getter answers only for a column of its own width: even the 64-bit one refuses the
    // 32-bit column. A refused read leaves the caller's variable at 99.
    EXPECT_FALSE(reverse.get_uint64(0, 0, wide));
    EXPECT_FALSE(reverse.get_uint32(0, 1, narrow));
    EXPECT_FALSE(reverse.get_uint32(0, 2, narrow));
    EXPECT_EQ(wide, 99u);
    EXPECT_EQ(narrow, 99u);
    ASSERT_TRUE(reverse.get_uint32(2, 0, narrow));
    EXPECT_EQ(narrow, 17u);
    ASSERT_TRUE(reverse.get_uint64(2, 1, wide));
    EXPECT_EQ(wide, 40u);

    // Out of range: rows, columns.
    text = u"kept";
    EXPECT_FALSE(reverse.get_text(3, 0, text));
    EXPECT_FALSE(reverse.get_text(0, 3, text));
    EXPECT_FALSE(reverse.get_uint32(3, 0, narrow));
    EXPECT_FALSE(reverse.get_uint64(0xFFFFFFFF, 1, wide));
    EXPECT_EQ(text, u"kept");
}

TEST(Relationship_reverse_impl, shares_a_cache_size_equally_among_its_columns)
{
    Geocoding::Relationship_reverse_impl reverse;
    // Before loading there are no columns to share the size among, and the answer is 0.
    EXPECT_EQ(reverse.set_cache_size(1000), 0u);
    reverse.load(part_stream(".REV", write_reverse_relationship_part(3, three_columns())), { 10, 11, 12 });
    // 1000 / 3 gives each column 333, and 3 * 333 = 999 is reported; the remainder of 1 is
    // dropped.
    EXPECT_EQ(reverse.set_cache_size(1000), 999u);
    EXPECT_EQ(reverse.get_cache_size(), 999u);
    EXPECT_GT(reverse.get_fixed_size(), 0u);
}

TEST(Relationship_reverse_impl, refuses_spoilt_headers_before_loading_columns)
{
    struct Case
    {
        std::string part;
        const char* runtime_text; // null: Unsupported_file_format_exception
    };
    // Leaves two values in the first column where the part announces three rows.
    auto short_column = three_columns();
    std::get<0>(short_column[0].values).pop_back();
    // The fourth case announces four rows for columns of three, and the last names field 7 where
    // the map has entries 0 to 2.
    const std::vector<Case> cases {
        { write_reverse_relationship_part(3, three_columns(), 16, 2), "Invalid file" },
        { write_reverse_relationship_part(3, three_columns(), 16, -1, 3), "Invalid file format" },
        { write_reverse_relationship_part(3, short_column), nullptr }, // rows past a column
        { write_reverse_relationship_part(4, three_columns()), nullptr },
        { write_reverse_relationship_part(3, { { 7, std::vector<std::uint32_t> { 1, 2, 3 } } }), nullptr },
    };
    for (const Case& c : cases) {
        Geocoding::Relationship_reverse_impl reverse;
        try {
            reverse.load(part_stream(".REV", c.part), { 10, 11, 12 });
            // Does not leave the test, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const Geocoding::Unsupported_file_format_exception&) {
            EXPECT_EQ(c.runtime_text, nullptr);
        } catch (const std::runtime_error& error) {
            ASSERT_NE(c.runtime_text, nullptr) << error.what();
            EXPECT_STREQ(error.what(), c.runtime_text);
        }
        EXPECT_EQ(reverse.column_count(), 0u);
        EXPECT_EQ(reverse.row_count(), 0u);
    }
    // A huge column count is refused before anything is allocated.
    std::string part = write_reverse_relationship_part(3, three_columns());
    // Overwrites the column count at offset 4 with 0x7FFFFFFF in little-endian order, the largest
    // signed 32-bit value. The part keeps its length.
    part.replace(4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    Geocoding::Relationship_reverse_impl reverse;
    EXPECT_THROW(reverse.load(part_stream(".REV", part), { 10, 11, 12 }), Geocoding::Unsupported_file_format_exception);
}

} // namespace Relationship_test
