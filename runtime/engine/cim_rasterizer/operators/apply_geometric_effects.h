#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Geometry_cursor;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effects;
class Symbol;
class Symbol_layer;

// The chain of the effects in list order over a cursor of `geometry`: one
// operator cursor per effect that has an operator, the last one returned.
// Null when there are no effects, so that the layers see the geometry
// itself. `length_factor` converts the effects' points into geometry units.
std::shared_ptr<Geometry::Geometry_cursor> apply_geometric_effects(
    std::shared_ptr<Geometry::Geometry> geometry, const Geometric_effects& effects, double length_factor);
std::shared_ptr<Geometry::Geometry_cursor> apply_geometric_effects(
    std::shared_ptr<Geometry::Geometry> geometry, const Symbol& owner, double length_factor);
std::shared_ptr<Geometry::Geometry_cursor> apply_geometric_effects(
    std::shared_ptr<Geometry::Geometry> geometry, const Symbol_layer& owner, double length_factor);

} // namespace Vexa_runtimecore::Cim_rasterizer
