/*
 * Gathers the sketched polylines and the dissolved polygons into one edit shape and has
 * auto_complete_polygons make the new polygons from it. The constructor only stores its inputs,
 * and set_polygons supplies the polygons before the first next(). That first next() runs compute()
 * once; from then on the calls pass through to the result cursor, or give null where there is
 * none.
 */
#include "geometry/topology_operators/auto_complete/Operator_auto_complete_cursor.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/overlay/auto_complete_polygons.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/calculate_tolerance.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Operator_auto_complete_cursor::Operator_auto_complete_cursor(std::shared_ptr<Geometry_cursor> polylines,
    std::shared_ptr<Spatial_reference> spatial_reference, Progress_tracker* progress_tracker)
    : polylines_(std::move(polylines))
    , spatial_reference_(std::move(spatial_reference))
{
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Operator_auto_complete_cursor::next()
{
    // Cleared only after compute() has returned, so a finished computation is not repeated even
    // when it left no result.
    if (pending_) {
        compute();
        pending_ = false;
    }
    return result_ ? result_->next() : nullptr;
}

int Operator_auto_complete_cursor::get_geometry_id()
{
    return result_ ? result_->get_geometry_id() : -1;
}

void Operator_auto_complete_cursor::compute()
{
    // The polylines all share one geometry of the shape, so a single id tells their edges from
    // polygon edges: three polylines give one add_geometry and two append_multi_path calls.
    auto shape = std::make_shared<Edit_shape>();
    Envelope_2D extent;
    int polyline = -1;
    for (std::shared_ptr<Geometry> g = polylines_->next(); g; g = polylines_->next()) {
        if (g->get_type() != Geometry_type::Polyline || g->is_empty())
            continue;
        if (polyline == -1)
            polyline = shape->add_geometry(*g);
        else
            shape->append_multi_path(polyline, *g);
        Envelope_2D envelope;
        g->query_envelope_2D(envelope);
        extent.merge(envelope);
    }
    // With no polyline taken the id is still -1 and result_ stays null. Returning here also leaves
    // the polygon cursor unread, which spares the union behind it.
    if (shape->get_total_point_count() == 0)
        return;
    // The conditional covers a cursor that was never given polygons; the step expression runs only
    // after a non-null geometry, so it needs no such test.
    for (std::shared_ptr<Geometry> g = polygons_ ? polygons_->next() : nullptr; g; g = polygons_->next()) {
        if ((g->get_type() & Geometry_kind::area) == 0 || g->is_empty())
            continue;
        Envelope_2D envelope;
        g->query_envelope_2D(envelope);
        extent.merge(envelope);
        shape->add_geometry(*g);
    }
    // Comes after both loops because the tolerance depends on the extent of polylines and polygons
    // together.
    const double tolerance = calculate_tolerance(spatial_reference_, extent, true);
    result_ = auto_complete_polygons(shape, polyline, &progress_tracker_, tolerance);
}

} // namespace Vexa_runtimecore::Geometry
