// Source slots, the maps between elements and source objects, and edge
// chains with gaps and hyperedges.

#include "network_analyst/index/Edge_chain_decoder.h"
#include "network_analyst/index/Network_index.h"
#include "network_analyst/index/Source_defs.h"

#include "network_analyst/Network_index_writer.h"
#include "network_analyst/support/Opened_network_index.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Source_maps_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;
using Edge_info = Gdb::Network_index::Edge_info;

// Compares the fractions exactly. Expected values must therefore go through the same conversion
// from float to double as the stored ones.
bool operator_equal(const Edge_info& a, const Edge_info& b)
{
    return a.edge == b.edge && a.from_junction == b.from_junction && a.to_junction == b.to_junction
        && a.from_fraction == b.from_fraction && a.to_fraction == b.to_fraction;
}

void expect_infos(const std::vector<Edge_info>& actual, const std::vector<Edge_info>& expected)
{
    // ASSERT leaves this helper when the sizes differ, so the loop cannot index past the shorter
    // list. The calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(operator_equal(actual[i], expected[i]))
            << i << ": " << actual[i].edge << " " << actual[i].from_junction << "-" << actual[i].to_junction << " "
            << actual[i].from_fraction << "-" << actual[i].to_fraction;
}

// Four line features: A one edge; B four edges and a hyperedge over all of
// them; C three edges and a hyperedge over the last two, K packed after a
// code in bits 6-7; D three slots with a gap in the middle.
Network_description chained_network(std::int32_t version, bool sparse_junctions)
{
    Network_description network;
    network.version = version;
    network.junction_count = 12;
    network.edge_count = 12;
    network.turn_count = 2;
    const std::int32_t first = version == 3 ? 1 : 0;
    // Source 0 and source 2 are junctions, 1 is the edge source and 3 the turn source. In version
    // 3 the junction sources hold OIDs 1-10 and 3-4, together 12 slots; in version 2 they hold
    // 0-10 and 0-4, so the same slot can lead to another object.
    network.sources = { { 0, first, 10 }, { 1, 0, 3 }, { 0, version == 3 ? 3 : 0, 4 }, { 2, 0, 1 } };
    // A chain lists its source slot, its elements, its junctions and its inner fractions. Code 1
    // opens a hyperedge and 2 closes it, and the element after the close is the hyperedge: 6
    // covers edges 2 to 5. An EID of -1 is a gap. For n slots there are n + 1 junctions and n - 1
    // fractions, as 0 and 1 at the ends are implied.
    network.chains = {
        { 0, { { 1 } }, { 1, 2 }, {} },
        { 1, { { 2, 1 }, { 3 }, { 4 }, { 5, 2 }, { 6 } }, { 1, 3, 4, 5, 6 }, { 0.25f, 0.5f, 0.75f } },
        { 2, { { 7 }, { 8, 1 }, { 9, 2 }, { 10 } }, { 7, 8, 9, 10 }, { 0.2f, 0.6f } },
        { 3, { { 11 }, { -1 }, { 12 } }, { 10, 11, 12, 1 }, { 0.3f, 0.7f } },
    };
    std::vector<std::int32_t> junction_slots;
    for (std::int32_t j = 0; j < 12; ++j)
        junction_slots.push_back(j);
    // Junction j has slot j - 1, and the turn slots below are swapped: turn 1 has slot 1.
    network.sections[10] = Tallyform_test::int32_section(junction_slots);
    network.sections[13] = Tallyform_test::int32_section({ 1, 0 });
    // One edge for each edge source slot, the first of its chain. It is enough to find the record
    // that holds the other edges of the same object.
    network.sections[12] = Tallyform_test::int32_section({ 1, 2, 7, 11 });
    if (sparse_junctions) {
        network.junction_map_sparse = true;
        network.sparse_junction_map_length = 3;
        // Three ascending slots come first, then the junctions for them: slot 0 leads to 5, slot 3
        // to 6 and slot 10 to 9.
        network.sections[11] = Tallyform_test::int32_section({ 0, 3, 10, 5, 6, 9 });
    } else {
        network.sections[11] = Tallyform_test::int32_section({ 4, 0, -1, 8, 9, 10, 11, 12, 1, 2, 3, 7, 6 });
    }
    return network;
}

using Opened = Opened_network_index;

