#pragma once

#include "geometry/model/Envelope.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// The envelopes of a filter text: Base64 shape buffers joined by "|", each
// read as its envelope by the shape-buffer importer (an empty envelope for a
// piece that holds no envelope). Raises what the importer raises for a
// damaged buffer.
std::vector<Geometry::Envelope> decode_filter_envelopes(std::string_view text);

// The x and y box of a shape record's bytes (little-endian): the point of
// the point types 1, 9, 11 and 21, the stored box of the others. Empty for no
// bytes, the null shape, bytes too short for what their type stores, and a
// box that is not finite.
Geometry::Envelope shape_envelope(const std::uint8_t* bytes, std::size_t size);

// MATCH(filter text, shape bytes): 1 when the shape's envelope intersects
// one of the filter's envelopes, else NULL. The filter's envelopes are
// decoded once per statement.
void shapefile_match(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
