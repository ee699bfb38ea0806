#pragma once

#include "cim_rasterizer/operators/Transformation_cursor.h"

#include "cim_rasterizer/operators/Path_sequence.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Geometry_cursor;
class Multi_path;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

// The base of the placements that work path by path: it pulls the polylines
// and polygons it accepts from its input and asks the placement for the
// markers of each path in turn. Empty geometries and every other kind are
// skipped, and a geometry ends once it has max_markers_per_geometry.
class Path_transformation_cursor : public Transformation_cursor
{
public:
    std::shared_ptr<Geometry::Transformation_2D> next() override;

protected:
    Path_transformation_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, bool accept_polygons, bool accept_polylines);

    // The next marker of the path in the shared transformation, or null when
    // the path has no further one. A placement that may have more for the
    // same path sets repeat_path, and clears it once the path is used up.
    virtual std::shared_ptr<Geometry::Transformation_2D> transformation_for_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
        = 0;

    bool repeat_path = false;

private:
    bool accepts(const Geometry::Geometry& geometry) const;

    std::shared_ptr<Geometry::Geometry_cursor> input_;
    bool accept_polygons_;
    bool accept_polylines_;
    Path_sequence paths_;
    int markers_ = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
