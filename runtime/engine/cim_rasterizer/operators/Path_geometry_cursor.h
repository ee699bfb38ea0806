#pragma once

#include "cim_rasterizer/operators/Path_sequence.h"

#include "geometry/model/Geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Envelope;
class Geometry;
class Multi_path;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

// The base of the effect cursors that work path by path: it pulls polylines
// and areas from its input and asks the effect for the results of each path
// in turn, so a multipart input yields one or more geometries per path and
// no result mixes two input paths. Points, multipoints, empty geometries and
// the kinds the effect does not accept yield nothing.
class Path_geometry_cursor : public Geometry::Geometry_cursor
{
public:
    std::shared_ptr<Geometry::Geometry> next() override;
    // Always -1: a result belongs to a path, not to an input geometry.
    int get_geometry_id() override { return geometry_id_; }

    // The polygon of one ring (xmin, ymin), (xmin, ymax), (xmax, ymax),
    // (xmax, ymin) that an envelope is processed as.
    static std::shared_ptr<Geometry::Multi_path> to_multipath(const Geometry::Envelope& envelope);

protected:
    Path_geometry_cursor(std::shared_ptr<Geometry::Geometry_cursor> input, bool accept_areas, bool accept_polylines);

    // The next result of the path, or null when the path has no further
    // one. An effect that has more for the same path sets repeat_path, and
    // clears it at the latest when it returns null for that path.
    virtual std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
        = 0;

    bool repeat_path = false;

private:
    // The accepted input converted for the path walk, or null to skip it.
    std::shared_ptr<Geometry::Multi_path> accepted(const std::shared_ptr<Geometry::Geometry>& geometry) const;

    std::shared_ptr<Geometry::Geometry_cursor> input_;
    int geometry_id_ = -1;
    bool accept_areas_;
    bool accept_polylines_;
    Path_sequence paths_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
