#pragma once

#include <string>

struct pe_object;

namespace Vexa_runtimecore::Geometry {

// The texts of the projection engine's coordinate-system objects: the keys
// of the coordinate-system caches and the spatial reference's own text. An
// object of the wrong kind gives the empty text.

// A geographic or projected system in the writer's key form, a-z upper-cased.
std::string coordinate_system_cache_key(const pe_object* coordsys);
// The same for a vertical system.
std::string vertical_coordinate_system_cache_key(const pe_object* vertcs);
// A geographic or projected system at verbosity -1, 0 or 1; any other
// verbosity throws Invalid_argument "verbosity".
std::string coordinate_system_text(const pe_object* coordsys, int verbosity);
std::string vertical_coordinate_system_text(const pe_object* vertcs);
// The compound system made of copies of the two, at verbosity -1, 0 or 1
// (else Invalid_argument "verbosity"); Bad_allocation when it cannot be made.
std::string compound_coordinate_system_text(const pe_object* horizontal, const pe_object* vertical, int verbosity);

} // namespace Vexa_runtimecore::Geometry
