// Opening a network index: the schema of each version, the sections laid
// back to back, the three mapping stages answering alike, and files that are
// missing, refused, truncated or inconsistent.

#include "network_analyst/index/Network_index.h"

#include "network_analyst/Network_index_writer.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

namespace Network_index_open_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;
using Tallyform_test::Weight_values;

// The result is a base path, not a file: the writer and open append suffixes to it such as
// _schema, _edge_chains and _historical_traffic. Tests that reuse a base overwrite each other's
// files.
std::string scratch_base(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

// Byte i is seed + 7 * i modulo 256. As 7 is odd, 256 neighbouring bytes are all different, so a
// read at a slightly wrong offset gives a wrong value. The first byte equals the seed, which
// identifies the section.
std::vector<std::uint8_t> filler(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + 7 * i);
    return bytes;
}

// Gives distinct values out of order, as long as count is not a multiple of 7. With 20, -50 and 13
// the list starts -50, 41, 132, -37. An element mixed up with its neighbour is then noticed.
std::vector<double> values_of(int count, double first, double step)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + ((i * 7) % count) * step);
    return values;
}

// Twenty junctions, thirty edges, ten turns in three hierarchy levels, every
// section present.
Network_description hierarchical_network(std::int32_t version)
{
    Network_description network;
    network.version = version;
    network.junction_count = 20;
    network.edge_count = 30;
    network.turn_count = 10;
    network.max_adjacency_records = 6;
    // A range is the last element number and its level: junctions 1 to 5 are on level 1, 6 to 12
    // on level 2 and 13 to 20 on level 3. The last key equals the element count.
    network.junction_hierarchy_ranges = { { 5, 1 }, { 12, 2 }, { 20, 3 } };
    network.edge_hierarchy_ranges = { { 8, 1 }, { 18, 2 }, { 30, 3 } };
    // The first field of a weight goes with the getter that reads it back: 1 for bool, 2 for int
    // and 4 for double. The getters take the position in these lists, 0 or 1, as their weight
    // index.
    network.junction_weights = { { 2, 0, values_of(20, -50, 13) }, { 4, 0, values_of(20, 0.5, 1.25) } };
    network.edge_weights = { { 2, 0, values_of(30, 1000, 3) }, { 4, 2, values_of(30, 1, 33) } };
    network.turn_weights = { { 1, -1, values_of(10, 0, 1) }, { 4, 1, values_of(10, 2, 0.5) } };
    // Turns the numbers 0 to 9 into flags, five of them set, since this weight is read back as a
    // bool.
    for (auto& weight : network.turn_weights[0].values)
        weight = weight > 4 ? 1 : 0;
    network.junction_restriction_attributes = { 3 };
    network.edge_restriction_attributes = { 0, 4 };
    network.sparse_edge_map_length = 7;
    // A sparse edge map and a first object ID other than zero are described for version 3 alone.
    // The earlier versions are expected to read back as a dense map with source IDs starting at 0.
    network.edge_map_sparse = version == 3;
    network.sources = { { 0, version == 3 ? 1 : 0, 10 }, { 1, version == 3 ? 5 : 0, 7 }, { 2, 0, 4 } };
    network.profile_count = -1;
    // These are the bytes of sections 0, 5 and 8 that stay mapped when the budget does not cover
    // whole sections; the stage test expects the same 50, 40 and 24.
    network.section0_mapped_prefix = 50;
    network.section5_mapped_prefix = 40;
    network.section8_mapped_prefix = 24;
    network.sections[0] = filler(200, 1);
    // Sizes follow the element counts where the section is an array: 84 is 4 * (20 + 1) for the
    // junctions, 60 in section 7 is 2 * 30 and 120 in section 9 is 4 * 30 for the edges. Sections
    // 2 to 4 are not filled here.
    network.sections[1] = filler(84, 2);
    network.sections[5] = filler(100, 5);
    network.sections[6] = filler(20, 6);
    network.sections[7] = filler(60, 7);
    network.sections[8] = filler(120, 8);
    network.sections[9] = filler(120, 9);
    for (int k = 10; k < 16; ++k)
        network.sections[k] = filler(4 * k, std::uint8_t(k));
    return network;
}

