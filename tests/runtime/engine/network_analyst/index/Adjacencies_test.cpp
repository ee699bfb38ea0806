// Adjacency and turn records: flag-area forms, delta lists, the hierarchy
// limit, the U-turn policies, turns, restriction bits and broken lists.

#include "network_analyst/index/Jtopo_rec_list_decoder.h"
#include "network_analyst/index/Network_index.h"

#include "network_analyst/Network_index_writer.h"
#include "network_analyst/support/Opened_network_index.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace Adjacencies_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;

using Entry_key = std::tuple<std::int32_t, std::int32_t, bool, std::int32_t>; // edge, other, along, turn

struct Opened : Opened_network_index
{
    using Opened_network_index::Opened_network_index;

    std::set<Entry_key> query(std::int32_t junction, std::int32_t a, bool pa, bool forward, std::int32_t limit = 100)
    {
        bool turn_restricted = false;
        return query(junction, a, pa, a, pa, forward, limit, turn_restricted);
    }

    std::set<Entry_key> query(std::int32_t junction, std::int32_t a, bool pa, std::int32_t b, bool pb, bool forward,
        std::int32_t limit, bool& turn_restricted)
    {
        const std::int32_t count = index->query_adjacencies(junction, a, pa, b, pb, forward, limit, turn_restricted);
        std::set<Entry_key> keys;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto& entry = index->adjacency_entries()[i];
            keys.emplace(entry.edge, entry.other_junction, entry.along, entry.turn);
        }
        return keys;
    }
};

// A star: junction 1 in the middle, edges 1..n to junctions 2..n+1, all
// leaving the centre, plus junction n+2 alone.
Network_description star(std::int32_t spokes)
{
    Network_description network;
    network.junction_count = spokes + 2;
    network.edge_count = spokes;
    for (std::int32_t e = 1; e <= spokes; ++e)
        network.edges.push_back({ 1, e + 1 });
    return network;
}

TEST(Jtopo_rec_list_decoder, flag_areas_take_the_length_of_their_form)
{
    struct Case
    {
        std::int32_t nj, ne;
    };
    for (const Case& each : { Case { 0, 0 }, Case { 3, 0 }, Case { 4, 1 }, Case { 2, 5 }, Case { 11, 3 } }) {
        Gdb::Jtopo_rec_list_decoder decoder;
        decoder.initialize(8, std::vector<std::int32_t>(each.nj, 1), std::vector<std::int32_t>(each.ne, 2));
        const std::int32_t lengths[3]
            = { (each.nj + 12) / 8, (each.nj + each.ne + 12) / 8, (each.nj + 2 * each.ne + 12) / 8 };
        for (int form = 0; form < 3; ++form) {
            // Two records: edge 4 to junction 7, then the last one.
            std::vector<std::uint8_t> bytes;
            const std::uint8_t form_bits = form == 0 ? 0x08 : form == 1 ? 0x10 : 0;
            for (int record = 0; record < 2; ++record) {
                bytes.push_back(4);
                bytes.push_back(7);
                bytes.push_back(static_cast<std::uint8_t>(form_bits | 0x02 | (record == 1 ? 0x04 : 0)));
                bytes.resize(bytes.size() + lengths[form] - 1, 0);
            }
            std::vector<Gdb::Jtopo_rec_list_decoder::Record> records;
            const std::uint8_t* end = bytes.data() + bytes.size();
            EXPECT_EQ(decoder.decode(bytes.data(), end, true, records), end)
                << each.nj << " " << each.ne << " " << form;
            EXPECT_EQ(records.size(), 2u);
        }
    }
}

