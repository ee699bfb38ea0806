#pragma once

#include "network_analyst/index/Edge_chain_decoder.h"
#include "network_analyst/index/File_section.h"
#include "network_analyst/index/Jtopo_rec_list_decoder.h"
#include "network_analyst/index/Network_index_schema.h"
#include "network_analyst/index/Network_index_sections.h"
#include "network_analyst/index/Turn_rec_decoder.h"

#include <array>
#include <cstdint>
#include <deque>
#include <istream>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The reader of a network's index for one user (one network view, one thread
// at a time) over the schema and sections that the network shares. It holds
// the scratch buffers its reads decode through, reserved once.
class Network_index
{
public:
    // One traversable adjacency of a junction: the edge, the junction at its
    // other end, the turn it is entered through (-1 none), the edge's
    // hierarchy level, whether it is travelled along its digitized direction,
    // and whether the other junction is restricted.
    // One edge of a line source object: its junctions and the fractions of
    // the object's length at its ends.
    struct Edge_info
    {
        std::int32_t edge;
        std::int32_t from_junction;
        std::int32_t to_junction;
        double from_fraction;
        double to_fraction;
    };

    struct Adjacency_entry
    {
        std::int32_t edge;
        std::int32_t other_junction;
        std::int32_t turn;
        std::int32_t level;
        bool along;
        bool junction_restricted;
        // The record's place in the junction's list.
        std::int32_t record;
    };

    using File_section = Geodatabase::File_section;
    using Section_sizes = std::array<std::int64_t, Network_index_sections::count>;

    // Reads base_path + "_schema" into schema and opens the sixteen sections
    // of the five data files: mapped whole where it can, else the parts the
    // higher hierarchy levels need, else through streams. mapping_budget
    // caps the bytes a stage may map (-1: no cap); a stage over it fails as
    // a mapping does.
    static void open(const std::string& base_path, Network_index_schema& schema, Network_index_sections& sections,
        std::int64_t mapping_budget = -1);
    static void read_schema_file_(std::istream& stream, Network_index_schema& schema, Section_sizes& sizes);
    static void open_file_sections_(const std::string& base_path, const Network_index_schema& schema,
        const Section_sizes& sizes, Network_index_sections& sections, std::int64_t mapping_budget = -1);

    Network_index(const Network_index_schema& schema, const Network_index_sections& sections);

    const Network_index_schema& schema() const noexcept { return *schema_; }

    // Weight w of an element, read through the family its definition names.
    bool get_junction_bool(std::int32_t eid, std::int32_t weight);
    std::int32_t get_junction_int(std::int32_t eid, std::int32_t weight);
    float get_junction_float(std::int32_t eid, std::int32_t weight);
    double get_junction_double(std::int32_t eid, std::int32_t weight);
    bool get_edge_bool(std::int32_t eid, std::int32_t weight);
    std::int32_t get_edge_int(std::int32_t eid, std::int32_t weight);
    float get_edge_float(std::int32_t eid, std::int32_t weight);
    double get_edge_double(std::int32_t eid, std::int32_t weight);
    bool get_turn_bool(std::int32_t eid, std::int32_t weight);
    std::int32_t get_turn_int(std::int32_t eid, std::int32_t weight);
    float get_turn_float(std::int32_t eid, std::int32_t weight);
    double get_turn_double(std::int32_t eid, std::int32_t weight);

    std::int32_t get_edge_hierarchy(std::int32_t edge) const;

    // Hints that an element's weight record is read soon, so that a search
    // waits for the records of a junction's adjacencies together.
    void prefetch_junction_weights(std::int32_t eid) const noexcept { prefetch_record(junction_weights_, eid); }
    void prefetch_edge_weights(std::int32_t eid) const noexcept { prefetch_record(edge_weights_, eid); }

    // The traversable adjacencies of a junction for a search arriving over
    // edge a (direction flag pa; none when 0 or less) with turns read for the
    // turn edge b (pb), forward or backward, up to a hierarchy level. The
    // entries stay at adjacency_entries() until the next query.
    std::int32_t query_adjacencies(std::int32_t junction, std::int32_t a, bool pa, std::int32_t b, bool pb,
        bool forward, std::int32_t hierarchy_limit, bool& turn_restricted);
    std::int32_t decode_adjacencies(const std::uint8_t* first, const std::uint8_t* last, std::int32_t a, bool pa,
        std::int32_t b, bool pb, bool forward, std::int32_t hierarchy_limit, bool& turn_restricted);
    const Adjacency_entry* adjacency_entries() const noexcept { return entries_.data(); }
    // Whether the list of the junction last queried holds turn records:
    // only then do its entries depend on the edge a search arrives over
    // beyond the arriving group a U-turn policy removes.
    bool junction_has_turn_records() const noexcept { return junction_has_turn_records_; }
    // The records of that junction, and those of the first 31 that the
    // level limit or the edge's tested restrictions left out (bit i for
    // record i): out for any arriving edge.
    std::int32_t record_count() const noexcept { return static_cast<std::int32_t>(records_.size()); }
    std::uint32_t closed_records() const noexcept { return closed_records_; }