TEST(Source_defs, slots_run_over_the_sources_of_one_kind)
{
    Gdb::Source_defs defs;
    ASSERT_TRUE(defs.add_source(Gdb::Source_defs::junction, 1, 10));
    ASSERT_TRUE(defs.add_source(Gdb::Source_defs::edge, 5, 7));
    ASSERT_TRUE(defs.add_source(Gdb::Source_defs::junction, 3, 4));
    // Source 0 covers slots 0 to 9, so the first OID of source 2 gets slot 10. The edge source
    // between them does not count, because slots are numbered per kind.
    EXPECT_EQ(defs.get_slot(2, 3), 10);
    EXPECT_EQ(defs.get_source_oid(Gdb::Source_defs::junction, 11), std::make_pair(2, 4));
    // OIDs 5 to 7 fill slots 0 to 2. Slot 3, OID 4 and the unknown source 3 give -1 rather than an
    // exception.
    EXPECT_EQ(defs.get_source_oid(Gdb::Source_defs::edge, 3), std::make_pair(-1, -1));
    EXPECT_EQ(defs.get_source_oid(Gdb::Source_defs::edge, 2), std::make_pair(1, 7));
    EXPECT_EQ(defs.get_slot(1, 4), -1);
    EXPECT_EQ(defs.get_slot(3, 0), -1);
    EXPECT_EQ(defs.get_source_oid(Gdb::Source_defs::junction, -1), std::make_pair(-1, -1));
    EXPECT_EQ(defs.slot_total(Gdb::Source_defs::junction), 12);

    // An empty source takes no slots and is passed over.
    Gdb::Source_defs with_empty;
    ASSERT_TRUE(with_empty.add_source(Gdb::Source_defs::turn, 8, 7));
    ASSERT_TRUE(with_empty.add_source(Gdb::Source_defs::turn, 0, 1));
    EXPECT_EQ(with_empty.get_source_oid(Gdb::Source_defs::turn, 0), std::make_pair(1, 0));
    EXPECT_EQ(with_empty.slot_total(Gdb::Source_defs::turn), 2);

    EXPECT_FALSE(with_empty.add_source(Gdb::Source_defs::edge, -1, 3));
    EXPECT_FALSE(with_empty.add_source(Gdb::Source_defs::edge, 5, 3));
    // OIDs 0 to INT32_MAX - 1 take INT32_MAX slots, the most an int32 can count. One further slot
    // would overflow the total, so the next source is refused although its own range is valid.
    ASSERT_TRUE(with_empty.add_source(Gdb::Source_defs::edge, 0, INT32_MAX - 1));
    EXPECT_FALSE(with_empty.add_source(Gdb::Source_defs::edge, 0, 0));
}

