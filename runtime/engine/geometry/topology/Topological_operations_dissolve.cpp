#include "geometry/topology/Topological_operations.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Plane_sweep_cracker_helper.h"
#include "geometry/topology/Topo_graph.h"
#include "geometry/topology/crack_and_cluster.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Geometry> Topological_operations::dissolve_shape_geometry(const std::shared_ptr<Geometry>& geometry,
    bool area, bool check_first, Progress_tracker* progress, double tolerance)
{
    if (geometry->is_empty())
        return geometry->clone();
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->add_geometry(*geometry);
    return dissolve_geometry(shape, g, area, check_first, progress, tolerance);
}

std::shared_ptr<Geometry> Topological_operations::dissolve_geometry(const std::shared_ptr<Edit_shape>& shape, int g,
    bool area, bool check_first, Progress_tracker* progress, double tolerance)
{
    graph_ = std::make_unique<Topo_graph>();
    face_rings_ = false;
    const int type = shape->get_geometry_type(g);
    const bool points = type == Geometry_type::Multi_point;
    std::vector<int> sorted;
    bool have_sorted = false;
    if (!check_first || points) {
        crack_and_cluster(*shape, progress, tolerance);
    } else {
        // Clean input, the usual case for outlines built by the engine
        // itself, is settled by one sweep; only unfinished work calls for the
        // passes of crack and cluster.
        Plane_sweep_cracker_helper sweep(*shape);
        sweep.crack_one_pass(tolerance);
        // The sweep's order spares the graph its sort, a lone path that the
        // sweep split at its crossings (a buffer's outline) included.
        if (sweep.get_rerun())
            crack_and_cluster(*shape, progress, tolerance);
        else if (shape->get_geometry_count() == 1)
            have_sorted = sweep.get_sorted_vertices(sorted);
    }
    const bool as_area = area && !points;
    if (as_area && have_sorted)
        graph_->set_edit_shape_for_area(g, progress, shape, std::move(sorted));
    else if (as_area)
        graph_->set_edit_shape_for_area(g, progress, shape);
    else if (have_sorted)
        graph_->set_edit_shape_for_geometry(g, progress, shape, std::move(sorted));
    else
        graph_->set_edit_shape_for_geometry(g, progress, shape);

    const int mask = graph_->get_geometry_id(g);
    reset_selection(mask + 1);
    selection_[std::size_t(mask)] = true;

    // The check-first road has not cracked with the full passes, so its
    // result is only known simple in the weak sense, at no tolerance.
    const int state = check_first ? 1 : 2;
    const double simple_tolerance = check_first ? 0.0 : tolerance;
    std::shared_ptr<Geometry> result;
    if (type == Geometry_type::Polygon || as_area) {
        result = shape->get_geometry(extract_polygon(g, -1, -1));
        auto* impl = static_cast<Multi_path_impl*>(result->get_impl());
        impl->set_is_known_simple(state, simple_tolerance);
        if (!check_first)
            impl->update_ring_flags();
    } else if (type == Geometry_type::Polyline) {
        result = shape->get_geometry(extract_polyline(-1));
        if (!check_first)
            result->get_impl()->set_is_known_simple(2, tolerance);
    } else if (points) {
        result = shape->get_geometry(extract_points());
        if (!check_first)
            result->get_impl()->set_is_known_simple(2, tolerance);
    } else {
        throw_internal_error();
    }
    return result;
}

} // namespace Vexa_runtimecore::Geometry