// Checks the facility too, so it suits failures raised by the index itself. The message is printed
// when the code differs, which tells where an unexpected failure came from.
template <typename Call>
void expect_failure(int code, const std::string& message, Call call)
{
    try {
        call();
        ADD_FAILURE() << "no failure, expected " << code << " " << message;
    } catch (const Common::Exception& caught) {
        EXPECT_EQ(caught.code(), code) << caught.message();
        EXPECT_EQ(caught.message(), message);
        EXPECT_EQ(caught.facility(), 6);
    }
}

// Writes the first length bytes, which must not exceed the size of the vector, and replaces the
// old content. The temporary stream is closed at the end of the statement, so the file is complete
// before the caller opens it.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::size_t length)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
}

// Every weight of every element, as the network describes it.
void expect_weights_of(Gdb::Network_index& index, const Network_description& network)
{
    // Element numbers start at 1 and the vectors at 0, hence the j - 1.
    for (std::int32_t j = 1; j <= network.junction_count; ++j) {
        EXPECT_EQ(index.get_junction_int(j, 0), network.junction_weights[0].values[j - 1]);
        EXPECT_EQ(index.get_junction_double(j, 1), network.junction_weights[1].values[j - 1]);
    }
    for (std::int32_t e = 1; e <= network.edge_count; ++e) {
        EXPECT_EQ(index.get_edge_int(e, 0), network.edge_weights[0].values[e - 1]);
        // This edge weight is stored with limited precision, so a difference of up to 1024 / 4096
        // = 0.25 is accepted. The junction and turn doubles must come back exactly.
        EXPECT_NEAR(index.get_edge_double(e, 1), network.edge_weights[1].values[e - 1], 1024.0 / 4096);
    }
    for (std::int32_t t = 1; t <= network.turn_count; ++t) {
        EXPECT_EQ(index.get_turn_bool(t, 0), network.turn_weights[0].values[t - 1] != 0);
        EXPECT_EQ(index.get_turn_double(t, 1), network.turn_weights[1].values[t - 1]);
    }
}

TEST(Network_index_open, every_version_reads_its_schema_and_lays_the_sections_back_to_back)
{
    for (std::int32_t version : { 0, 2, 3 }) {
        SCOPED_TRACE(version);
        const Network_description network = hierarchical_network(version);
        const std::string base = scratch_base("versions_" + std::to_string(version));
        const Tallyform_test::Written_index written = Tallyform_test::write_network_index(network, base);
        Gdb::Network_index_schema schema;
        Gdb::Network_index_sections sections;
        Gdb::Network_index::open(base, schema, sections);

        EXPECT_EQ(schema.version, version);
        EXPECT_EQ(schema.junction_count, 20);
        EXPECT_EQ(schema.edge_count, 30);
        EXPECT_EQ(schema.turn_count, 10);
        EXPECT_EQ(schema.max_adjacency_records, 6);
        EXPECT_EQ(schema.junction_hierarchy_ranges, network.junction_hierarchy_ranges);
        EXPECT_EQ(schema.max_hierarchy_level(), 3);
        EXPECT_EQ(schema.edge_restriction_attributes, (std::vector<std::int32_t> { 0, 4 }));
        EXPECT_EQ(schema.turn_restriction_attributes.size(), 0u);
        EXPECT_EQ(schema.edge_map_sparse, version == 3);
        // The description asks for length 7 in each version, but the schema reports -1 where the
        // map is not sparse.
        EXPECT_EQ(schema.sparse_edge_map_length, version == 3 ? 7 : -1);
        ASSERT_EQ(schema.source_defs.sources().size(), 3u);
        EXPECT_EQ(schema.source_defs.sources()[0].first_oid, version == 3 ? 1 : 0);
        EXPECT_EQ(schema.source_defs.sources()[2].kind, Gdb::Source_defs::turn);
        EXPECT_EQ(schema.profile_count, -1);
        // Version 0 yields 1000 here and a prefix of 0 below, whatever the description says, so
        // neither value is taken from the network for that version.
        EXPECT_EQ(schema.max_adjacency_bytes, version == 0 ? 1000 : network.max_adjacency_bytes);
        EXPECT_EQ(schema.section0_mapped_prefix, version == 0 ? 0 : 50);

        std::int64_t file_offset = 0;
        for (int k = 0; k < 16; ++k) {
            // These sections are the first ones of their data files: 0-1, 2-4, 5-7, 8-9 and 10-15
            // share a file each. The offset therefore restarts at 0 here and otherwise grows by
            // the size of the section before. In version 3, section 1 starts at byte 200, right
            // behind section 0.
            if (k == 0 || k == 2 || k == 5 || k == 8 || k == 10)
                file_offset = 0;
            EXPECT_EQ(sections[k].size(), written.section_sizes[k]) << k;
            // An absent section reports offset 0, not the place where it would have been.
            EXPECT_EQ(sections[k].offset(), sections[k].is_open() ? file_offset : 0) << k;
            // With the default budget sections 0 to 9 are mapped whole, while 10 to 15 are
            // streamed.
            EXPECT_EQ(sections[k].mapped_length(), k <= 9 ? sections[k].size() : 0) << k;
            file_offset += written.section_sizes[k];
        }
        if (version == 0) {
            // Section 6 is one int32 per group of 8 edges; every read size is a
            // multiple of 8.
            EXPECT_EQ(sections[6].size(), 4 * ((30 + 7) / 8));
            EXPECT_EQ((sections[6].size() + sections[7].size()) % 8, 0);
            for (int k = 0; k < 16; ++k) {
                if (k != 6 && k != 7) {
                    EXPECT_EQ(sections[k].size() % 8, 0) << k;
                }
            }
        }
        EXPECT_EQ(sections[11].size(), version == 0 ? 48 : 44); // 44 rounded up to 8 in version 0
        std::vector<std::uint8_t> scratch;
        // Section 12 is read through the stream behind sections 10 and 11, at byte 84 of the file
        // in version 3. The seed of its filler, 12, comes back only if the offset is right.
        EXPECT_EQ(sections[12].get_data(0, 1, scratch)[0], 12);

        Gdb::Network_index index(schema, sections);
        expect_weights_of(index, network);
        // Edge 8 is the last key of the first range and still belongs to it; edge 9 starts the
        // next. Edge 31 lies behind the last range and gets -1 instead of an exception.
        EXPECT_EQ(index.get_edge_hierarchy(8), 1);
        EXPECT_EQ(index.get_edge_hierarchy(9), 2);
        EXPECT_EQ(index.get_edge_hierarchy(31), -1);
    }
}

