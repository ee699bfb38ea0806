/*
 * Projects all vertices of a multipath in one point-set call and rebuilds the paths around the
 * results. The refusals all come before the first write to instance, which is what keeps it
 * untouched on false.
 */
#include "geometry/geodetic/vertex_projection/project_vertices_fast.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/containers/Unowned_shared_ptr.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Compares the growth of the x extent with that of the pannable widths. With both widths 360, a
// path from 170 to 190 whose end comes back as -170 grows from 20 to 340, a ratio of 17, and is
// refused. A NaN ratio also fails the comparison. Two zero widths, as of a vertical line, agree
// without dividing.
bool widths_agree(double w_in, double w_out, double pannable_in, double pannable_out)
{
    if (w_in == 0.0 && w_out == 0.0)
        return true;
    if (w_in == 0.0 || w_out == 0.0)
        return false;
    return std::fabs((w_out / w_in) / (pannable_out / pannable_in) - 1.0) <= 1e-10;
}

} // namespace

bool project_vertices_fast(const Projection_transformation& transformation, const Geometry& geometry,
    Geometry& instance, Progress_tracker* progress_tracker)
{
    if ((geometry.get_type() & Geometry_kind::multi_path) == 0)
        return false;
    const auto& source = static_cast<const Multi_path&>(geometry);
    const auto input = transformation.get_input_spatial_reference();
    const auto output = transformation.get_output_spatial_reference();
    // Decided before the projection, which would be wasted on a refusal.
    if (!input->is_pannable())
        return false;

    auto vertices = std::make_shared<Multi_point>();
    vertices->add_points(source, 0, -1);
    // Lends the transformation to an interface that wants a shared pointer, without taking
    // ownership.
    Unowned_shared_ptr<Projection_transformation> borrowed(const_cast<Projection_transformation&>(transformation));
    const auto projected = Operator_project::local()->execute(vertices, borrowed.shared(), progress_tracker);
    const auto& points = static_cast<const Multi_point&>(*projected);
    // Positions are copied back by index below, so a single dropped vertex would shift all later
    // ones.
    if (points.get_point_count() != source.get_point_count())
        return false;

    Envelope_2D extent_in;
    Envelope_2D extent_out;
    source.query_envelope_2D(extent_in);
    points.query_envelope_2D(extent_out);
    const double pannable_in = input->get_pannable_extent().get_width();
    const double pannable_out = output->get_pannable_extent().get_width();
    if (!widths_agree(extent_in.get_width(), extent_out.get_width(), pannable_in, pannable_out))
        return false;

    // Unchecked: instance must be an empty geometry of the source's type, or the indices below
    // would not match its vertices.
    auto& target = static_cast<Multi_path&>(instance);
    for (int p = 0; p < source.get_path_count(); ++p)
        target.insert_path(-1, source, p, true);
    // The paths were copied with their old positions; only these are replaced now.
    for (int i = 0; i < points.get_point_count(); ++i)
        target.set_xy(i, points.get_xy(i));
    return true;
}

} // namespace Vexa_runtimecore::Geometry
