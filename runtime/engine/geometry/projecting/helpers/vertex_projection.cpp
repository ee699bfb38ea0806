/*
 * Converts vertex coordinates in place between projected and geographic systems, and between two
 * geographic systems. The multi-vertex functions copy interleaved x, y pairs through a stack
 * buffer in batches and write them back, while the point functions run the same batch helpers with
 * a count of one. Projecting in either direction saves the input x values, calls the engine, then
 * lets the side rule compare old and new x. The geographic path first gathers units, prime
 * meridians and the datum shift into one record, which decides between shifting and plain
 * rescaling.
 */
#include "geometry/projecting/helpers/vertex_projection.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/Composite_geographic_transformation_impl.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "projection/projecting/pe_projcs_points.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Also the size of the stack arrays in the batch helpers, so no count passed to them may exceed
// it.
constexpr int batch_size = 1000;

// Keeps a converted vertex on its input's side of the reference line near
// the wrap line.
struct Side_rule
{
    bool on = false;
    double width = 0.0;
    double input_reference = 0.0;

    // With a width of 360 the limit is 179: an input right of the reference whose converted x is
    // -180 comes out at 180, while one converted to -170 stays. An input exactly on the reference,
    // or a converted x of zero or NaN, has no side and is left alone.
    void apply(double* xy, const double* input_x, int count) const
    {
        if (!on)
            return;
        const double limit = width * 179.0 / 360.0;
        for (int i = 0; i < count; ++i) {
            double& x = xy[2 * i];
            const double s = (x > 0) - (x < 0);
            const double d = input_x[i] - input_reference;
            const double t = (d > 0) - (d < 0);
            if (s != 0 && t == -s && std::fabs(x) > limit)
                x -= s * width;
        }
    }
};

// A null system means there is no projection to run, which becomes an exception before any vertex
// is touched.
pe_projcs* projected_or_throw(const Spatial_reference& spatial_reference)
{
    pe_projcs* projcs = projected_system(spatial_reference);
    if (projcs == nullptr)
        throw_invalid_argument();
    return projcs;
}

// Runs convert over the geometry's positions in batches and tells the
// geometry once that its coordinates changed.
template <typename Convert>
void convert_in_batches(Geometry& geometry, Convert convert)
{
    // A geometry without a vertex store is refused; an empty one returns early, with no
    // modification notice.
    Multi_vertex_geometry_impl* impl = geometry.get_impl();
    if (impl == nullptr)
        throw_invalid_argument();
    const int n = impl->get_point_count();
    if (n == 0)
        return;
    auto positions = std::static_pointer_cast<Attribute_stream_of_dbl>(impl->get_attribute_stream(Semantics::position));
    double xy[2 * batch_size];
    // Offsets and lengths count doubles, two per point: 2500 points run as 1000, 1000 and 500, the
    // last read starting at double 4000.
    for (int start = 0; start < n; start += batch_size) {
        const int count = std::min(batch_size, n - start);
        positions->read_range_to_buffer(2 * start, 2 * count, xy);
        convert(xy, count);
        positions->write_range_from_buffer(2 * start, 2 * count, xy);
    }
    impl->notify_modified(Multi_vertex_geometry_impl::coordinates_changed);
}

// The result is a projected x, so the width comes from the projected reference's own extent, while
// the input side is judged against a longitude, zero when there is no record.
Side_rule forward_rule(const Spatial_reference& spatial_reference)
{
    Side_rule rule;
    if (!spatial_reference.is_pannable())
        return rule;
    rule.on = true;
    rule.width = spatial_reference.get_pannable_extent().get_width();
    const auto& value = static_cast<const Spatial_reference_impl&>(spatial_reference).get_coord_sys_value();
    const pe_proj_properties* record = value != nullptr ? value->get_horizon_record(false) : nullptr;
    rule.input_reference = record != nullptr ? record->value : 0.0;
    return rule;
}

// Here the result is a longitude, so the width is that of the geographic system's extent. The
// input side is the sign of the projected x, as input_reference stays 0.
Side_rule inverse_rule(const Spatial_reference& spatial_reference, double central_longitude)
{
    Side_rule rule;
    if (central_longitude != 0.0 || !spatial_reference.is_pannable())
        return rule;
    rule.on = true;
    rule.width = spatial_reference.get_gcs()->get_pannable_extent().get_width();
    return rule;
}