TEST(Network_index_open, the_three_stages_answer_every_query_alike)
{
    const Network_description network = hierarchical_network(3);
    const std::string base = scratch_base("stages");
    const Tallyform_test::Written_index written = Tallyform_test::write_network_index(network, base);
    const std::int64_t jr = written.record_sizes[0];
    const std::int64_t er = written.record_sizes[1];
    // Stage 2: c = 12, d = 18 (the keys of the second-to-last ranges).
    const std::array<std::int64_t, 16> stage_2 = { 50, 4 * 12 + 4, 12 * jr, 18 * er, 0, 40, 20, 2 * 18, 24, 4 * 18 };
    // Sections 10 to 15 stay out of the sum, because they are not mapped in any stage and do not
    // count against the budget.
    const std::int64_t stage_1_total
        = std::accumulate(written.section_sizes.begin(), written.section_sizes.begin() + 10, std::int64_t(0));
    // Stage 2 maps the leading part of the sections, up to junction 12 and edge 18. Section 1
    // takes one int32 more than its 12 junctions, 4 * 12 + 4 = 52 bytes. Sections 4 and 10 to 15
    // contribute 0.
    const std::int64_t stage_2_total = std::accumulate(stage_2.begin(), stage_2.end(), std::int64_t(0));

    struct Stage
    {
        std::int64_t budget;
        std::array<std::int64_t, 16> mapped;
    };
    // Value-initialised, so the entries 10 to 15 that the copy leaves out are the expected 0.
    std::array<std::int64_t, 16> whole {};
    std::copy(written.section_sizes.begin(), written.section_sizes.begin() + 10, whole.begin());
    // The budgets stand on both sides of each limit. A budget equal to the total of a stage is
    // enough for it, and one byte less falls to the next stage; -1 means no limit. Below the total
    // of stage 2 nothing is mapped.
    for (const Stage& stage :
        { Stage { -1, whole }, Stage { stage_1_total, whole }, Stage { stage_1_total - 1, stage_2 },
            Stage { stage_2_total, stage_2 }, Stage { stage_2_total - 1, {} }, Stage { 0, {} } }) {
        SCOPED_TRACE(stage.budget);
        Gdb::Network_index_schema schema;
        Gdb::Network_index_sections sections;
        Gdb::Network_index::open(base, schema, sections, stage.budget);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(sections[k].mapped_length(), stage.mapped[k]) << k;
        Gdb::Network_index index(schema, sections);
        expect_weights_of(index, network);
        std::vector<std::uint8_t> scratch;
        for (int k : { 0, 1, 5, 7, 8, 9 }) {
            // The last 3 bytes lie behind the stage 2 prefix in these sections, for example bytes
            // 117 to 119 of section 8 with its 24 mapped bytes, while byte 10 below lies within
            // it. A partly mapped section is thus read on both sides of its boundary.
            const std::uint8_t* bytes = sections[k].get_data(sections[k].size() - 3, 3, scratch);
            const std::vector<std::uint8_t> expected = network.sections[k];
            EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 3),
                std::vector<std::uint8_t>(expected.end() - 3, expected.end()))
                << k;
            EXPECT_EQ(sections[k].get_byte_value(10), expected[10]);
        }
    }

    // One range per list: a failing stage 1 goes straight to stage 3.
    Network_description flat = network;
    // The edge list keeps its three ranges, so a single junction range is enough to rule out stage
    // 2: it has no second-to-last range to give a junction limit.
    flat.junction_hierarchy_ranges = { { 20, 1 } };
    Tallyform_test::write_network_index(flat, base);
    Gdb::Network_index_schema schema;
    Gdb::Network_index_sections sections;
    Gdb::Network_index::open(base, schema, sections, stage_1_total - 1);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(sections[k].mapped_length(), 0) << k;
}

