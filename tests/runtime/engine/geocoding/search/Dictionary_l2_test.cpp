/*
 * Writes level-two dictionary parts into container files, loads them back and checks tuple lookups
 * and row collection against the trie they were built from. build_sparse_trie supplies both the
 * cells to write and the value_of map of expected positions. The first test must get the same
 * answers in both memory modes; the second damages the column count and expects the load to fail.
 */
#include "geocoding/search/Dictionary_l2_impl.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/Compound_file_storage.h"
#include "support/Locator_data_writer.h"
#include "support/dictionary_part_writer.h"
#include "support/sparse_trie_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Dictionary_l2_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

// The static counter gives each call its own file name within the run. The container is local, yet
// the returned stream must stay readable after it goes out of scope.
std::shared_ptr<Geocoding::Bit_stream> part_stream(const std::string& part)
{
    static int files = 0;
    Locator_data_writer writer(512, 9);
    writer.add_stream(".L2D", part);
    auto container = Geocoding::Compound_file_storage::create();
    container->open(writer.write("level2_" + std::to_string(++files) + ".lox"));
    return std::make_shared<Geocoding::Bit_stream>(container->open_stream(".L2D"), part.size());
}

TEST(Dictionary_l2, forwards_to_its_sparse_array_and_names_its_columns)
{
    const std::vector<std::vector<std::uint32_t>> tuples = { { 0, 5 }, { 0, 9 }, { 2, 5 }, { 3, 1 } };
    const Sparse_trie trie = build_sparse_trie(tuples, 2, 4);
    const std::string part = write_level2_part(0xBEEF, { 11, 12 }, trie.cells);
    for (bool in_memory : { false, true }) {
        Geocoding::Dictionary_l2_impl level2;
        // The callback turns stored dictionary numbers into the reported ones: 11 becomes 1 and 12
        // becomes 2.
        level2.load(
            part_stream(part), [](std::uint32_t number) { return number - 10; }, in_memory);
        EXPECT_EQ(level2.header_value(), 0xBEEFu);
        ASSERT_EQ(level2.column_count(), 2u);
        EXPECT_EQ(level2.column_dictionary(0), 1u);
        EXPECT_EQ(level2.column_dictionary(1), 2u);
        EXPECT_THROW(level2.column_dictionary(2), std::out_of_range);
        EXPECT_EQ(level2.get_own_size(), 104u + 8);
        for (const auto& tuple : tuples) {
            std::uint32_t position = 0;
            ASSERT_TRUE(level2.find_tuple(tuple, position));
            EXPECT_EQ(position, trie.value_of.at(tuple));
        }
        std::uint32_t position = 0;
        EXPECT_FALSE(level2.find_tuple({ 2, 9 }, position));
        std::vector<std::uint32_t> rows;
        EXPECT_TRUE(level2.collect_rows({ 0, Geocoding::Dictionary_l2::all }, rows));
        EXPECT_EQ(rows, (std::vector<std::uint32_t> { trie.value_of.at({ 0, 5 }), trie.value_of.at({ 0, 9 }) }));
        rows.clear();
        // A wildcard in the first column matches { 0, 5 } and { 2, 5 }, hence two rows.
        EXPECT_TRUE(level2.collect_rows({ Geocoding::Dictionary_l2::all, 5 }, rows));
        EXPECT_EQ(rows.size(), 2u);
        rows.clear();
        // 1 lies between stored first values, yet no tuple starts with it.
        EXPECT_FALSE(level2.collect_rows({ 1, Geocoding::Dictionary_l2::all }, rows));
    }
}

TEST(Dictionary_l2, a_column_count_beyond_the_part_is_refused)
{
    const Sparse_trie trie = build_sparse_trie({ { 0, 1 }, { 1, 1 } }, 2, 2);
    std::string part = write_level2_part(1, { 1, 2 }, trie.cells);
    // Bytes 8 and 11 are the two ends of the count, so in either byte order it becomes far larger
    // than the two columns written.
    part[8] = '\xFF'; // the column count
    part[11] = '\x7F';
    Geocoding::Dictionary_l2_impl level2;
    EXPECT_THROW(level2.load(
                     part_stream(part), [](std::uint32_t n) { return n; }, true),
        Geocoding::Unsupported_file_format_exception);
    EXPECT_EQ(level2.column_count(), 0u);
}

} // namespace Dictionary_l2_test
