/*
 * Exercises block-compressed arrays of 32-bit, 64-bit and text values: reads by index, memory
 * accounting, eviction and rejection of damaged input. A test builds the bytes with a writer or by
 * hand, load_storage puts them in a stream at a chosen base, and value_at reads single values back
 * through get. The memory checks depend on call order, because a read can leave its block cached
 * and so change what the next read costs and what the manager is told.
 */
#include "geocoding/storage/Compressed_storage_string.h"
#include "geocoding/storage/Compressed_storage_uint32.h"
#include "geocoding/storage/Compressed_storage_uint64.h"

#include "bit_stream_fixture.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "support/coded_array_writer.h"
#include "support/storage_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace Compressed_storage_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

// Records what a storage reports.
struct Recording_manager : Geocoding::Memory_manager
{
    std::vector<bool> accesses;
    void record_access(std::uint32_t index, bool hit) override
    {
        // The one test that uses this recorder attaches its storage under index 3, so a report has
        // to carry that same index back.
        EXPECT_EQ(index, 3u);
        accesses.push_back(hit);
    }
    // The recorder is handed straight to attach, so registration, limits and statistics can stay
    // empty here.
    void add_consumer(std::string, std::shared_ptr<Geocoding::Memory_consumer>) override { }
    void remove_consumer(const std::shared_ptr<Geocoding::Memory_consumer>&) override { }
    void set_limit(std::uint64_t) override { }
    void get_statistics(std::uint64_t&, std::uint64_t&, std::uint64_t&, std::uint64_t&) override { }
};

template <typename Storage>
std::shared_ptr<Storage> load_storage(const std::string& bytes, std::uint64_t base = 0, std::uint32_t max_cached = 1000)
{
    auto storage = std::make_shared<Storage>();
    // The 0x55 bytes in front and "tail" behind show that offsets count from base, not from the
    // start of the stream, and that the storage need not end where the stream ends.
    storage->load(bit_stream_over(std::string(base, '\x55') + bytes + "tail"), base, max_cached);
    return storage;
}

std::vector<std::uint32_t> iota_values(std::uint32_t count)
{
    std::vector<std::uint32_t> values(count);
    // Each value differs from its index, so a mix-up of the two shows: index 5 gives 1000 + 35 =
    // 1035.
    for (std::uint32_t i = 0; i < count; ++i)
        values[i] = 1000 + i * 7;
    return values;
}

template <typename T, typename Storage>
T value_at(Storage& storage, std::uint32_t index)
{
    T value {};
    storage.get(index, value);
    return value;
}

// The first header form written by hand: table offset, count, block size;
// N = 10, S = 4 gives blocks of 4, 4 and 2 values.
TEST(Compressed_storage, ten_values_in_blocks_of_four)
{
    std::string blocks;
    std::vector<std::uint32_t> offsets;
    for (std::uint32_t first : { 0u, 4u, 8u }) {
        // Offsets count from the start of the storage, so the 12 header bytes come first: the
        // first block is at 12, the next at 12 plus the size of the first.
        offsets.push_back(static_cast<std::uint32_t>(12 + blocks.size()));
        Bit_writer block;
        std::vector<std::uint32_t> values;
        // The bound stops the last block at 10, so it holds only values 8 and 9.
        for (std::uint32_t i = first; i < std::min(first + 4, 10u); ++i)
            values.push_back(i * 11);
        write_coded_uint32_array(block, values);
        blocks += block.words();
    }
    std::string bytes;
    // The table follows the blocks, so its offset is known only once all blocks are written.
    append_le(bytes, 12 + blocks.size(), 4);
    append_le(bytes, 10, 4);
    append_le(bytes, 4, 4);
    Bit_writer table;
    write_coded_uint32_array(table, offsets);
    bytes += blocks + table.words();
    auto storage = load_storage<Geocoding::Compressed_storage_uint32>(bytes, 3);
    EXPECT_EQ(storage->size(), 10u);
    // 112 bytes plus one 4-byte offset for each of the three blocks.
    const std::uint64_t fixed = 112 + 4 * 3;
    EXPECT_EQ(storage->get_fixed_size(), fixed);
    // The estimate charges every block as full, 32 + 4 * 4 = 48 bytes, although the last one holds
    // two values; the actual use checked below is smaller.
    EXPECT_EQ(storage->get_max_cache_size(), 3 * (32 + 16u));
    // load_storage's default of 1000 cached blocks exceeds the three that exist, so the limit
    // after loading covers all three.
    EXPECT_EQ(storage->get_cache_size(), fixed + 3 * (32 + 16u));
    EXPECT_EQ(storage->used_memory(), fixed);
    EXPECT_EQ(value_at<std::uint32_t>(*storage, 9), 99u);
    EXPECT_EQ(storage->used_memory(), fixed + 32 + 2 * 4); // the third block holds two values
    EXPECT_EQ(value_at<std::uint32_t>(*storage, 4), 44u);
    // Caught by hand instead of with EXPECT_THROW because the message is checked too. Index 10 is
    // the first one past the end.
    try {
        value_at<std::uint32_t>(*storage, 10);
        FAIL() << "read past the end";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Index is out of range");
    }
}

