#pragma once

#include "geometry/formats/json/Map_geometry.h"

namespace Vexa_runtimecore::Common {
class JSON_value;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Map_renderer {

// A service feature's "geometry" object, read from its value tree as the
// geometry JSON reader reads the tree's written text, of the geometry type
// given (0 for any) and without its spatial reference. A parsed tree is read
// in place, from the compact form the parser laid it out in; one that holds
// a string or a number without a text of its own (NaN, an infinity, which the
// text writes as null), or that was changed after parsing, is read from its
// text, so the answer and the failures are those of the text in every case.
Geometry::Map_geometry import_feature_geometry(const Common::JSON_value& geometry, int geometry_type);

} // namespace Vexa_runtimecore::Map_renderer
