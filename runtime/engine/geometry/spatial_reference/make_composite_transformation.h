#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation;

// A chain of up to two steps by factory code (0: none), inverted as a whole
// when reverse_all. A first code of 0 gives the empty chain: no datum shift
// applies. Null when a code names no transformation the engine can build.
std::shared_ptr<Composite_geographic_transformation> make_composite_transformation(
    int first_code, bool first_reversed, int second_code, bool second_reversed, bool reverse_all);

} // namespace Vexa_runtimecore::Geometry
