#pragma once

#include "geodatabase/definitions/Item_definition.h"
#include "network_analyst/network/Network_definition_records.h"
#include "network_analyst/network/Network_directions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The definition of a network dataset as its catalog item stores it: the
// sources, the evaluated attributes (their position is the attribute index
// of the network), the assignments of evaluators to attributes and sources,
// the directions, historical traffic and time-zone settings. Filled by
// read_xml, written back by write_xml; the network keeps its own copy.
class Transportation_network_definition : public Item_definition
{
public:
    // The item type of a network dataset.
    static constexpr std::int32_t network_dataset_item_type = 7;

    std::int32_t item_type() const override { return network_dataset_item_type; }
    void write_xml(Xml_item_writer& writer, bool namespaces) const override;
    // Resets everything first. Bad_xml_exception on any structural mismatch,
    // Transportation_network_corrupt_exception for an assignment to an
    // attribute or source the definition lacks; the definition is then
    // partly filled.
    void read_xml(Xml_item_reader& reader) override;

    // Of the first exact match; -1 when none.
    std::int32_t attribute_index(const std::string& name) const;
    std::int32_t source_index(const std::string& name) const;

    std::int32_t spatial_reference_id = 0;
    std::vector<Network_source> sources;
    std::vector<Evaluated_network_attribute> attributes;
    // Empty when the network has no time zones.
    std::string time_zone_attribute_name;
    std::string time_zone_table_name;
    Network_directions directions;
    Traffic_data traffic_data;
    std::vector<Network_assignment> assignments;

private:
    void reset();
    void read_sources(Xml_item_reader& reader, const char* list, const char* item);
    void read_source(Xml_item_reader& reader, const char* item);
    void read_attributes(Xml_item_reader& reader);
    void read_network_assignments_(Xml_item_reader& reader);
    Network_assignment read_assignment(Xml_item_reader& reader) const;
    void read_traffic_data(Xml_item_reader& reader);

    void write_sources(Xml_item_writer& writer) const;
    void write_attributes(Xml_item_writer& writer) const;
    void write_assignments(Xml_item_writer& writer) const;
    void write_traffic_data(Xml_item_writer& writer) const;
};

} // namespace Vexa_runtimecore::Geodatabase
