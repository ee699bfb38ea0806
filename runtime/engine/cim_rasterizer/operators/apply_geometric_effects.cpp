/*
 * Folds a list of geometric effects into a chain of cursors, in which each effect takes the cursor
 * built so far as its input. The symbol and symbol layer overloads only fetch their effects and
 * hand over to the list overload, which does the work.
 */
#include "cim_rasterizer/operators/apply_geometric_effects.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Geometric_effects.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Symbol_layer.h"

#include "geometry/model/Simple_geometry_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Geometry::Geometry_cursor> apply_geometric_effects(
    std::shared_ptr<Geometry::Geometry> geometry, const Geometric_effects& effects, double length_factor)
{
    std::shared_ptr<Geometry::Geometry_cursor> cursor;
    for (const auto& effect : effects.list()) {
        // Made only once the list proves non-empty, so an empty list returns null, while a list of
        // nothing but null effects still returns this plain cursor.
        if (!cursor)
            cursor = std::make_shared<Geometry::Simple_geometry_cursor>(geometry);
        if (effect)
            cursor = effect->apply(std::move(cursor), length_factor);
    }
    return cursor;
}

std::shared_ptr<Geometry::Geometry_cursor> apply_geometric_effects(
    std::shared_ptr<Geometry::Geometry> geometry, const Symbol& owner, double length_factor)
{
    return apply_geometric_effects(std::move(geometry), owner.geometric_effects(), length_factor);
}

std::shared_ptr<Geometry::Geometry_cursor> apply_geometric_effects(
    std::shared_ptr<Geometry::Geometry> geometry, const Symbol_layer& owner, double length_factor)
{
    return apply_geometric_effects(std::move(geometry), owner.geometric_effects(), length_factor);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
