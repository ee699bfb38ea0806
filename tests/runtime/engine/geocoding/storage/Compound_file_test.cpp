/*
 * Tests the compound file container from both sides: containers made by a writer or by hand must
 * list and read back exactly, and damaged ones must be refused. Small helpers open a container,
 * read a stream to its end, collect a listing and overwrite integer fields at a byte offset.
 * Damage is applied either to the directory payload, through a patch the writer calls, or to the
 * bytes of the finished file. Random cases use fixed seeds, and a counting storage placed between
 * a stream and its container shows when blocks are loaded.
 */
#include "geocoding/storage/Compound_file_input_stream.h"
#include "geocoding/storage/Compound_file_storage.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "support/Bit_writer.h"
#include "support/Locator_data_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Compound_file_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geocoding = Vexa_runtimecore::Geocoding;
using Geocoding::Compound_file_storage;

std::shared_ptr<Compound_file_storage> open_container(const std::string& path)
{
    // A failed `open` throws, so callers get a storage that is ready for use; containers expected
    // to fail are opened without this helper.
    auto storage = Compound_file_storage::create();
    storage->open(path);
    EXPECT_TRUE(storage->is_open());
    return storage;
}

std::string random_bytes(std::mt19937& random, std::size_t size)
{
    std::string bytes(size, '\0');
    // Each byte takes one draw from the shared generator and keeps its low 8 bits, so adding or
    // removing a call changes all the random data that follows it.
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// The whole stream, read in pieces of random sizes.
std::string read_all(Geocoding::Input_stream& stream, std::mt19937& random)
{
    std::string out;
    std::vector<char> buffer(1000);
    for (;;) {
        // Asks for 1 to 1000 bytes and never for 0, because an answer of 0 is taken as the end of
        // the stream.
        const auto want = static_cast<std::int32_t>(random() % buffer.size() + 1);
        const std::int32_t got = stream.read(buffer.data(), want);
        EXPECT_GE(got, 0);
        // A negative answer has already failed the expectation above; it also has to end the loop,
        // since the cast below would turn it into a huge length.
        if (got <= 0)
            return out;
        out.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

struct Listed
{
    std::string name;
    bool is_storage;
    std::int64_t size;
    bool operator==(const Listed& other) const
    {
        return name == other.name && is_storage == other.is_storage && size == other.size;
    }
};

std::vector<Listed> enumerate(Geocoding::Stream_factory& factory)
{
    // The position of the listing is kept by the factory and not by the caller, so two listings of
    // the same factory must not be interleaved. `item` is reused and copied into the list after
    // each successful call.
    std::vector<Listed> listed;
    Listed item;
    for (bool more = factory.first_entry(&item.is_storage, &item.size, &item.name); more;
         more = factory.next_entry(&item.is_storage, &item.size, &item.name))
        listed.push_back(item);
    return listed;
}

// Random containers: block sizes, entry sizes up to several blocks, names
// with "." and repeats, directories long enough to chain, substorages. Every
// stream reads back what was written, by name and through substorages.
TEST(Compound_file, random_containers_read_back_what_the_writer_wrote)
{
    std::mt19937 random(20101);
    for (int round = 0; round < 40; ++round) {
        // Block sizes run from 1 to 700, so some rounds need a separate block for nearly every
        // byte.
        const auto block_size = static_cast<std::int32_t>(random() % 700 + 1);
        Locator_data_writer writer(block_size, static_cast<std::uint32_t>(round));
        std::vector<std::string> names;
        std::vector<std::string> data;
        std::map<std::string, std::int32_t> last_of;
        // Every fourth round may have up to 200 streams with up to 39 letters added to their
        // names, which makes the directory long; the other rounds stay at 12 streams or fewer.
        const int streams = static_cast<int>(random() % (round % 4 == 0 ? 200 : 12)) + 1;
        for (int i = 0; i < streams; ++i) {
            std::string name = (random() % 5 == 0 ? "." : "") + std::string("part") + std::to_string(random() % 60);
            name += std::string(random() % (round % 4 == 0 ? 40 : 3), 'x');
            // Sizes run from 0 to three blocks and one byte. With a block size of 100 that is 0 to
            // 301, which takes in empty entries, exact multiples and a fourth block holding a
            // single byte.
            data.push_back(random_bytes(random, random() % (3 * static_cast<std::size_t>(block_size) + 2)));
            // A repeated name overwrites its earlier index, because opening by name is expected to
            // give the last entry of that name.
            last_of[name] = writer.add_stream(name, data.back());
            names.push_back(name);
        }
        Locator_data_writer::Children children;
        for (int i = 0; i < 4; ++i) {
            const auto entry = static_cast<std::int32_t>(random() % names.size());
            children.emplace_back(names[static_cast<std::size_t>(entry)] + "_child", entry);
        }
        // Added after all the streams, so that a stream's entry index is also its index in `names`
        // and `data`; the lookups below depend on this.
        const std::int32_t storage_entry = writer.add_storage("folder", children);
        const std::string path = writer.write("random.lox");
        auto storage = open_container(path);

        // The root listing keeps the order of writing and repeats duplicate names, but leaves out
        // names that start with a dot. A storage counts with the length of its own directory as
        // its size.
        std::vector<Listed> expected;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i][0] != '.')
                expected.push_back({ names[i], false, static_cast<std::int64_t>(data[i].size()) });
        expected.push_back(
            { "folder", true, static_cast<std::int64_t>(Locator_data_writer::substorage_directory(children).size()) });
        std::vector<Listed> listed = enumerate(*storage);
        // Fatal on purpose of the loop below, which indexes both vectors by the same counter.
        ASSERT_EQ(listed.size(), expected.size());
        for (std::size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(listed[i], expected[i]) << "round " << round << " entry " << i;

        for (const auto& [name, entry] : last_of) {
            auto stream = storage->open_stream(name);
            ASSERT_TRUE(stream) << name;
            EXPECT_EQ(read_all(*stream, random), data[static_cast<std::size_t>(entry)]) << name;
            EXPECT_TRUE(stream->at_end());
            // At the end of the stream the answer is 0 and the buffer is not touched, so a null
            // pointer will do.
            EXPECT_EQ(stream->read(nullptr, 10), 0);
        }
        auto folder = storage->open_storage("folder");
        ASSERT_TRUE(folder);
        EXPECT_TRUE(storage->open_storage_at(storage_entry));
        std::vector<Listed> in_folder = enumerate(*folder);
        ASSERT_EQ(in_folder.size(), children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            const auto entry = static_cast<std::size_t>(children[i].second);
            EXPECT_EQ(
                in_folder[i], (Listed { children[i].first, false, static_cast<std::int64_t>(data[entry].size()) }));
        }
        // Only the last child is opened by name. Two random picks can produce the same child name
        // for different entries, and then just the later one is sure to match its data.
        const auto& [child_name, child_entry] = children.back();
        auto child = folder->open_stream(child_name);
        ASSERT_TRUE(child);
        EXPECT_EQ(read_all(*child, random), data[static_cast<std::size_t>(child_entry)]);
        EXPECT_FALSE(folder->open_stream("missing"));
        // The four children have indices 0 to 3, so this asks for the first index past them.
        EXPECT_FALSE(folder->open_stream_at(static_cast<std::int32_t>(children.size())));
    }
}

void put64_at(std::string& bytes, std::size_t at, std::uint64_t value)
{
    // Writes the value as 8 little-endian bytes over those at `at`. The length of the string stays
    // the same as long as all 8 bytes lie inside it.
    std::string field;
    append_le(field, value, 8);
    bytes.replace(at, 8, field);
}

// One container written by hand from the format's tables: block size 4,
// entry "ab" of 6 bytes in two blocks stored in reverse order, and ".h", an
// empty hidden entry.
TEST(Compound_file, a_hand_written_container_reads)
{
    std::string payload;
    append_le(payload, 0xFFFFFFFF, 4); // header word
    append_le(payload, 4, 4); // stream block size
    append_le(payload, 2, 4); // N
    append_le(payload, 2, 4); // M
    append_le(payload, 6, 8); // "ab": size
    append_le(payload, 1, 4); //       first block
    append_le(payload, 0, 4); //       spare
    payload += std::string("ab\0", 3);
    append_le(payload, 0, 4); //       plain stream
    append_le(payload, 0, 8); // ".h": size
    append_le(payload, 0, 4);
    append_le(payload, 0, 4);
    payload += std::string(".h\0", 3);
    append_le(payload, 0, 4);
    append_le(payload, 0, 4); // block table word
    append_le(payload, 0xFFFFFFFF, 4); // block 0: last, at 4104, 2 bytes
    append_le(payload, 4104, 8);
    append_le(payload, 2, 4);
    append_le(payload, 0, 4); // block 1: next 0, at 4106, 4 bytes
    append_le(payload, 4106, 8);
    append_le(payload, 4, 4);
    // The fields so far take 98 bytes: 16 of header, 23 for each entry, 4 for the table word and
    // 16 for each block. Zeros fill the directory block up to 4096, where its 8-byte link begins,
    // so the data starts at 4104.
    payload.resize(4096, '\0');
    // A negative link ends the directory chain.
    append_le(payload, static_cast<std::uint64_t>(-1), 8);
    // Block 1 is read first and gives "abcd" from 4106; its link leads to block 0, which gives
    // "ef" from 4104.
    payload += "efabcd";
    auto storage = open_container(write_temporary_file("hand.lox", payload));
    std::mt19937 random(1);
    EXPECT_EQ(read_all(*storage->open_stream("ab"), random), "abcdef");
    // The directory fits its first block: the link after it is never read.
    put64_at(payload, 4096, std::uint64_t(1) << 50);
    // Opens a second file on the same storage object, so the new directory has to replace the one
    // loaded before.
    storage->open(write_temporary_file("hand_link.lox", payload));
    EXPECT_EQ(read_all(*storage->open_stream("ab"), random), "abcdef");
    EXPECT_EQ(enumerate(*storage), (std::vector<Listed> { { "ab", false, 6 } }));
    auto hidden = storage->open_stream(".h");
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->at_end());
    EXPECT_EQ(hidden->read(nullptr, 1), 0);
}

TEST(Compound_file, a_directory_field_straddling_a_block_end_continues_after_the_link)
{
    // The first name takes the payload to 4094: the second entry's size field
    // straddles the end of the first directory block.
    Locator_data_writer writer(16, 7);
    // An entry takes 21 bytes besides its name: 8 for the size, 4 and 4, the closing zero and 4
    // more. With the 16 bytes of header the second entry starts at 4094, and its size field has 2
    // bytes in the first block and 6 in the next.
    writer.add_stream(std::string(4094 - 16 - 21, 'n'), "first");
    writer.add_stream("second", "the second entry's bytes");
    std::size_t blocks = 0;
    // The callback runs while the container is being written and is used here only to look at the
    // layout; the payload is left as it is.
    const std::string path = writer.write("straddle.lox", [&](std::string& payload, const auto& layout) {
        EXPECT_EQ(layout.entry_records[1], 4094u);
        blocks = layout.directory_blocks;
        (void)payload;
    });
    EXPECT_EQ(blocks, 2u);
    auto storage = open_container(path);
    std::mt19937 random(2);
    EXPECT_EQ(read_all(*storage->open_stream("second"), random), "the second entry's bytes");
}

TEST(Compound_file, hidden_names_open_by_name_and_list_in_substorages)
{
    Locator_data_writer writer(8);
    writer.add_stream(".hidden", "secret part");
    writer.add_stream("same", "earlier");
    writer.add_stream("same", "later");
    writer.add_storage("dir", { { "shown", 0 }, { ".also", 1 } });
    writer.add_storage("empty", {});
    auto storage = open_container(writer.write("hidden.lox"));
    // The directory of "dir" has 24 bytes: 4 at its head, then for each child 6 for the name with
    // its zero byte and 4 for the rest. An empty storage is the 4 bytes alone.
    EXPECT_EQ(enumerate(*storage),
        (std::vector<Listed> {
            { "same", false, 7 }, { "same", false, 5 }, { "dir", true, 4 + 6 + 4 + 6 + 4 }, { "empty", true, 4 } }));
    std::mt19937 random(3);
    EXPECT_EQ(read_all(*storage->open_stream(".hidden"), random), "secret part");
    EXPECT_EQ(read_all(*storage->open_stream("same"), random), "later");
    auto dir = storage->open_storage("dir");
    ASSERT_TRUE(dir);
    // Children take their sizes from the root entries they point to, 11 for "secret part" and 7
    // for "earlier". Unlike the root, a substorage lists names with a leading dot.
    EXPECT_EQ(enumerate(*dir), (std::vector<Listed> { { "shown", false, 11 }, { ".also", false, 7 } }));
    EXPECT_EQ(read_all(*dir->open_stream("shown"), random), "secret part");
    // Starts as true so that the check for false below proves the call wrote to it. The other
    // calls show that any of the outputs may be null.
    bool is_storage = true;
    EXPECT_TRUE(dir->first_entry(nullptr, nullptr, nullptr));
    EXPECT_TRUE(dir->next_entry(&is_storage, nullptr, nullptr));
    EXPECT_FALSE(is_storage);
    EXPECT_FALSE(dir->next_entry(nullptr, nullptr, nullptr));

    auto empty = storage->open_storage("empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->is_open());
    EXPECT_TRUE(enumerate(*empty).empty());
    // A plain stream is no storage; a storage opens as its raw directory.
    EXPECT_FALSE(storage->open_storage("same"));
    EXPECT_FALSE(storage->open_storage("unknown"));
    // The container has five entries, 0 to 4, so -1 and 5 are the nearest indices outside on
    // either side.
    EXPECT_FALSE(storage->open_stream_at(-1));
    EXPECT_FALSE(storage->open_stream_at(5));
    EXPECT_EQ(read_all(*storage->open_stream("dir"), random),
        Locator_data_writer::substorage_directory({ { "shown", 0 }, { ".also", 1 } }));
}

// Counts the block loads a stream asks of its storage.
struct Counting_storage : Geocoding::Storage_ex
{
    // Has to be set before a stream is built on this storage, because the stream's constructor
    // already calls `read_block`.
    std::shared_ptr<Geocoding::Storage_ex> root;
    int loads = 0;

    std::shared_ptr<Geocoding::Input_stream> open_stream(const std::string&) override { return nullptr; }
    std::shared_ptr<Geocoding::Storage_ex> open_storage(const std::string&) override { return nullptr; }
    bool first_entry(bool*, std::int64_t*, std::string*) override { return false; }
    bool next_entry(bool*, std::int64_t*, std::string*) override { return false; }
    void close() override { }
    bool is_open() const override { return true; }
    std::int32_t read_block(std::int32_t entry, std::int64_t k, std::uint8_t* buffer, std::int32_t capacity) override
    {
        // Counted before forwarding, so a load that throws is counted as well.
        ++loads;
        return root->read_block(entry, k, buffer, capacity);
    }
    std::shared_ptr<Geocoding::Storage_ex> open_storage_at(std::int32_t) override { return nullptr; }
    std::shared_ptr<Geocoding::Input_stream> open_stream_at(std::int32_t) override { return nullptr; }
    bool entry_info(std::int32_t entry, bool* is_storage, std::int64_t* size, std::string* name) override
    {
        return root->entry_info(entry, is_storage, size, name);
    }
};

TEST(Compound_file, streams_load_one_block_per_boundary_and_seek_within_their_size)
{
    Locator_data_writer writer(10);
    std::string data;
    for (int i = 0; i < 40; ++i)
        data += static_cast<char>('A' + i);
    writer.add_stream("four", data); // exactly four blocks
    auto root = open_container(writer.write("blocks.lox"));
    auto counting = std::make_shared<Counting_storage>();
    counting->root = root;
    Geocoding::Compound_file_input_stream stream(0, 10, counting);
    // The constructor loads the first block, so the seek to 5 and the first bytes of the next read
    // need no further load.
    EXPECT_EQ(counting->loads, 1);
    char buffer[64] = {};
    stream.seek(5);
    EXPECT_EQ(stream.read(buffer, 22), 22); // 5..26: blocks 0, 1, 2
    EXPECT_EQ(std::string(buffer, 22), data.substr(5, 22));
    EXPECT_EQ(counting->loads, 3);
    // The position is 27 by now, so 13 of the 40 bytes are left and the request for 64 is cut to
    // that.
    EXPECT_EQ(stream.read(buffer, 64), 13);
    EXPECT_EQ(stream.read(buffer, 64), 0);
    EXPECT_TRUE(stream.at_end());
    EXPECT_EQ(stream.tell(), 40);
    const int loads = counting->loads;
    stream.seek(40); // the end: accepted, nothing loaded
    EXPECT_EQ(stream.tell(), 40);
    // Targets outside 0 to 40 are ignored without an error, and the position stays where it was.
    stream.seek(41);
    stream.seek(-1);
    EXPECT_EQ(stream.tell(), 40);
    EXPECT_EQ(counting->loads, loads);
    stream.seek(39);
    EXPECT_EQ(stream.read(buffer, 5), 1);
    EXPECT_EQ(buffer[0], data[39]);
    stream.close();
    // After closing, `read` and `tell` answer -1, which sets a closed stream apart from one at its
    // end, where `read` answers 0.
    EXPECT_EQ(stream.read(buffer, 1), -1);
    EXPECT_EQ(stream.tell(), -1);
    EXPECT_TRUE(stream.at_end());
}

TEST(Compound_file, a_missing_file_is_file_not_found)
{
    auto storage = Compound_file_storage::create();
    // The suffix turns the path of a file just written into one that does not exist in a folder
    // that does.
    EXPECT_THROW(storage->open(write_temporary_file("exists", "") + ".not"), Common::File_not_found_exception);
    EXPECT_FALSE(storage->is_open());
}

void put32(std::string& payload, std::size_t at, std::uint32_t value)
{
    std::string bytes;
    append_le(bytes, value, 4);
    payload.replace(at, 4, bytes);
}

// Directories that do not hold together fail with 4001 before anything is
// sized by them: counts, indices, block sizes, short chains, a directory
// that ends early, and links beyond the file or back to a block read before.
TEST(Compound_file, broken_directories_are_unsupported_formats)
{
    Locator_data_writer writer(8, 3);
    // The 20 bytes split into 8, 8 and 4.
    writer.add_stream("a", "0123456789abcdef0123"); // three blocks
    // Each of these entries takes at least 45 bytes, so the directory runs to several blocks. The
    // link at 4096 is therefore followed, which the link cases at the end need.
    for (int i = 0; i < 300; ++i)
        writer.add_stream("long entry name number " + std::to_string(i), "x");
    using Patch = Locator_data_writer::Payload_patch;
    using Layout = Locator_data_writer::Layout;
    // Offsets are those of the payload, without the links between directory blocks. The block size
    // is at 4, the entry count at 8 and the block count at 12; an entry has its first block at +8;
    // a block record has its link at +0, its file position at +4 and its length at +12.
    const std::vector<std::pair<const char*, Patch>> cases = {
        { "huge entry count", [](std::string& p, const Layout&) { put32(p, 8, 0x7FFFFFFF); } },
        { "negative entry count", [](std::string& p, const Layout&) { put32(p, 8, 0x80000000); } },
        { "huge block count", [](std::string& p, const Layout&) { put32(p, 12, 0x10000000); } },
        { "zero block size", [](std::string& p, const Layout&) { put32(p, 4, 0); } },
        { "first block outside the table",
            [](std::string& p, const Layout& l) { put32(p, l.entry_records[0] + 8, 100000); } },
        { "next link outside the table",
            [](std::string& p, const Layout& l) {
                // Patches every record, so the entry's chain meets a bad link whatever order its
                // blocks were stored in.
                for (std::size_t at : l.block_records)
                    put32(p, at, 0x40000000);
            } },
        { "block larger than the block size",
            [](std::string& p, const Layout& l) { put32(p, l.block_records[0] + 12, 9); } },
        { "block beyond the file",
            [](std::string& p, const Layout& l) { put64_at(p, l.block_records[0] + 4, 1u << 30); } },
        { "chain shorter than the entry",
            [](std::string& p, const Layout& l) { put64_at(p, l.entry_records[0], 8 * 400); } },
        { "negative entry size",
            [](std::string& p, const Layout& l) { put64_at(p, l.entry_records[0], static_cast<std::uint64_t>(-8)); } },
        { "directory cut short", [](std::string& p, const Layout&) { p.resize(4096 + 100); } },
    };
    for (const auto& [name, patch] : cases) {
        auto storage = Compound_file_storage::create();
        EXPECT_THROW(storage->open(writer.write("broken.lox", patch)), Geocoding::Unsupported_file_format_exception)
            << name;
        EXPECT_FALSE(storage->is_open()) << name;
    }
    // Links of the directory chain: beyond the file, back to the start, and
    // a chain that ends (negative link) before the payload does.
    const std::string good = writer.container();
    // The untouched bytes have to open first, so that each failure below comes from the changed
    // link alone.
    auto storage = open_container(write_temporary_file("good.lox", good));
    // The last value lies inside the file but leaves only 4000 bytes up to its end, fewer than the
    // 4096 of a full directory block.
    for (std::int64_t link :
        { std::int64_t(1) << 40, std::int64_t(0), std::int64_t(-1), static_cast<std::int64_t>(good.size()) - 4000 }) {
        std::string bad = good;
        put64_at(bad, 4096, static_cast<std::uint64_t>(link));
        EXPECT_THROW(storage->open(write_temporary_file("link.lox", bad)), Geocoding::Unsupported_file_format_exception)
            << link;
    }
}

// Cut and bit-flipped containers either open or fail with 4001, and what
// opens reads within its entries.
TEST(Compound_file, cut_and_flipped_containers_fail_cleanly)
{
    Locator_data_writer writer(32, 9);
    std::mt19937 random(77);
    for (int i = 0; i < 60; ++i)
        writer.add_stream("entry" + std::to_string(i), random_bytes(random, random() % 200));
    // Child "b" names entry 70 while the container has only entries 0 to 60, so "dir" can be
    // refused even where its bytes are intact.
    writer.add_storage("dir", { { "a", 1 }, { "b", 70 } });
    const std::string good = writer.container();
    for (int round = 0; round < 300; ++round) {
        std::string bad = good;
        // Even rounds cut the file to a strictly shorter length, possibly 0. Odd rounds flip up to
        // four bits within the first 4096 bytes, which hold directory data and neither the link
        // nor the streams.
        if (round % 2 == 0)
            bad.resize(random() % good.size());
        else
            for (int flips = 0; flips < 4; ++flips)
                bad[random() % 4096] ^= static_cast<char>(1 << (random() % 8));
        auto storage = Compound_file_storage::create();
        try {
            storage->open(write_temporary_file("spoilt.lox", bad));
        } catch (const Geocoding::Unsupported_file_format_exception&) {
            continue;
        }
        // No try surrounds these reads: once `open` has accepted a container, an exception while
        // listing or reading its streams fails the test.
        for (std::string name; storage->next_entry(nullptr, nullptr, &name);)
            if (auto stream = storage->open_stream(name))
                read_all(*stream, random);
        // Substorage directories may still be refused at this point, after the container itself
        // has opened. The name "dir" may also have been changed by a flip, hence the null check.
        try {
            if (auto dir = storage->open_storage("dir"))
                enumerate(*dir);
        } catch (const Geocoding::Unsupported_file_format_exception&) { }
    }
}

} // namespace Compound_file_test