TEST(Network_index_open, missing_refused_and_inconsistent_files)
{
    const Network_description network = hierarchical_network(2);
    const std::string base = scratch_base("refused");
    Tallyform_test::Written_index written = Tallyform_test::write_network_index(network, base);
    Gdb::Network_index_schema schema;
    Gdb::Network_index_sections sections;

    // A missing schema is reported by open itself, a missing data file by open_file_sections_.
    // Both have code 3072, so the message tells them apart.
    expect_failure(3072, "Network_index::open", [&] { Gdb::Network_index::open(base + "x", schema, sections); });
    std::filesystem::remove(base + "_edge_chains");
    expect_failure(3072, "Network_index::open_file_sections_", [&] {
        Gdb::Network_index_schema fresh;
        Gdb::Network_index::open(base, fresh, sections);
    });
    // Restores the removed file; without it the next case would fail for the wrong reason.
    written = Tallyform_test::write_network_index(network, base);

    // A data file shorter than its sections.
    std::filesystem::resize_file(base + "_historical_traffic", 150);
    // The shortage is found during opening and counts as corrupt, 3068, in contrast to a read that
    // runs out of bytes later.
    expect_failure(3068, "Network_index::open_file_sections_", [&] {
        Gdb::Network_index_schema fresh;
        Gdb::Network_index::open(base, fresh, sections);
    });
    written = Tallyform_test::write_network_index(network, base);

    // Replaces the schema alone and leaves the data files valid, so a failure comes from the
    // changed bytes. Fresh objects for each attempt keep the results of an earlier open out of the
    // next.
    const auto open_schema = [&](std::vector<std::uint8_t> bytes, std::size_t length) {
        write_bytes(base + "_schema", bytes, length);
        Gdb::Network_index_schema fresh;
        Gdb::Network_index_sections opened;
        Gdb::Network_index::open(base, fresh, opened);
    };
    // Works on a copy of the schema, so the patches do not add up. The cast to unsigned comes
    // before the shift, which gives a negative value its two's complement bytes: -1 becomes four
    // times 0xFF.
    const auto with_int32_at = [&](std::size_t at, std::int32_t value) {
        std::vector<std::uint8_t> bytes = written.schema;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        return bytes;
    };
    for (std::int32_t version : { 1, 4, 17 })
        expect_failure(3073, "Network_index::read_schema_file_",
            [&] { open_schema(with_int32_at(0, version), written.schema.size()); });

    // Items: 0 version, 1-4 counts, 5-6 ranges, 7 W. The count of the
    // section sizes follows the profile maximum.
    const std::size_t junction_ranges = written.item_ends[4];
    const std::size_t weight_count = written.item_ends[6];
    // INT32_MIN has no positive counterpart in int32, so a check that negates the count would miss
    // it.
    for (std::int32_t negative : { -1, INT32_MIN }) {
        expect_failure(3068, "Network_index::read_schema_file_",
            [&] { open_schema(with_int32_at(junction_ranges, negative), written.schema.size()); });
        expect_failure(3068, "Network_index::read_schema_file_",
            [&] { open_schema(with_int32_at(weight_count, negative), written.schema.size()); });
    }
    // Counts far beyond the file are refused before anything is allocated for
    // them.
    expect_failure(3069, "Network_index::read_int32_",
        [&] { open_schema(with_int32_at(junction_ranges, INT32_MAX), written.schema.size()); });
    // The message names the primitive that ran out: ranges are read as single int32 values, the
    // weights as one byte vector.
    expect_failure(3069, "Network_index::read_byte_vector_",
        [&] { open_schema(with_int32_at(weight_count, 1 << 28), written.schema.size()); });
    // More section sizes than sections.
    const auto size_count
        = std::find(written.item_ends.begin(), written.item_ends.end(), written.schema.size() - 4 * (16 + 5) - 4)
        - written.item_ends.begin();
    // The count is followed by 16 sizes and five more int32 values, so it begins 4 * 21 + 4 = 88
    // bytes before the end of the schema. If no item ends there, find returns the end and the
    // index below would lie outside the vector, so the test stops here.
    ASSERT_LT(std::size_t(size_count), written.item_ends.size());
    expect_failure(3068, "Network_index::read_schema_file_",
        [&] { open_schema(with_int32_at(written.item_ends[size_count], 17), written.schema.size()); });
}