TEST(Jtopo_rec_list_decoder, stored_numbers_below_the_largest_are_deltas_from_it)
{
    Gdb::Jtopo_rec_list_decoder decoder;
    decoder.initialize(3, {}, {});
    const std::vector<std::uint8_t> bytes = { 9, 1, 0x0A, 3, 5, 0x08, 1, 0x80, 200, 0x0E };
    std::vector<Gdb::Jtopo_rec_list_decoder::Record> records;
    decoder.decode(bytes.data(), bytes.data() + bytes.size(), true, records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].edge, 9);
    EXPECT_EQ(records[1].edge, 6);
    EXPECT_EQ(records[2].edge, 8);
    // Junctions stored [1, 5, 200]: the two-byte 200 stays, the others are
    // its deltas.
    EXPECT_EQ(records[0].other_junction, 199);
    EXPECT_EQ(records[1].other_junction, 195);
    EXPECT_EQ(records[2].other_junction, 200);
    EXPECT_TRUE(records[0].group_end);
    EXPECT_FALSE(records[1].group_end);
}

TEST(Jtopo_rec_list_decoder, broken_lists)
{
    Gdb::Jtopo_rec_list_decoder decoder;
    decoder.initialize(2, {}, {});
    std::vector<Gdb::Jtopo_rec_list_decoder::Record> records;
    const std::vector<std::uint8_t> no_last = { 1, 2, 0x0A, 1, 3, 0x0A, 1, 4, 0x0E };
    expect_network_failure<Common::Internal_error_exception>(19, "Jtopo_rec_list_decoder::decode",
        [&] { decoder.decode(no_last.data(), no_last.data() + no_last.size(), true, records); });
    // Records running past the junction's bytes: inside a packed integer,
    // before the flags, inside a flag area.
    for (const std::vector<std::uint8_t>& cut : { std::vector<std::uint8_t> { 1, 2, 0x0A, 0x80 },
             std::vector<std::uint8_t> { 1, 2 }, std::vector<std::uint8_t> { 1, 2, 0x02 } }) {
        Gdb::Jtopo_rec_list_decoder wide;
        wide.initialize(4, { 1, 2, 3, 4 }, { 5, 6 });
        expect_network_failure<Gdb::Transportation_network_corrupt_exception>(3068, "Jtopo_rec_list_decoder::decode",
            [&] { wide.decode(cut.data(), cut.data() + cut.size(), true, records); });
    }
    Gdb::Jtopo_rec_list_decoder empty;
    empty.initialize(0, {}, {});
    expect_network_failure<Common::Internal_error_exception>(19, "Jtopo_rec_list_decoder::decode",
        [&] { empty.decode(no_last.data(), no_last.data() + no_last.size(), true, records); });
}

TEST(Network_index_adjacencies, a_junction_without_records_answers_nothing_and_a_single_record_is_one_group)
{
    Opened opened(star(1), "single");
    EXPECT_TRUE(opened.query(3, 0, false, true).empty());
    EXPECT_EQ(opened.query(2, 0, false, true), (std::set<Entry_key> { { 1, 1, false, -1 } }));
    EXPECT_EQ(opened.query(1, 0, false, true), (std::set<Entry_key> { { 1, 2, true, -1 } }));
    EXPECT_EQ(opened.query(1, 0, false, false), (std::set<Entry_key> { { 1, 2, false, -1 } }));
    // Arriving at the dead end over edge 1 (travelled along, flag true):
    // policy 3 keeps the U-turn there.
    EXPECT_EQ(opened.query(2, 1, true, true), (std::set<Entry_key> { { 1, 1, false, -1 } }));
}

TEST(Network_index_adjacencies, the_hierarchy_limit_keeps_lower_levels_and_edges_of_no_range)
{
    Network_description network = star(4);
    network.edge_hierarchy_ranges = { { 1, 1 }, { 3, 2 } }; // edge 4 has no range
    Opened opened(network, "hierarchy");
    EXPECT_EQ(opened.query(1, 0, false, true, 1), (std::set<Entry_key> { { 1, 2, true, -1 }, { 4, 5, true, -1 } }));
    EXPECT_EQ(opened.query(1, 0, false, true, 2).size(), 4u);
    EXPECT_EQ(opened.query(1, 0, false, true, -1), (std::set<Entry_key> { { 4, 5, true, -1 } }));
}