// The least recently used block goes. At a limit of the fixed memory,
// alternating blocks miss every time; one block more keeps both.
TEST(Compressed_storage, the_cache_keeps_what_the_limit_allows)
{
    const std::string bytes = write_compressed_storage_uint32(iota_values(10), 4);
    auto storage = load_storage<Geocoding::Compressed_storage_uint32>(bytes);
    Recording_manager manager;
    storage->attach(3, &manager);
    const std::uint64_t fixed = storage->get_fixed_size();
    // This limit leaves no room for blocks, yet the block read last stays cached, as the fixed +
    // 48 below shows. Indexes 0 and 5 lie in blocks 0 and 1, so each read pushes out the block the
    // other needs.
    EXPECT_EQ(storage->set_cache_size(fixed), fixed);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(value_at<std::uint32_t>(*storage, 0), 1000u);
        EXPECT_EQ(value_at<std::uint32_t>(*storage, 5), 1035u);
    }
    EXPECT_EQ(manager.accesses, std::vector<bool>(6, false));
    EXPECT_EQ(storage->used_memory(), fixed + 48);

    manager.accesses.clear();
    // Block 1 is still cached from the loop above. Index 1 therefore misses once, index 6 hits at
    // once, and both blocks then stay, with use at fixed + 96, one block over the limit.
    storage->set_cache_size(fixed + 48);
    for (int i = 0; i < 3; ++i) {
        value_at<std::uint32_t>(*storage, 1);
        value_at<std::uint32_t>(*storage, 6);
    }
    EXPECT_EQ(manager.accesses, (std::vector<bool> { false, true, true, true, true, true }));
    EXPECT_EQ(storage->used_memory(), fixed + 96);

    // A limit below the fixed memory is accepted as given; it drops every cached block, but use
    // cannot fall under the fixed part.
    EXPECT_EQ(storage->set_cache_size(10), 10u);
    EXPECT_EQ(storage->used_memory(), fixed);
    EXPECT_EQ(storage->get_cache_size(), 10u);
}

TEST(Compressed_storage, accesses_reach_the_attached_manager)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    auto storage
        = load_storage<Geocoding::Compressed_storage_uint32>(write_compressed_storage_uint32(iota_values(8), 4));
    manager->add_consumer("storage", storage);
    value_at<std::uint32_t>(*storage, 0);
    value_at<std::uint32_t>(*storage, 1);
    EXPECT_EQ(manager->access_count(), 2u);
    // Destroying the manager must detach the storage, which lives on through its own shared
    // pointer; otherwise the next read would report to a dead object.
    manager.reset();
    value_at<std::uint32_t>(*storage, 2); // detached: nothing to report to
}

