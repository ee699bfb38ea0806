#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes the six files of a network index from a description of the network,
// for tests and benchmarks: nothing binary is committed. The writer encodes on
// its own, from the published layout, so that the reader is checked against
// an independent encoder.
namespace Tallyform_test {

// One weight of an element type: its value type and every element's value
// (booleans as 0 and 1), by EID − 1.
struct Weight_values
{
    std::int32_t type = 0; // 0 none, 1 boolean, 2 integer, 3 float, 4 double
    // The definition's hint; -1 lets the writer choose from the value set:
    // integers in [0, 255] as bytes, up to 512 distinct values as a table or a
    // constant, otherwise plain. Doubles take 2 (scaled half) or 3 (linear)
    // only when asked.
    std::int32_t hint = -1;
    std::vector<double> values;
};

struct Network_description
{
    std::int32_t version = 3;
    std::int32_t junction_count = 0;
    std::int32_t edge_count = 0;
    std::int32_t turn_count = 0;
    std::int32_t max_adjacency_records = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> junction_hierarchy_ranges;
    std::vector<std::pair<std::int32_t, std::int32_t>> edge_hierarchy_ranges;
    // The same number of weights for the three element types.
    std::vector<Weight_values> junction_weights;
    std::vector<Weight_values> edge_weights;
    std::vector<Weight_values> turn_weights;
    std::vector<std::int32_t> junction_restriction_attributes;
    std::vector<std::int32_t> edge_restriction_attributes;
    std::vector<std::int32_t> turn_restriction_attributes;
    std::int32_t sparse_junction_map_length = 0;
    std::int32_t sparse_edge_map_length = 0;
    bool junction_map_sparse = false;
    bool edge_map_sparse = false;
    struct Source
    {
        std::int32_t kind; // 0 junction, 1 edge, 2 turn
        std::int32_t first_oid; // 0 in versions 0 and 2
        std::int32_t last_oid;
    };
    std::vector<Source> sources;
    std::int32_t profile_count = -1;
    double profile_scale_maximum = 0;
    std::int32_t max_adjacency_bytes = 1000;
    std::int32_t max_chain_bytes = 1000;
    std::int32_t section0_mapped_prefix = 0;
    std::int32_t section5_mapped_prefix = 0;
    std::int32_t section8_mapped_prefix = 0;
    // The graph. When edges are given, the writer makes the adjacency
    // sections 0 and 1 from them: at each junction one record per edge end,
    // in edge EID order (an edge leaving the junction before one entering it).
    struct Edge
    {
        std::int32_t from;
        std::int32_t to;
        // Bits over the edge restriction attributes, by direction of travel.
        std::uint32_t along_restrictions = 0;
        std::uint32_t against_restrictions = 0;
    };
    std::vector<Edge> edges;
    // Bits over the junction restriction attributes, by junction EID − 1.
    std::vector<std::uint32_t> junction_restrictions;
    // Sizes of the consecutive record groups, by junction EID − 1; a junction
    // without an entry has one group per record.
    std::vector<std::vector<std::int32_t>> junction_group_sizes;
    // Turn records, turn EID = position + 1, stored at the junction. The
    // indexed form names the records of both edges; the edge form names the
    // arriving edge by EID with its direction flag and applies to backward
    // searches when backward is set.
    struct Turn
    {
        std::int32_t junction;
        std::int32_t from_edge;
        std::int32_t to_edge;
        bool indexed = true;
        bool backward = false;
        bool edge_direction = false;
        std::uint32_t restrictions = 0;
    };
    std::vector<Turn> turns;
    // Edge chains: when given, the writer makes sections 8 and 9 (every
    // element's EID pointing to its chain). Slots hold the regular edges
    // 0..K−2, then the hyperedges; code 1 opens a span at the element's first
    // position, 2 closes one at its last; -1 EIDs are gaps.
    struct Chain_element
    {
        std::int32_t eid; // -1: a gap
        std::int32_t code = 0;
    };
    struct Chain
    {
        std::int32_t edge_slot;
        std::vector<Chain_element> slots;
        std::vector<std::int32_t> junctions; // K, by position
        std::vector<float> fractions; // K − 2
        bool packed_position_count = false; // K as a packed integer even when it fits the spare bits
    };
    std::vector<Chain> chains;
    // Historical traffic: when given, the writer makes sections 5 to 7. One
    // profile makes the 4-byte record of every day, seven the 16-byte one;
    // the base value is coded under the profile scale maximum.
    struct Traffic_record
    {
        std::int32_t edge;
        bool along;
        double base;
        std::vector<std::uint16_t> profiles;
    };
    std::vector<Traffic_record> traffic;
    // The bytes of every section but the weight records (2-4) and, with
    // edges, chains or traffic, the adjacencies (0-1), chains (8-9) or
    // traffic (5-7).
    std::array<std::vector<std::uint8_t>, 16> sections;
};

struct Written_index
{
    std::vector<std::uint8_t> schema;
    // Byte positions in the schema after each item: where a truncated copy
    // stops between items.
    std::vector<std::size_t> item_ends;
    // Sizes of the sections as the reader sees them (rounded in version 0).
    std::array<std::int64_t, 16> section_sizes {};
    // Codec kind the writer chose for each weight: junctions, edges, turns.
    std::array<std::vector<std::int32_t>, 3> kinds;
    std::array<std::int32_t, 3> record_sizes {};
};

// Writes base_path + "_schema", "_adjacencies", "_weight_values",
// "_historical_traffic", "_edge_chains" and "_source_data".
Written_index write_network_index(const Network_description& network, const std::string& base_path);

// The two bytes of the scaled-half code nearest to value under the bias that
// the maximum gives (0xFFFF for a negative value).
std::uint16_t encode_scaled_half(double value, double maximum);

// The adjacency records of a junction as the writer lays them out: (edge,
// other junction, direction flag), in record order.
struct Written_record
{
    std::int32_t edge;
    std::int32_t other_junction;
    bool direction;
};
std::vector<Written_record> junction_records(const Network_description& network, std::int32_t junction);

// int32 values as a section's bytes.
std::vector<std::uint8_t> int32_section(const std::vector<std::int32_t>& values);

// A packed integer as the index stores it.
void append_packed_int(std::vector<std::uint8_t>& bytes, std::uint32_t value);

// A 16-bit code of the linear kind over [minimum, maximum].
std::uint16_t encode_linear(double value, double minimum, double maximum);

} // namespace Tallyform_test