TEST(Network_index_adjacencies, u_turn_policies_at_dead_ends_and_junctions_of_two_and_three_groups)
{
    // Junction 1 of the star with 1, 2 and 3 spokes, each spoke its own group:
    // arriving over edge 1 against its direction (flag false, forward).
    struct Expectation
    {
        std::int32_t groups;
        bool kept[5]; // policies 0-4
    };
    for (const Expectation& each : { Expectation { 1, { false, true, false, true, true } },
             Expectation { 2, { false, false, false, false, true } },
             Expectation { 3, { false, false, true, true, true } } }) {
        Opened opened(star(each.groups), "u_turn_" + std::to_string(each.groups));
        for (std::int32_t policy = 0; policy <= 4; ++policy) {
            opened.index->set_u_turn_policy(policy);
            const std::set<Entry_key> entries = opened.query(1, 1, false, true);
            EXPECT_EQ(entries.count({ 1, 2, true, -1 }) == 1, each.kept[policy])
                << each.groups << " groups, policy " << policy;
            EXPECT_EQ(entries.size(), std::size_t(each.groups - (each.kept[policy] ? 0 : 1)));
        }
    }
    // Groups of several records: the arriving record's whole group goes.
    Network_description grouped = star(4);
    grouped.junction_group_sizes = { { 2, 2 } };
    Opened opened(grouped, "u_turn_grouped");
    opened.index->set_u_turn_policy(3);
    EXPECT_EQ(opened.query(1, 2, false, true), (std::set<Entry_key> { { 3, 4, true, -1 }, { 4, 5, true, -1 } }));
    // Backward searches arrive over an edge whose record direction equals the
    // flag.
    EXPECT_EQ(opened.query(1, 4, true, false), (std::set<Entry_key> { { 1, 2, false, -1 }, { 2, 3, false, -1 } }));
}

TEST(Network_index_adjacencies, turns_label_or_remove_their_targets)
{
    Network_description network = star(3);
    network.turn_count = 4;
    network.turn_restriction_attributes = { 7 };
    network.turns = {
        { 1, 1, 2, true, false, false, 0 }, // indexed 1 → 2
        { 1, 1, 3, true, false, false, 1 }, // indexed 1 → 3, restricted
        { 1, 2, 1, false, true, false, 0 }, // edge form, backward searches, arriving 2 with flag false
        { 1, 2, 3, false, false, false, 0 }, // edge form, forward searches
    };
    Opened opened(network, "turns");
    opened.index->set_u_turn_policy(4);
    bool turn_restricted = true;
    // Without restrictions chosen, the restricted turn only labels.
    EXPECT_EQ(opened.query(1, 1, false, 1, false, true, 100, turn_restricted),
        (std::set<Entry_key> { { 1, 2, true, -1 }, { 2, 3, true, 1 }, { 3, 4, true, 2 } }));
    EXPECT_FALSE(turn_restricted);

    EXPECT_EQ(opened.index->turn_decoder().set_restrictions({ 7, 9 }), (std::vector<std::int32_t> { 9 }));
    EXPECT_EQ(opened.query(1, 1, false, 1, false, true, 100, turn_restricted),
        (std::set<Entry_key> { { 1, 2, true, -1 }, { 2, 3, true, 1 } }));
    EXPECT_TRUE(turn_restricted);

    // Forward over edge 2: only the forward edge-form record applies; the
    // backward one, whose selector equals the forward flag, is ignored.
    EXPECT_EQ(opened.query(1, 2, false, 2, false, true, 100, turn_restricted),
        (std::set<Entry_key> { { 1, 2, true, -1 }, { 2, 3, true, -1 }, { 3, 4, true, 4 } }));
    // Backward: the indexed records apply with their ends exchanged (the
    // search came over Q, targets P), and the backward edge-form record.
    EXPECT_EQ(opened.query(1, 2, true, 2, true, false, 100, turn_restricted),
        (std::set<Entry_key> { { 1, 2, false, 1 }, { 2, 3, false, -1 }, { 3, 4, false, -1 } }));
    // The backward edge-form record names the turn edge's flag as passed.
    EXPECT_EQ(opened.query(1, 2, true, 2, false, false, 100, turn_restricted).count({ 1, 2, false, 3 }), 1u);
}

