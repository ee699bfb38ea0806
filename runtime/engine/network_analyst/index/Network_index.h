#pragma once

#include "network_analyst/index/File_section.h"
#include "network_analyst/index/Network_index_schema.h"
#include "network_analyst/index/Network_index_sections.h"

#include <array>
#include <cstdint>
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

    const Network_index_schema* schema_;
    const Network_index_sections* sections_;
    Weight_set junction_weights_;
    Weight_set edge_weights_;
    Weight_set turn_weights_;
};

} // namespace Vexa_runtimecore::Geodatabase
