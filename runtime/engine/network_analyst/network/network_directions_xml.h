#pragma once

#include "network_analyst/network/Network_directions.h"

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_reader;
class Xml_item_writer;

// The directions parts of a network definition document.

// NetworkDirections, when the directions have a length attribute.
void write_network_directions(Xml_item_writer& writer, const Network_directions& directions);
// NetworkSourceDirections of the source, when the directions have a length
// attribute and the source's record (the first of that name) has street name
// fields.
void write_source_directions(Xml_item_writer& writer, const Network_directions& directions, const std::string& source);

// Standing on NetworkDirections: fills the directions' own fields and stands
// on the next sibling, which must exist.
void read_network_directions(Xml_item_reader& reader, Network_directions& directions);
// Standing on NetworkSourceDirections: fills the record's fields; answers
// whether a sibling follows, on which the reader then stands.
bool read_source_directions(Xml_item_reader& reader, Source_directions& record);

} // namespace Vexa_runtimecore::Geodatabase