void project_forward(pe_projcs* projcs, const Side_rule& rule, double* xy, int count)
{
    // The engine overwrites xy, so the input x values the side rule needs are saved first.
    double input_x[batch_size];
    for (int i = 0; i < count; ++i)
        input_x[i] = xy[2 * i];
    pe_projcs_forward_points(projcs, count, xy);
    rule.apply(xy, input_x, count);
}

void project_inverse(pe_projcs* projcs, const Side_rule& rule, double central_longitude, double* xy, int count)
{
    double input_x[batch_size];
    for (int i = 0; i < count; ++i)
        input_x[i] = xy[2 * i];
    pe_projcs_inverse_points(projcs, count, central_longitude, xy);
    rule.apply(xy, input_x, count);
}

double finite_or_zero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// What a geographic shift needs of the transformation's two systems.
struct Geographic_pair
{
    double k_in = 1.0; // radians per unit
    double k_out = 1.0;
    double u_in = 1.0; // units per degree
    double u_out = 1.0;
    double prime_meridian_shift = 0.0; // output units
    const Composite_geographic_transformation_impl* shift = nullptr;
};

// The shift pointer is borrowed from the transformation, which must outlive the pair. A composite
// with no steps leaves it null, so callers then take the rescaling path.
Geographic_pair pair_of(const Projection_transformation& transformation)
{
    Geographic_pair pair;
    const pe_geogcs* in = geographic_system(*transformation.get_input_spatial_reference());
    const pe_geogcs* out = geographic_system(*transformation.get_output_spatial_reference());
    pair.k_in = radians_per_unit(in);
    pair.k_out = radians_per_unit(out);
    pair.u_in = units_per_degree(in);
    pair.u_out = units_per_degree(out);
    // In degrees, an input meridian at 2.5 and an output one at 0 turn longitude 10 into 12.5.
    pair.prime_meridian_shift = (prime_meridian_degrees(in) - prime_meridian_degrees(out)) * pair.u_out;
    auto composite = transformation.get_geographic_transformation();
    if (composite != nullptr && composite->get_size() > 0)
        pair.shift = static_cast<const Composite_geographic_transformation_impl*>(composite.get());
    return pair;
}

// The datum shift of one batch with the pole clamp and the continuity step.
void shift_batch(const Geographic_pair& pair, bool clamp_at_poles, bool continuity, double* xy, int count)
{
    const double ratio = pair.k_in / pair.k_out;
    double old_x[batch_size];
    double excess[batch_size];
    // The clamp is applied to input latitudes and so is in input units; the pole limit further
    // down is in output units, and the excess is scaled by the ratio in between.
    const double clamp = 89.9 * pair.u_in;
    for (int i = 0; i < count; ++i) {
        old_x[i] = xy[2 * i];
        excess[i] = 0.0;
        double& lat = xy[2 * i + 1];
        if (clamp_at_poles && std::fabs(lat) > clamp) {
            const double limit = std::copysign(clamp, lat);
            excess[i] = lat - limit;
            lat = limit;
        }
    }
    pair.shift->transform_points(pair.k_in, xy, count, pair.k_out);
    if (continuity && count > 0) {
        // 200 degrees in the output's unit: in radians a whole turn is 2π,
        // far below a bare 200.
        const double jump = 200.0 * pair.u_out;
        const double turn = 360.0 * pair.u_out;
        // The first vertex's own displacement is the yardstick. In degrees, if it moves from 10 to
        // 10.001, d is 0.001; a vertex going from 180 to -179.999 then has moved by -360 and is
        // put back at 180.001.
        const double d = xy[0] - old_x[0] * ratio;
        for (int i = 0; i < count; ++i) {
            const double moved = xy[2 * i] - old_x[i] * ratio - d;
            if (std::fabs(moved) > jump)
                xy[2 * i] -= std::copysign(turn, moved);
        }
    }
    // In degrees, latitude 89.95 was shifted as 89.9 and now gets its 0.05 back. This has to
    // follow the shift, and the final clamp keeps the sum from passing the pole.
    if (clamp_at_poles) {
        const double pole = 90.0 * pair.u_out;
        for (int i = 0; i < count; ++i) {
            if (excess[i] != 0.0)
                xy[2 * i + 1] = std::clamp(xy[2 * i + 1] + excess[i] * ratio, -pole, pole);
        }
    }
}