TEST(Network_index_open, a_schema_cut_at_any_byte_fails_with_the_primitive_that_ran_out)
{
    for (std::int32_t version : { 0, 2, 3 }) {
        const Network_description network = hierarchical_network(version);
        const std::string base = scratch_base("cut_" + std::to_string(version));
        const Tallyform_test::Written_index written = Tallyform_test::write_network_index(network, base);
        // Runs from an empty file to one byte short of the full schema. The data files stay
        // complete, so the cut schema is the one possible cause.
        for (std::size_t length = 0; length < written.schema.size(); ++length) {
            write_bytes(base + "_schema", written.schema, length);
            Gdb::Network_index_schema schema;
            Gdb::Network_index_sections sections;
            try {
                Gdb::Network_index::open(base, schema, sections);
                ADD_FAILURE() << version << " opened at " << length;
            } catch (const Gdb::Transportation_network_file_io_exception& caught) {
                const std::string message = caught.message();
                // None of these is read_schema_file_: a cut has to be noticed by the read that
                // lacks bytes, before an incomplete value reaches the checks on counts and
                // versions.
                EXPECT_TRUE(message == "Network_index::read_int32_" || message == "Network_index::read_byte_"
                    || message == "Network_index::read_double_" || message == "Network_index::read_byte_vector_")
                    << message;
            }
        }
    }
}

TEST(Network_index_open, version_0_without_traffic_and_sources_that_cannot_be_numbered)
{
    // A zero u[6] leaves both traffic sections absent.
    Network_description network;
    network.version = 0;
    network.edge_count = 9;
    // 16 is a multiple of 8 already, so version 0 has nothing to round up and the size below stays
    // 16.
    network.sections[5] = filler(16, 1);
    const std::string base = scratch_base("version_0_no_traffic");
    Tallyform_test::write_network_index(network, base);
    Gdb::Network_index_schema schema;
    Gdb::Network_index_sections sections;
    Gdb::Network_index::open(base, schema, sections);
    EXPECT_EQ(sections[5].size(), 16);
    // An absent section is left closed; it is not an open section of size 0.
    EXPECT_FALSE(sections[6].is_open());
    EXPECT_FALSE(sections[7].is_open());

    // A last ID may be one below the first, which means an empty source, but not lower: -2 after 0
    // and 3 after 5 are refused, and so is a negative first ID.
    for (const Network_description::Source& bad : { Network_description::Source { 0, 0, -2 },
             Network_description::Source { 1, 5, 3 }, Network_description::Source { 2, -1, 3 } }) {
        Network_description refused;
        refused.sources = { { 0, 0, 3 }, bad };
        Tallyform_test::write_network_index(refused, base);
        try {
            Gdb::Network_index_schema fresh;
            Gdb::Network_index_sections opened;
            Gdb::Network_index::open(base, fresh, opened);
            ADD_FAILURE() << bad.kind;
        } catch (const Common::Invalid_argument_exception& caught) {
            EXPECT_EQ(caught.message(), "Source_defs::add_source");
            EXPECT_EQ(caught.facility(), 6);
        }
    }
}

} // namespace Network_index_open_test