    // 0 always removes the arriving edge, 1 keeps it at dead ends only, 2 at
    // junctions of three or more groups only, 3 everywhere but at junctions
    // of two groups, any other value never removes it.
    void set_u_turn_policy(std::int32_t policy) noexcept { u_turn_policy_ = policy; }
    std::int32_t u_turn_policy() const noexcept { return u_turn_policy_; }

    // Elements to their source objects: (source index, OID), (-1, -1) when
    // the slot belongs to no source.
    std::pair<std::int32_t, std::int32_t> get_source_object_for_edge(std::int32_t eid);
    std::pair<std::int32_t, std::int32_t> get_source_object_for_junction(std::int32_t eid);
    std::pair<std::int32_t, std::int32_t> get_source_object_for_turn(std::int32_t eid);
    // Source objects to their elements: the junction (-1 when none); the
    // edges of a line object in chain order, its hyperedges after them only
    // when asked.
    std::int32_t get_eid_for_junction_source_oid(std::int32_t source, std::int32_t oid);
    void get_edge_infos_for_source_oid(
        std::int32_t source, std::int32_t oid, bool with_hyperedges, std::vector<Edge_info>& infos);
    // The regular edges a hyperedge spans and the fractions of its positions.
    void get_hyperedge_children(
        std::int32_t hyperedge, std::vector<std::int32_t>& edges, std::vector<double>& fractions);

    // Base value and profile of an edge direction on a day (0 Sunday); the
    // lowest double and -1 without a record.
    std::pair<double, std::int32_t> get_historical_traffic(std::int32_t edge, bool along, std::int32_t day);

    // The view chooses here which restriction attributes the bits answer.
    Jtopo_rec_list_decoder& adjacency_decoder() noexcept { return adjacency_decoder_; }
    Turn_rec_decoder& turn_decoder() noexcept { return turn_decoder_; }

private:
    // One element type's weights: its section, codecs, count and scratch.
    struct Weight_set
    {
        int section;
        const std::vector<Weight_codec>* codecs;
        std::int32_t record_size;
        std::int32_t element_count;
        std::vector<std::uint8_t> scratch;
    };

    // The codec of a weight after the range and family checks, with record
    // at the element's record, or null when the codec is the family's
    // constant and nothing is read.
    const Weight_codec& weight_codec(Weight_set& set, std::int32_t eid, std::int32_t weight, std::int32_t constant_kind,
        const std::uint8_t*& record, const char* operation);
    bool get_bool(Weight_set& set, std::int32_t eid, std::int32_t weight, const char* operation);
    std::int32_t get_int(Weight_set& set, std::int32_t eid, std::int32_t weight, const char* operation);
    float get_float(Weight_set& set, std::int32_t eid, std::int32_t weight, const char* operation);
    double get_double(Weight_set& set, std::int32_t eid, std::int32_t weight, const char* operation);

    void initialize_decoders();
    void prefetch_record(const Weight_set& set, std::int32_t eid) const noexcept
    {
        if (eid >= 1 && set.record_size > 0)
            (*sections_)[set.section].prefetch(std::int64_t(set.record_size) * (eid - 1));
    }

    // Chain iteration over the record of an edge: result 0 regular edge, 1
    // hyperedge, 2 end.
    struct Chain_element
    {
        std::int32_t eid;
        std::int32_t from;
        std::int32_t to;
        std::int32_t result;
    };
    void read_chain_of_edge(std::int32_t edge, const char* operation);
    Chain_element next_chain_element();
    double chain_fraction(std::int32_t position) const;
    std::pair<std::int32_t, std::int32_t> source_object_of_slot_section(
        int section, std::int32_t eid, std::int32_t count, Source_defs::Kind kind, const char* operation);

    const Network_index_schema* schema_;
    const Network_index_sections* sections_;
    Weight_set junction_weights_;
    Weight_set edge_weights_;
    Weight_set turn_weights_;
    Jtopo_rec_list_decoder adjacency_decoder_;
    Turn_rec_decoder turn_decoder_;
    std::int32_t u_turn_policy_ = 3;
    std::vector<std::uint8_t> adjacency_scratch_;
    std::vector<Jtopo_rec_list_decoder::Record> records_;
    std::vector<std::uint8_t> excluded_; // bytes: set and read once per record
    std::vector<std::int32_t> levels_;
    std::vector<std::int32_t> turns_;
    std::vector<Adjacency_entry> entries_;
    bool junction_has_turn_records_ = false;
    std::uint32_t closed_records_ = 0;
    Edge_chain_decoder chain_decoder_;
    std::vector<std::uint8_t> chain_scratch_;
    std::vector<std::uint8_t> slot_scratch_;
    std::vector<std::uint8_t> traffic_scratch_; // an edge's chain slot, beside a decoded chain
    std::vector<Edge_chain_decoder::Slot> chain_slots_;
    std::vector<std::int32_t> chain_junctions_;
    const std::uint8_t* chain_fractions_ = nullptr;
    std::int32_t chain_cursor_ = -1;
    std::deque<std::pair<std::int32_t, bool>> span_queue_; // (position, opens)
};

} // namespace Vexa_runtimecore::Geodatabase