// Without a datum shift: the unit and the prime meridian only.
bool rescale_batch(const Geographic_pair& pair, double* xy, int count)
{
    // Scaling comes before the meridian shift, which is already in output units. A false result
    // means xy was left untouched.
    const double ratio = pair.k_in / pair.k_out;
    if (ratio == 1.0 && pair.prime_meridian_shift == 0.0)
        return false;
    for (int i = 0; i < count; ++i) {
        xy[2 * i] = xy[2 * i] * ratio + pair.prime_meridian_shift;
        xy[2 * i + 1] *= ratio;
    }
    return true;
}

} // namespace

void project_vertices_forward(const std::shared_ptr<Spatial_reference>& spatial_reference, Geometry& geometry)
{
    pe_projcs* projcs = projected_or_throw(*spatial_reference);
    const Side_rule rule = forward_rule(*spatial_reference);
    convert_in_batches(geometry, [&](double* xy, int count) { project_forward(projcs, rule, xy, count); });
}

void project_point_forward(const std::shared_ptr<Spatial_reference>& spatial_reference, Point& point)
{
    // Tested before the reference, so an empty point returns quietly even where a missing
    // projection would throw.
    if (point.is_empty())
        return;
    pe_projcs* projcs = projected_or_throw(*spatial_reference);
    double xy[2] = { point.get_x(), point.get_y() };
    project_forward(projcs, forward_rule(*spatial_reference), xy, 1);
    point.set_xy(xy[0], xy[1]);
}

void project_vertices_inverse(
    const std::shared_ptr<Spatial_reference>& spatial_reference, Geometry& geometry, double central_longitude)
{
    pe_projcs* projcs = projected_or_throw(*spatial_reference);
    // Must precede inverse_rule: NaN compares unequal to zero and would switch the side rule off
    // instead of counting as zero.
    central_longitude = finite_or_zero(central_longitude);
    const Side_rule rule = inverse_rule(*spatial_reference, central_longitude);
    convert_in_batches(
        geometry, [&](double* xy, int count) { project_inverse(projcs, rule, central_longitude, xy, count); });
}

void project_point_inverse(
    const std::shared_ptr<Spatial_reference>& spatial_reference, Point& point, double central_longitude)
{
    if (point.is_empty())
        return;
    pe_projcs* projcs = projected_or_throw(*spatial_reference);
    central_longitude = finite_or_zero(central_longitude);
    double xy[2] = { point.get_x(), point.get_y() };
    project_inverse(projcs, inverse_rule(*spatial_reference, central_longitude), central_longitude, xy, 1);
    point.set_xy(xy[0], xy[1]);
}

bool transform_vertices_geographic(
    const Projection_transformation& transformation, Geometry& geometry, bool clamp_at_poles)
{
    const Geographic_pair pair = pair_of(transformation);
    if (pair.shift != nullptr) {
        convert_in_batches(
            geometry, [&](double* xy, int count) { shift_batch(pair, clamp_at_poles, true, xy, count); });
        return true;
    }
    // The same test as in rescale_batch, made up front so that an unchanged geometry is neither
    // rewritten nor notified. The two conditions must stay in step.
    const double ratio = pair.k_in / pair.k_out;
    if (ratio != 1.0 || pair.prime_meridian_shift != 0.0)
        convert_in_batches(geometry, [&](double* xy, int count) { rescale_batch(pair, xy, count); });
    return false;
}

bool transform_point_geographic(const Projection_transformation& transformation, Point& point)
{
    const Geographic_pair pair = pair_of(transformation);
    // Even an empty point reports whether a datum shift applies, so the answer does not depend on
    // the point.
    if (point.is_empty())
        return pair.shift != nullptr;
    double xy[2] = { point.get_x(), point.get_y() };
    bool shifted = false;
    if (pair.shift != nullptr) {
        // A lone point would be its own yardstick for continuity, so that step could never move
        // it. Its latitude is shifted without the pole clamp.
        shift_batch(pair, false, false, xy, 1);
        shifted = true;
    } else if (!rescale_batch(pair, xy, 1)) {
        return false;
    }
    point.set_xy(xy[0], xy[1]);
    return shifted;
}

} // namespace Vexa_runtimecore::Geometry
