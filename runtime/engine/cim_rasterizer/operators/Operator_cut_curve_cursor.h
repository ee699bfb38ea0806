#pragma once

#include "cim_rasterizer/operators/Path_geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// Each path of a polyline without its first `begin cut` and last `end cut`
// (lengths multiplied by the geometry's length factor), or, inverted, only
// those two pieces: the start piece forward, the end piece from the path's
// last vertex backwards. The result carries the length factor on, for the
// effects further down the chain.
class Operator_cut_curve_cursor final : public Path_geometry_cursor
{
public:
    // Property indexes of the effect.
    static constexpr int begin_cut_property = 0;
    static constexpr int end_cut_property = 1;
    static constexpr int invert_property = 2;

    Operator_cut_curve_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale);

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;

    double begin_cut_;
    double end_cut_;
    bool invert_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
