#pragma once

#include "cim_rasterizer/operators/Carto_operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry_cursor;
}

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// An operator that reshapes geometries: its cursor pulls the input cursor's
// geometries and hands out the reshaped ones.
class Geometric_effect_operator : public Carto_operator
{
public:
    // A new cursor over `input` holding the effect's parameters, its
    // distances multiplied by `scale`; nothing is read from the input yet.
    virtual std::shared_ptr<Geometry::Geometry_cursor> create_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale) const = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