// full_memory of a 64-bit storage with three blocks of S = 100.
TEST(Compressed_storage, the_sixty_four_bit_variant_counts_eight_bytes_a_value)
{
    std::vector<std::uint64_t> values(250);
    // From index 1 on, the values need more than 32 bits, so a truncated read would not compare
    // equal.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = (std::uint64_t(1) << 40) * i + i;
    Storage_writer_options wide;
    wide.wide_header = true;
    auto storage
        = load_storage<Geocoding::Compressed_storage_uint64>(write_compressed_storage_uint64(values, 100, wide));
    // Three blocks at 32 + 8 * 100 = 832 bytes each.
    EXPECT_EQ(storage->get_max_cache_size(), 2496u);
    EXPECT_EQ(storage->get_fixed_size(), 112u + 8 * 3);
    // 2000 blocks at most whatever the caller passes: all three here.
    EXPECT_EQ(storage->get_cache_size(), 112u + 8 * 3 + 2496);
    EXPECT_EQ(value_at<std::uint64_t>(*storage, 249), values[249]);
    // Index 249 is in the last block, which holds 50 values and is charged for those alone.
    EXPECT_EQ(storage->used_memory(), 112u + 8 * 3 + 32 + 8 * 50);
}

// Random values, block sizes, bases, header forms and limits for the three
// variants, read back in random order.
TEST(Compressed_storage, random_storages_round_trip)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937_64 random(20301);
    for (int round = 0; round < 60; ++round) {
        Storage_writer_options options;
        options.wide_header = random() % 2;
        options.coder.repeat = random() % 2;
        options.compressed_text = random() % 2;
        const auto count = static_cast<std::uint32_t>(random() % 400);
        const auto block_size = static_cast<std::uint32_t>(random() % 40 + 1);
        const std::uint64_t base = random() % 9;
        std::vector<std::uint32_t> numbers(count);
        std::vector<std::uint64_t> wide(count);
        std::vector<std::u16string> texts(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            // The random shift varies the magnitude, so small numbers turn up as well as large
            // ones.
            numbers[i] = static_cast<std::uint32_t>(random() >> (random() % 64));
            wide[i] = random() >> (random() % 64);
            // Units run from 0x20 to 0xD01F, which avoids zero and the surrogates; length 0 gives
            // empty texts.
            texts[i] = std::u16string(random() % 5, static_cast<char16_t>(0x20 + random() % 0xD000));
        }
        auto storage32 = load_storage<Geocoding::Compressed_storage_uint32>(
            write_compressed_storage_uint32(numbers, block_size, options), base, 1 + random() % 5);
        auto storage64 = load_storage<Geocoding::Compressed_storage_uint64>(
            write_compressed_storage_uint64(wide, block_size, options), base);
        auto storage_text = load_storage<Geocoding::Compressed_storage_string>(
            write_compressed_storage_string(texts, block_size, options), base);
        // Between 0 and 1999 bytes for blocks, so rounds range from almost no cache to a roomy
        // one.
        storage64->set_cache_size(storage64->get_fixed_size() + random() % 2000);
        ASSERT_EQ(storage32->size(), count);
        ASSERT_EQ(storage_text->size(), count);
        // Twice as many reads as values guarantees repeated indexes.
        for (std::uint32_t k = 0; count > 0 && k < 2 * count; ++k) {
            const auto i = static_cast<std::uint32_t>(random() % count);
            ASSERT_EQ(value_at<std::uint32_t>(*storage32, i), numbers[i]) << round;
            ASSERT_EQ(value_at<std::uint64_t>(*storage64, i), wide[i]) << round;
            ASSERT_EQ(value_at<std::u16string>(*storage_text, i), texts[i]) << round;
            // At most one block above the limit.
            ASSERT_LE(storage32->used_memory(), storage32->get_cache_size() + 32 + 4 * block_size);
        }
    }
}

