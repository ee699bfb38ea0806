#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Table;
class Transportation_network;
} // namespace Vexa_runtimecore::Geodatabase

namespace Vexa_runtimecore::Network_analyst {

class Traversal_result;

// The signposts along a leg, read from the network's signpost feature class
// and signpost streets table: which signpost stands at each element (the
// streets of its sequences 1, 2, ... match the elements from the one before
// on, or with sequences from 0 one of the next ten elements matches sequence
// 0), and its exit name, branches and destinations. Streets and texts load
// once per leg, in statements of at most ids_per_query ids each.
class Signpost_cache
{
public:
    static constexpr std::size_t ids_per_query = 500;

    struct Texts
    {
        std::string exit_name;
        std::vector<std::string> branches;
        std::vector<std::string> destinations;
    };

    // False when the network names no signpost tables; the tables must then
    // open. Resets what an earlier open read.
    bool open(const std::shared_ptr<Geodatabase::Transportation_network>& network);
    void set_traversal(Traversal_result& traversal);

    bool available() const noexcept { return available_; }
    std::int32_t maximum_sequence() const noexcept { return maximum_sequence_; }
    // The signpost at element i, -1 when none; "Route must be set before
    // accessing signpost data." before any leg.
    std::int64_t signpost_id(std::int32_t i);
    // Null when not available or element i has no signpost with texts.
    const Texts* signpost_texts(std::int32_t i);

private:
    struct Street_entry
    {
        std::int64_t source_index;
        std::int64_t edge_object_id;
        double from_position;
        double to_position;
    };
    struct Record
    {
        // Entries of the sequences the leg can reach; slot_count is the
        // highest sequence + 1 whether kept or not.
        std::vector<std::vector<Street_entry>> sequences;
        std::int64_t slot_count = 0;
    };

    void load_streets();
    void load_texts();
    std::int64_t compute(std::int32_t i);
    bool passes(const Record& record, std::int32_t p) const;
    bool matches(std::int32_t element, const std::vector<Street_entry>& sequence) const;

    bool available_ = false;
    std::shared_ptr<Geodatabase::Transportation_network> network_;
    std::shared_ptr<Geodatabase::Table> streets_;
    std::shared_ptr<Geodatabase::Table> signposts_;
    std::int32_t maximum_sequence_ = 0;
    Traversal_result* traversal_ = nullptr;
    std::vector<std::optional<std::int64_t>> ids_;
    std::unordered_map<std::int64_t, Record> street_map_;
    std::multimap<std::int64_t, std::int64_t> edge_index_;
    std::unordered_map<std::int64_t, Texts> texts_;
    bool streets_loaded_ = false;
    bool texts_loaded_ = false;
};

// The statistics statement over the signpost streets table: its smallest
// and its largest sequence. A name of letters, digits and underscores goes
// in as it is, any other quoted.
std::string sequence_statistics_sql(const std::string& streets_table);

} // namespace Vexa_runtimecore::Network_analyst
