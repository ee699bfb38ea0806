#pragma once

#include "geometry/model/Geometry.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// A new empty geometry of a type code with the given description (null: the
// default (x,y) one). Codes of types not made here throw Invalid_argument
// with an empty message; curves (5123, 5124) are never made this way.
std::unique_ptr<Geometry> create_geometry(int type, const Vertex_description* description);

} // namespace Vexa_runtimecore::Geometry
