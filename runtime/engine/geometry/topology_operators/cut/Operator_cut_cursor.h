#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/topology_operators/cut/Shared_ptr_array.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The parts of one cut, all made by the constructor: [left, right] (either
// may be empty when the other is not), then each piece whose side cannot be
// told, then the part of the cuttee the cutter does not reach. Empty when
// nothing was cut.
class Operator_cut_cursor final : public Geometry_cursor
{
public:
    // A cutter that is not a polyline: Invalid_argument for one an edit
    // shape cannot hold (a point, a lone segment), Internal_error for any
    // other (a polygon, an envelope, a multipoint).
    Operator_cut_cursor(bool consider_touch, const Geometry& cuttee, const Geometry& cutter,
        const std::shared_ptr<Spatial_reference>& spatial_reference);

    // The parts in order, the very objects the cursor holds; null after the
    // last.
    std::shared_ptr<Geometry> next() override;
    // Every part comes from the one cuttee.
    int get_geometry_id() override { return 0; }

private:
    void cut_polyline_cuttee();
    void cut_polygon_cuttee();

    bool consider_touch_;
    const Geometry& cuttee_;
    const Geometry& cutter_;
    double tolerance_;
    int current_index_ = -1;
    Shared_ptr_array<Geometry> parts_;
};

} // namespace Vexa_runtimecore::Geometry
