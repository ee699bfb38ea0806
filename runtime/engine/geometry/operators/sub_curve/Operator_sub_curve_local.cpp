#include "geometry/operators/sub_curve/Operator_sub_curve_local.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/double_is_nan.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"
#include "geometry/segments/Segment_buffer.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

namespace {

const Multi_path_impl& path_storage(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

Multi_path_impl& path_storage(Geometry& g)
{
    return static_cast<Multi_path_impl&>(*g.get_impl());
}

// The parameter at distance d past the start of a segment of length l > 0.
// Kept on the segment: a distance that rounds past either end must not
// extrapolate.
double parameter_at(double d, double l)
{
    return std::min(std::max(d / l, 0.0), 1.0);
}

// A polygon's rings as open paths, each ending on its first vertex.
std::shared_ptr<Geometry> rings_written_out(const Geometry& polygon)
{
    auto result = std::make_shared<Polyline>(polygon.get_description());
    Multi_path_impl& target = path_storage(*result);
    path_storage(polygon).copy_as_polyline_to(target);
    target.write_out_closing_vertices();
    return result;
}

// The pieces of source between from and to (0 <= from <= to), walking its
// paths and segments once with a running length c. Paths wholly before the
// start are skipped by their length and paths wholly inside the range copied
// whole; the segments that hold the start and the end are cut in one buffer.
std::shared_ptr<Geometry> pieces_between(const Geometry& geometry, double from, double to)
{
    auto result = std::make_shared<Polyline>(geometry.get_description());
    Multi_path_impl& target = path_storage(*result);
    const Multi_path_impl& source = path_storage(geometry);
    const auto walk = source.query_segment_iterator();
    Segment_buffer piece;
    const int paths = source.get_path_count();
    double c = 0.0;
    int p = 0;

    // The start lies in the first segment it does not reach the end of; a
    // start exactly at a segment's end is parameter 0 of the next one.
    bool started = false;
    for (; p < paths && !started; ++p) {
        const double path_length = source.calculate_path_length_2D(p);
        if (from >= c + path_length) {
            c += path_length;
            continue;
        }
        walk->reset_to_path(p);
        walk->next_path();
        while (Segment* segment = walk->next_segment()) {
            const double l = segment->calculate_length_2D();
            if (!started) {
                if (from >= c + l) {
                    c += l;
                    continue;
                }
                const double t0 = parameter_at(from - c, l);
                if (to <= c + l) {
                    segment->cut(t0, parameter_at(to - c, l), piece);
                    target.add_segment(*piece.get(), true);
                    return result;
                }
                segment->cut(t0, 1.0, piece);
                target.add_segment(*piece.get(), true);
                started = true;
            } else if (to <= c + l) {
                segment->cut(0.0, parameter_at(to - c, l), piece);
                target.add_segment(*piece.get(), false);
                return result;
            } else {
                target.add_segment(*segment, false);
            }
            c += l;
        }
    }

    // The paths after the start's. An end exactly where a path begins adds
    // nothing of that path.
    for (; started && p < paths; ++p) {
        const double path_length = source.calculate_path_length_2D(p);
        if (to >= c + path_length) {
            target.add_path(source, p, true);
            c += path_length;
            continue;
        }
        walk->reset_to_path(p);
        walk->next_path();
        bool first = true;
        while (Segment* segment = walk->next_segment()) {
            const double l = segment->calculate_length_2D();
            if (to >= c + l) {
                target.add_segment(*segment, first);
                first = false;
                c += l;
                continue;
            }
            if (to > c) {
                segment->cut(0.0, parameter_at(to - c, l), piece);
                target.add_segment(*piece.get(), first);
            }
            return result;
        }
    }
    return result;
}

} // namespace

Operator_sub_curve_local::Operator_sub_curve_local(Operator_factory* factory)
    : Operator_sub_curve(factory)
{ }

Operator_type Operator_sub_curve_local::get_type() const
{
    return Operator_type::Sub_curve;
}

std::shared_ptr<Geometry> Operator_sub_curve_local::execute(
    std::shared_ptr<Geometry> geometry, double from_distance, double to_distance, bool as_ratio) const
{
    // Tested on the arguments as given, before any scaling.
    if (from_distance > to_distance)
        throw_invalid_argument("fromDistance is greater than toDistance");
    if (!geometry || double_is_nan(from_distance) || double_is_nan(to_distance))
        throw_invalid_argument();
    const int type = geometry->get_type();
    if (type != Geometry_type::Polyline && type != Geometry_type::Polygon)
        throw_invalid_argument();

    const double length = geometry->calculate_length_2D();
    double from = as_ratio ? from_distance * length : from_distance;
    const double to = as_ratio ? to_distance * length : to_distance;
    if (from <= 0.0 && to >= length) {
        if (type == Geometry_type::Polyline)
            return geometry;
        return rings_written_out(*geometry);
    }
    // A range that ends before the curve begins holds none of it, as one
    // that starts at or past its end does. One that starts before the curve
    // starts at its first vertex: cut before parameter 0, the first segment
    // would be extended backwards.
    if (to < 0.0)
        return std::make_shared<Polyline>(geometry->get_description());
    from = std::max(from, 0.0);
    return pieces_between(*geometry, from, to);
}

} // namespace Vexa_runtimecore::Geometry