TEST(Network_index_adjacencies, restriction_bits_answer_the_chosen_attributes_and_return_the_others)
{
    Network_description network = star(3);
    network.junction_restriction_attributes = { 4, 5 };
    network.edge_restriction_attributes = { 6 };
    network.junction_restrictions = { 0, 0, 0b10, 0, 0 }; // junction 3 restricted by attribute 5
    network.edges[0].along_restrictions = 1; // edge 1 closed along
    network.edges[1].along_restrictions = network.edges[1].against_restrictions = 1; // edge 2 closed both ways
    Opened opened(network, "restrictions");
    const auto [junctions, edges] = opened.index->adjacency_decoder().set_restrictions({ 5, 8 }, { 6, 3 });
    EXPECT_EQ(junctions, (std::vector<std::int32_t> { 8 }));
    EXPECT_EQ(edges, (std::vector<std::int32_t> { 3 }));
    bool turn_restricted;
    opened.index->query_adjacencies(1, 0, false, 0, false, true, 100, turn_restricted);
    EXPECT_EQ(opened.query(1, 0, false, true), (std::set<Entry_key> { { 3, 4, true, -1 } }));
    // Backward at junction 1 travels the spokes towards it: against.
    EXPECT_EQ(opened.query(1, 0, false, false), (std::set<Entry_key> { { 1, 2, false, -1 }, { 3, 4, false, -1 } }));
    const std::int32_t count = opened.index->query_adjacencies(2, 0, false, 0, false, true, 100, turn_restricted);
    ASSERT_EQ(count, 1);
    EXPECT_FALSE(opened.index->adjacency_entries()[0].junction_restricted);
    opened.index->query_adjacencies(1, 0, false, 0, false, false, 100, turn_restricted);
    EXPECT_TRUE(opened.index->adjacency_entries()[0].edge == 1);
    EXPECT_EQ(opened.index->query_adjacencies(3, 0, false, 0, false, true, 100, turn_restricted), 0);
}

TEST(Network_index_adjacencies, arriving_edges_missing_or_twice_and_turn_targets_beyond_the_list)
{
    Network_description network = star(2);
    Opened opened(network, "broken");
    bool turn_restricted;
    expect_network_failure<Common::Invalid_argument_exception>(3, "Network_index::decode_adjacencies",
        [&] { opened.index->query_adjacencies(1, 2, true, 0, false, true, 100, turn_restricted); });

    // Two records of edge 1 leaving the junction; a turn naming record 5.
    Gdb::Network_index& index = *opened.index;
    const std::vector<std::uint8_t> twice = { 1, 2, 0x0B, 1, 3, 0x0F };
    expect_network_failure<Gdb::Transportation_network_corrupt_exception>(
        3068, "Network_index::decode_adjacencies", [&] {
            index.decode_adjacencies(&twice.front(), &twice.back(), 1, false, 0, false, true, 100, turn_restricted);
        });
    expect_network_failure<Gdb::Transportation_network_corrupt_exception>(
        3068, "Network_index::decode_adjacencies", [&] {
            index.decode_adjacencies(&twice.front(), &twice.back(), 0, false, 1, false, true, 100, turn_restricted);
        });
    const std::vector<std::uint8_t> far_target = { 1, 2, 0x0E, 1, 0, 5, 0x01 };
    expect_network_failure<Gdb::Transportation_network_corrupt_exception>(
        3068, "Network_index::decode_adjacencies", [&] {
            index.decode_adjacencies(
                &far_target.front(), &far_target.back(), 1, true, 1, true, true, 100, turn_restricted);
        });
    const std::vector<std::uint8_t> cut_turn = { 1, 2, 0x0E, 1, 0 };
    expect_network_failure<Gdb::Transportation_network_corrupt_exception>(3068, "Turn_rec_decoder::decode", [&] {
        index.decode_adjacencies(&cut_turn.front(), &cut_turn.back(), 1, true, 1, true, true, 100, turn_restricted);
    });
}

} // namespace Adjacencies_test
