/*
 * Projects bare arrays of 2D or 3D points by wrapping them in a temporary multipoint for the
 * project operator. The two public overloads share one template, which checks its arguments, then
 * tries the cheap ways out (a plain copy, a plain scale) before it pays for the pipeline. On the
 * pipeline path, points that are not finite are left out both before and after projecting, so the
 * returned count may be lower than the input count and output positions no longer match input
 * positions.
 */
#include "geometry/projecting/project/project_point_arrays.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// A reference without a unit counts as factor 1.
double array_unit_factor(const Spatial_reference& spatial_reference)
{
    const std::shared_ptr<Unit> unit = spatial_reference.get_unit();
    return unit != nullptr ? unit->get_factor() : 1.0;
}

// The scale between two local references, or NaN when the pair is not local.
double local_scale(const Projection_transformation& transformation)
{
    const std::shared_ptr<Spatial_reference> input = transformation.get_input_spatial_reference();
    const std::shared_ptr<Spatial_reference> output = transformation.get_output_spatial_reference();
    if (input->get_coordinate_system_type() != Spatial_reference::local
        || output->get_coordinate_system_type() != Spatial_reference::local)
        return std::numeric_limits<double>::quiet_NaN();
    // With an input factor of 0.3048 and an output factor of 1, a coordinate of 10 becomes 3.048.
    return array_unit_factor(*input) / array_unit_factor(*output);
}

// Null arrays pass when count is 0, so an empty run needs no buffers.
void check(
    const std::shared_ptr<Projection_transformation>& transformation, const void* input, int count, const void* output)
{
    if (transformation == nullptr || count < 0 || (count > 0 && (input == nullptr || output == nullptr)))
        throw_invalid_argument();
}

template <typename P>
void copy_points(const P* input, int count, P* output)
{
    // memmove allows the two arrays to overlap. It copies raw bytes, so P has to stay a plain
    // coordinate type.
    if (input != output && count > 0)
        std::memmove(static_cast<void*>(output), input, sizeof(P) * std::size_t(count));
}

Point_2D scaled(const Point_2D& p, double f)
{
    return Point_2D(p.x * f, p.y * f);
}

Point_3D scaled(const Point_3D& p, double f)
{
    return Point_3D { p.x * f, p.y * f, p.z * f };
}

// The add_points and query_points overloads choose the 2D or 3D calls by point type, which lets
// project_points and copy_back be written once.
void add_points(Multi_point& points, const Point_2D* input, int count)
{
    points.get_impl()->add_xy_pairs(input, count);
}

void add_points(Multi_point& points, const Point_3D* input, int count)
{
    points.add_attribute(Semantics::z);
    points.get_impl()->add_points_3D(input, count);
}

void query_points(const Multi_point& points, Point_2D* output, int count)
{
    points.query_coordinates_2D(output, count, 0, -1);
}

void query_points(const Multi_point& points, Point_3D* output, int count)
{
    points.query_coordinates_3D(output, count, 0, -1);
}

// Only x and y count: a point with a NaN z still goes through the projection.
template <typename P>
bool is_finite(const P& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The projected survivors of the temporary multipoint; fewer than the input
// when a horizon took some. A point the projection gave back as NaN was not
// converted either: the rest close up over it.
template <typename P>
int copy_back(const std::shared_ptr<Geometry>& result, int count, P* output)
{
    if (result == nullptr || result->is_empty())
        return 0;
    const auto& points = static_cast<const Multi_point&>(*result);
    // The lower of the two counts keeps the query within the room the caller gave.
    const int n = std::min(count, points.get_point_count());
    query_points(points, output, n);
    // The order of the survivors is kept: a good point, a NaN point and a good point become two
    // good points at the front, and the result is 2. What lies behind them is left over and has no
    // meaning.
    return static_cast<int>(std::remove_if(output, output + n, [](const P& p) { return !is_finite(p); }) - output);
}

template <typename P>
int project_points(const Operator_project& project, const std::shared_ptr<Projection_transformation>& transformation,
    const P* input, int count, P* output)
{
    check(transformation, input, count, output);
    // An identity returns every point, those with NaN coordinates included, because the filter
    // further down is not reached.
    if (transformation->is_identity()) {
        copy_points(input, count, output);
        return count;
    }
    const double f = local_scale(*transformation);
    if (!std::isnan(f)) {
        // Each output depends only on the input at the same index, so input and output may be the
        // same array.
        for (int i = 0; i < count; ++i)
            output[i] = scaled(input[i], f);
        return count;
    }
    // A NaN or infinite coordinate has no place on the earth, and the
    // pipeline's turn loops need finite bounds: such points are left out.
    std::vector<P> finite;
    if (!std::all_of(input, input + count, is_finite<P>)) {
        std::copy_if(input, input + count, std::back_inserter(finite), is_finite<P>);
        // From here input points into the vector, which is why that is declared outside this
        // block. The reduced count also becomes the limit for copy_back.
        input = finite.data();
        count = static_cast<int>(finite.size());
    }
    // Reached with 0 for an empty run or when no point was finite; output is then left untouched.
    if (count == 0)
        return 0;
    Static_shared_ptr<Multi_point> points;
    add_points(*points.get(), input, count);
    return copy_back(project.execute(points.shared(), transformation, nullptr), count, output);
}

} // namespace

int project_point_array(const Operator_project& project,
    const std::shared_ptr<Projection_transformation>& transformation, const Point_2D* input, int count,
    Point_2D* output)
{
    return project_points(project, transformation, input, count, output);
}

int project_point_array(const Operator_project& project,
    const std::shared_ptr<Projection_transformation>& transformation, const Point_3D* input, int count,
    Point_3D* output)
{
    return project_points(project, transformation, input, count, output);
}

} // namespace Vexa_runtimecore::Geometry
