#include "geometry/geodetic/geodesic_computations/transform_point_in_place.h"

#include "geometry/base/Transformation_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int transform_local_system = 0;

double linear_factor(const Spatial_reference& spatial_reference)
{
    const auto unit = spatial_reference.get_unit();
    return unit != nullptr ? unit->get_factor() : 1.0;
}

} // namespace

int transform_point_in_place(
    const std::shared_ptr<Projection_transformation>& transformation, const Point_2D* in, int count, Point_2D* out)
{
    // Checked before anything is read: a negative count would otherwise be
    // taken as "nothing to do" by the copy and the scaling.
    if (count < 0)
        throw_invalid_argument("transform_point_in_place");
    if (transformation->is_identity()) {
        std::copy(in, in + count, out);
        return count;
    }
    const auto input = transformation->get_input_spatial_reference();
    const auto output = transformation->get_output_spatial_reference();
    if (input->get_coordinate_system_type() == transform_local_system
        && output->get_coordinate_system_type() == transform_local_system) {
        const double ratio = linear_factor(*input) / linear_factor(*output);
        for (int i = 0; i < count; ++i)
            out[i] = Point_2D(in[i].x * ratio, in[i].y * ratio);
        return count;
    }

    // Each point carries its index as its id through the projection, so the
    // points that come back find their slots; a NaN point is sent as (0, 0)
    // with id -1 and never written back. So is an infinite one, which the
    // projection would refuse for the whole call.
    auto points = std::make_shared<Multi_point>();
    points->add_attribute(Semantics::id);
    points->get_impl()->add_xy_pairs(in, count);
    for (int i = 0; i < count; ++i) {
        const bool lost = !std::isfinite(in[i].x) || !std::isfinite(in[i].y);
        points->set_attribute(Semantics::id, i, 0, lost ? -1 : i);
        if (lost)
            points->set_xy(i, 0.0, 0.0);
    }
    const auto projected = Operator_project::local()->execute(points, transformation, nullptr);
    const auto& result = static_cast<const Multi_point&>(*projected);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::fill(out, out + count, Point_2D(nan, nan));
    int written = 0;
    if (result.is_empty())
        return 0;
    for (int i = 0; i < result.get_point_count(); ++i) {
        const int id = result.get_attribute_as_int(Semantics::id, i, 0);
        if (id == -1)
            continue;
        out[id] = result.get_xy(i);
        ++written;
    }
    return written;
}

} // namespace Vexa_runtimecore::Geometry
