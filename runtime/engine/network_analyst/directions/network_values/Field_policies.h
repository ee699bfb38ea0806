#pragma once

#include "geodatabase/values/Row_value.h"
#include "network_analyst/view/Network_view_records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Which field of a source feature a field value evaluator reads, by network
// source id; an empty name means the source has no such field, and the
// default value applies there.

// One field per source, whatever the direction of travel. Edges met after
// an element and junctions read the field as it comes.
struct Simple_field
{
    static constexpr bool checks_every_value = false;

    const std::string& element_field(const Geodatabase::Source_object_range& range) const;
    const std::string& adjacency_field(const Geodatabase::Source_object_range& range) const;
    const std::string& junction_field(std::int32_t source) const;

    std::vector<std::string> field_names;
    Geodatabase::Row_value default_value;
};

// A field for travel along the feature's digitized direction, one against
// it (equal positions count as against) and one at junction features.
// Every value read must be of the default's type.
struct Directed_field
{
    static constexpr bool checks_every_value = true;

    const std::string& element_field(const Geodatabase::Source_object_range& range) const;
    const std::string& adjacency_field(const Geodatabase::Source_object_range& range) const;
    const std::string& junction_field(std::int32_t source) const;

    std::vector<std::string> along_names;
    std::vector<std::string> against_names;
    std::vector<std::string> junction_names;
    Geodatabase::Row_value default_value;
};

} // namespace Vexa_runtimecore::Network_analyst
