#pragma once

#include "network_analyst/network/Transportation_network_definition.h"

#include <cstdint>
#include <string>

// Network definitions made in code, for the tests and benchmarks of the
// network package.
namespace network_samples {

// "City_ND": two edge sources (Streets, Ferries, the second not locatable),
// one junction source, the system junction source, one turn source;
// attributes of every usage and data type with parameters of each value type,
// a default assignment and source assignments (one against digitized),
// traffic data starting at 450 minutes, time-zone names and directions.
Vexa_runtimecore::Geodatabase::Transportation_network_definition city_definition();

// A plain network with the given number of cost attributes, each with one
// parameter and a default assignment.
Vexa_runtimecore::Geodatabase::Transportation_network_definition wide_definition(std::int32_t attributes);

// The definition's document as write_xml makes it.
std::string document_of(
    const Vexa_runtimecore::Geodatabase::Transportation_network_definition& definition, bool namespaces);

// The definition read from a document; reader failures propagate.
Vexa_runtimecore::Geodatabase::Transportation_network_definition read_document(const std::string& text);

} // namespace network_samples
