#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The label point of a geometry (see Operator_label_point): a Point is
// returned itself, any other empty geometry gives an empty Point with its
// description, and the result is otherwise a new (x, y) Point. A null
// geometry or a lone segment throws Invalid_argument.
std::shared_ptr<Geometry> calculate_label_point(std::shared_ptr<Geometry> geometry);

} // namespace Vexa_runtimecore::Geometry