// A text block costs its buffer: N offsets and the text units, separators
// included; the estimate is 24 bytes a value.
TEST(Compressed_storage, the_text_variant_counts_its_block_buffers)
{
    auto storage
        = load_storage<Geocoding::Compressed_storage_string>(write_compressed_storage_string({ u"ab", u"c", u"" }, 2));
    const std::uint64_t fixed = 112 + 4 * 2;
    // Two blocks at 32 + 24 * 2 = 80 bytes.
    EXPECT_EQ(storage->get_max_cache_size(), 2 * (32 + 24 * 2u));
    EXPECT_EQ(value_at<std::u16string>(*storage, 1), u"c");
    // Two offsets and five units, two bytes each, make 14 bytes on top of the 32 for the block.
    EXPECT_EQ(storage->used_memory(), fixed + 32 + 2 * (2 + 5)); // "ab", "c" and their separators
    EXPECT_EQ(value_at<std::u16string>(*storage, 2), u"");
    // The second block holds one empty text: one offset and one separator, 4 bytes.
    EXPECT_EQ(storage->used_memory(), fixed + 32 + 14 + 32 + 2 * (1 + 1));
}

TEST(Compressed_storage, an_empty_storage_has_no_table)
{
    std::string bytes;
    append_le(bytes, 0xDEAD, 4); // any table offset: not read when N = 0
    append_le(bytes, 0, 4);
    append_le(bytes, 0, 4);
    auto storage = load_storage<Geocoding::Compressed_storage_uint32>(bytes);
    EXPECT_EQ(storage->size(), 0u);
    EXPECT_EQ(storage->get_fixed_size(), 112u);
    std::uint32_t value = 0;
    EXPECT_THROW(storage->get(0, value), std::out_of_range);
}

// A header whose fields point past the stream, or promise blocks the table
// does not hold, fails at load; a broken text block fails at its first get
// and is not cached.
TEST(Compressed_storage, broken_headers_and_blocks_fail)
{
    // The table always sits at byte 12, right after the header, and the zeros behind it keep the
    // stream readable past the table.
    auto header = [](std::uint64_t table_offset, std::uint32_t count, std::uint32_t block_size,
                      const std::vector<std::uint32_t>& offsets) {
        std::string bytes;
        append_le(bytes, table_offset, 4);
        append_le(bytes, count, 4);
        append_le(bytes, block_size, 4);
        Bit_writer table;
        write_coded_uint32_array(table, offsets);
        return bytes + table.words() + std::string(64, '\0');
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        { "table beyond the stream", header(1 << 20, 4, 4, { 12 }) },
        { "block beyond the stream", header(12, 4, 4, { 1 << 20 }) },
        { "count without blocks", header(12, 400, 4, { 12 }) },
        { "huge count", header(12, 0xFFFFFFFF, 1, { 12 }) },
        { "count with block size 0", header(12, 4, 0, { 12 }) },
        { "blocks over the largest block size", header(12, 4, (1u << 20) + 1, { 12 }) },
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(
            load_storage<Geocoding::Compressed_storage_uint32>(bytes), Geocoding::Unsupported_file_format_exception)
            << name;

    // A block that holds fewer values than the storage says.
    std::string short_block = write_compressed_storage_uint32(iota_values(8), 4);
    // Bytes 8 to 11 hold the block size. Eight values in blocks of five still need two blocks, so
    // the table fits, loading succeeds and the mismatch shows only at the first get. The explicit
    // length keeps the zero bytes in the string.
    short_block.replace(8, 4, std::string("\x05\0\0\0", 4)); // S = 5: block 0 holds four, not five
    auto storage = load_storage<Geocoding::Compressed_storage_uint32>(short_block);
    std::uint32_t value = 0;
    EXPECT_THROW(storage->get(0, value), Geocoding::Unsupported_file_format_exception);

    Bit_writer block;
    block.varint(1, 7);
    block.bit(false);
    block.varint(2, 7);
    block.bits('a', 16); // no separator
    std::string text_storage;
    append_le(text_storage, 12 + block.words().size(), 4);
    append_le(text_storage, 1, 4);
    append_le(text_storage, 1, 4);
    text_storage += block.words();
    Bit_writer table;
    write_coded_uint32_array(table, { 12 });
    text_storage += table.words();
    auto texts = load_storage<Geocoding::Compressed_storage_string>(text_storage);
    std::u16string text;
    EXPECT_THROW(texts->get(0, text), std::invalid_argument);
    // Only the fixed memory is in use, so the failed block left nothing in the cache.
    EXPECT_EQ(texts->used_memory(), texts->get_fixed_size());
}

} // namespace Compressed_storage_test
