#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Polygon;

// The union operator, for the horizon rings a projection asks to merge: the
// spatial reference stands below the operators, so this is declared here and
// defined beside the operator (operators/union).
std::shared_ptr<Polygon> unite_polygons(const std::shared_ptr<Polygon>& a, const std::shared_ptr<Polygon>& b);

} // namespace Vexa_runtimecore::Geometry
