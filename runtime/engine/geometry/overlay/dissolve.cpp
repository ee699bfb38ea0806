#include "geometry/overlay/dissolve.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/overlay/overlay_operands.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topological_operations.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Geometry> dissolve_geometries(
    const std::shared_ptr<Geometry>* geometries, int count, const std::shared_ptr<Spatial_reference>& sr,
    Progress_tracker* progress)
{
    if (count < 2)
        throw_invalid_argument("not enough geometries to dissolve");
    int dimension = 0;
    for (int i = 0; i < count; ++i)
        dimension = std::max(dimension, geometries[i]->get_dimension());

    auto shape = std::make_shared<Edit_shape>();
    int target = -1;
    Envelope_2D extent;
    int loaded = 0;
    int fallback = -1;
    for (int i = 0; i < count; ++i) {
        const Geometry& geometry = *geometries[i];
        if (geometry.get_dimension() != dimension)
            continue;
        if (geometry.is_empty()) {
            if (fallback == -1)
                fallback = i;
            continue;
        }
        fallback = i;
        const auto operand = normalize_operand(geometries[i]);
        if (target == -1) {
            target = shape->add_geometry(*operand);
        } else if ((operand->get_type() & Geometry_kind::multi_path) != 0) {
            shape->append_multi_path(target, *operand);
        } else if (operand->get_type() == Geometry_type::Multi_point) {
            shape->append_multi_point(target, static_cast<const Multi_point&>(*operand));
        } else {
            throw_invalid_argument();
        }
        Envelope_2D loose;
        operand->query_loose_envelope_2D(loose);
        extent.merge(loose);
        ++loaded;
    }
    if (loaded < 2)
        return normalize_operand(geometries[fallback]);

    // The reference tolerance counts only for points: lines and areas are
    // dissolved at the numeric tolerance of their extent.
    const double tolerance = dimension == 0 ? calculate_tolerance(sr, extent, true)
                                            : calculate_tolerance(0.0, extent, true);
    Topological_operations operations;
    return operations.dissolve_geometry(shape, target, dimension == 2, true, progress, tolerance);
}

std::shared_ptr<Geometry> dissolve_with_topology(
    const std::shared_ptr<Geometry>& geometry, bool area, bool check_first, Progress_tracker* progress, double tolerance)
{
    Topological_operations operations;
    return operations.dissolve_shape_geometry(geometry, area, check_first, progress, tolerance);
}

std::shared_ptr<Geometry> dissolve_with_topology_ogc(
    const std::shared_ptr<Geometry>& geometry, Progress_tracker* progress, double tolerance)
{
    Topological_operations operations;
    operations.set_fix_self_tangency(true);
    return operations.dissolve_shape_geometry(geometry, false, false, progress, tolerance);
}

} // namespace Vexa_runtimecore::Geometry