TEST(Network_index_source_maps, chains_give_their_edges_junctions_and_fractions)
{
    for (std::int32_t version : { 2, 3 }) {
        SCOPED_TRACE(version);
        // Version 3 runs with the sparse junction map and version 2 with the dense one, so both
        // layouts pass through the same expectations.
        Opened opened(chained_network(version, version == 3), "chains_" + std::to_string(version));
        Gdb::Network_index& index = *opened.index;
        std::vector<Edge_info> infos;

        index.get_edge_infos_for_source_oid(1, 0, true, infos);
        expect_infos(infos, { { 1, 1, 2, 0.0, 1.0 } });

        // With false the hyperedge is left out and four edges remain. The third argument is what
        // brings it back as the last entry in the next call, which also shows that the output
        // vector is replaced and not appended to.
        index.get_edge_infos_for_source_oid(1, 1, false, infos);
        expect_infos(
            infos, { { 2, 1, 3, 0.0, 0.25 }, { 3, 3, 4, 0.25, 0.5 }, { 4, 4, 5, 0.5, 0.75 }, { 5, 5, 6, 0.75, 1.0 } });
        index.get_edge_infos_for_source_oid(1, 1, true, infos);
        ASSERT_EQ(infos.size(), 5u);
        expect_infos({ infos[4] }, { { 6, 1, 6, 0.0, 1.0 } });

        index.get_edge_infos_for_source_oid(1, 2, true, infos);
        // The file stores floats, and 0.2f widened to double is not the double 0.2. The quarters
        // of chain B are exact in binary, so plain literals do for them.
        const double f02 = 0.2f;
        const double f06 = 0.6f;
        // Hyperedge 10 starts where edge 8 starts and ends where edge 9 ends: junctions 8 to 10,
        // fractions 0.2 to 1.
        expect_infos(
            infos, { { 7, 7, 8, 0.0, f02 }, { 8, 8, 9, f02, f06 }, { 9, 9, 10, f06, 1.0 }, { 10, 8, 10, f02, 1.0 } });

        // The gap between positions 1 and 2 yields nothing; its neighbours keep
        // their fractions.
        index.get_edge_infos_for_source_oid(1, 3, true, infos);
        // The three slots split at 0.3 and 0.7. Edge 11 has the first and edge 12 the third, from
        // junction 12 to 1; the part from 0.3 to 0.7 belongs to the gap.
        expect_infos(infos, { { 11, 10, 11, 0.0, double(0.3f) }, { 12, 12, 1, double(0.7f), 1.0 } });

        std::vector<std::int32_t> children;
        std::vector<double> fractions;
        index.get_hyperedge_children(6, children, fractions);
        EXPECT_EQ(children, (std::vector<std::int32_t> { 2, 3, 4, 5 }));
        // There is one fraction more than there are children: child i runs from fraction i to
        // fraction i + 1.
        EXPECT_EQ(fractions, (std::vector<double> { 0.0, 0.25, 0.5, 0.75, 1.0 }));
        index.get_hyperedge_children(10, children, fractions);
        EXPECT_EQ(children, (std::vector<std::int32_t> { 8, 9 }));

        EXPECT_EQ(index.get_source_object_for_edge(4), std::make_pair(1, 1));
        EXPECT_EQ(index.get_source_object_for_edge(12), std::make_pair(1, 3));
        EXPECT_EQ(index.get_source_object_for_junction(3), std::make_pair(0, version == 3 ? 3 : 2));
        // Junction 11 has slot 10. Source 0 has 11 slots in version 2, so this is its OID 10; in
        // version 3 it has 10, and the slot is the first of source 2, OID 3.
        EXPECT_EQ(
            index.get_source_object_for_junction(11), version == 3 ? std::make_pair(2, 3) : std::make_pair(0, 10));
        EXPECT_EQ(index.get_source_object_for_turn(1), std::make_pair(3, 1));
    }
}

TEST(Network_index_source_maps, junction_maps_dense_and_sparse)
{
    Opened dense(chained_network(2, false), "dense_map");
    EXPECT_EQ(dense.index->get_eid_for_junction_source_oid(0, 0), 4);
    EXPECT_EQ(dense.index->get_eid_for_junction_source_oid(0, 1), -1); // stored 0
    EXPECT_EQ(dense.index->get_eid_for_junction_source_oid(0, 2), -1); // stored -1
    EXPECT_EQ(dense.index->get_eid_for_junction_source_oid(2, 0), 7); // slot 11, after OIDs 0-10

    // Sparse keys 0, 3, 10: junction source 0 has OIDs 1-10, source 2 OIDs 3-4.
    Opened sparse(chained_network(3, true), "sparse_map");
    // The OID becomes a slot before the lookup: OID 1 is slot 0, OID 4 is slot 3, and OID 3 of
    // source 2 is slot 10. Slots 1 and 11, asked for last, are not among the keys and give -1.
    EXPECT_EQ(sparse.index->get_eid_for_junction_source_oid(0, 1), 5);
    EXPECT_EQ(sparse.index->get_eid_for_junction_source_oid(0, 4), 6);
    EXPECT_EQ(sparse.index->get_eid_for_junction_source_oid(2, 3), 9);
    EXPECT_EQ(sparse.index->get_eid_for_junction_source_oid(0, 2), -1);
    EXPECT_EQ(sparse.index->get_eid_for_junction_source_oid(2, 4), -1);

    std::vector<Edge_info> infos;
    // A valid OID without a junction gives -1, but a source of the wrong kind, an OID outside its
    // source or an unknown source throws. Source 1 holds edges, and source 0 ends at OID 10.
    expect_network_failure<Common::Invalid_argument_exception>(3, "Network_index::get_eid_for_junction_source_oid",
        [&] { sparse.index->get_eid_for_junction_source_oid(1, 0); });
    expect_network_failure<Common::Invalid_argument_exception>(3, "Network_index::get_eid_for_junction_source_oid",
        [&] { sparse.index->get_eid_for_junction_source_oid(0, 11); });
    expect_network_failure<Common::Invalid_argument_exception>(3, "Network_index::get_edge_infos_for_source_oid",
        [&] { sparse.index->get_edge_infos_for_source_oid(0, 1, false, infos); });
    expect_network_failure<Common::Invalid_argument_exception>(3, "Network_index::get_edge_infos_for_source_oid",
        [&] { sparse.index->get_edge_infos_for_source_oid(4, 1, false, infos); });
}

TEST(Network_index_source_maps, a_hyperedge_outside_the_chain_of_its_record_is_refused)
{
    Network_description network = chained_network(2, false);
    Opened opened(network, "outside");
    // Point edge 1 at chain B's record.
    std::vector<std::int32_t> offsets(12);
    // Section 9 holds one offset per edge into the chain records of section 8, at index e for edge
    // e + 1.
    for (std::int32_t e = 0; e < 12; ++e)
        offsets[e] = opened.sections[9].get_value(e);
    offsets[0] = offsets[1];
    // The records now go in as raw bytes of sections 8 and 9, so the description of the chains has
    // to go. Section 8 is the first in its file, so reading its size from the start gives exactly
    // its bytes.
    network.chains.clear();
    network.sections[8].clear();
    std::ifstream chains(opened.base + "_edge_chains", std::ios::binary);
    network.sections[8].resize(static_cast<std::size_t>(opened.sections[8].size()));
    chains.read(reinterpret_cast<char*>(network.sections[8].data()), std::streamsize(network.sections[8].size()));
    network.sections[9] = Tallyform_test::int32_section(offsets);
    Opened patched(network, "outside_patched");
    std::vector<std::int32_t> children;
    std::vector<double> fractions;
    // The record found for edge 1 is well formed but lists edges 2 to 6, so the decoder has
    // nothing to object to. The mismatch has to be noticed by looking for the asked edge among the
    // decoded ones.
    expect_network_failure<Common::Invalid_argument_exception>(3, "Network_index::get_hyperedge_children",
        [&] { patched.index->get_hyperedge_children(1, children, fractions); });
    patched.index->get_hyperedge_children(6, children, fractions);
    EXPECT_EQ(children.size(), 4u);
}

TEST(Edge_chain_decoder, inconsistent_or_cut_records)
{
    Gdb::Edge_chain_decoder decoder;
    std::vector<Gdb::Edge_chain_decoder::Slot> slots;
    std::vector<std::int32_t> junctions;
    // The end of the vector is the single bound the decoder gets, so a record must fail before a
    // read would pass it. Slots and junctions are shared by the cases, which makes a decode after
    // a failure start from used vectors.
    const auto expect_internal = [&](std::vector<std::uint8_t> record) {
        expect_network_failure<Common::Internal_error_exception>(19, "Edge_chain_decoder::decode",
            [&] { decoder.decode(record.data(), record.data() + record.size(), slots, junctions); });
    };
    // One edge, K = 2 in the spare bits: slot, code byte 0b0111, EID, 2 junctions.
    const std::vector<std::uint8_t> one_edge = { 0, 0, 0, 0, 0x07, 5, 2, 1 };
    // The result points behind the last byte consumed, here the end of the 8 bytes: 4 for the
    // slot, then the codes, the EID and two junctions.
    EXPECT_EQ(decoder.decode(one_edge.data(), one_edge.data() + one_edge.size(), slots, junctions),
        one_edge.data() + one_edge.size());
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].eid, 5);
    EXPECT_EQ(junctions, (std::vector<std::int32_t> { 2, 1 }));

    // Cuts of 0 to 7 bytes end the record within or before each field in turn. A decoder that
    // checks the end for some fields but not for others would pass the whole record above and fail
    // here.
    for (std::size_t cut = 0; cut < one_edge.size(); ++cut)
        expect_internal(std::vector<std::uint8_t>(one_edge.begin(), one_edge.begin() + cut));
    // An open code without its close: codes 1, 3.
    expect_internal({ 0, 0, 0, 0, 0b0100'1101, 5, 6, 2, 1 });
    // More elements than slots: codes 0, 0, 3 with K = 2 (G = -1).
    expect_internal({ 0, 0, 0, 0, 0b0111'0000, 5, 6, 7, 2, 1 });
    // K far beyond the record: a packed K - 2 of 2^28.
    expect_internal({ 0, 0, 0, 0, 0b1100'0000, 0xF0, 0, 0, 0, 5, 2, 1 });
    // A gap bitmap placing two gaps where one is due: codes 0, 3, K = 4.
    expect_internal({ 0, 0, 0, 0, 0b1100, 2, 0b011, 5, 6, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0 });
}

} // namespace Source_maps_test
