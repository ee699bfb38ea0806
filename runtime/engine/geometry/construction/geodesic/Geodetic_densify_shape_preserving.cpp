// The shape-preserving curve of Geodetic_densify: new vertices only on the
// input's own segments, placed by great elliptic distances on the ellipsoid.

#include "geometry/construction/geodesic/Geodetic_densify.h"
#include "geometry/math/math_constants.h"

#include "geometry/base/Vertex_description.h"
#include "geometry/construction/geodesic/geodetic_pole_rules.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/projecting/helpers/intersect_with_GCS_horizon.h"
#include "geometry/segments/Segment.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/projecting/pe_projcs_points.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Great elliptic length from p to q, both in radians, in the unit of a. When azimuth is given it
// receives the direction at p towards q, which the deviation test later follows.
double great_elliptic_distance(double a, double e2, const Point_2D& p, const Point_2D& q, double* azimuth = nullptr)
{
    double distance = 0.0;
    pe_great_elliptic_inverse(a, e2, p.x, p.y, q.x, q.y, &distance, azimuth, nullptr);
    return distance;
}

} // namespace

// Works in place. Projected points first go back through the projection to geographic coordinates,
// so the same factor then turns either kind of input into radians.
void Geodetic_densify::to_radians(Point_2D* points, int count) const
{
    if (projcs_ != nullptr)
        pe_projcs_inverse_points(projcs_, count, 0.0, &points[0].x);
    for (int i = 0; i < count; ++i)
        points[i] = Point_2D(points[i].x * unit_to_radians_, points[i].y * unit_to_radians_);
}

// Clips first and densifies second: a projected system uses its horizon polygon when it has one, a
// geographic system goes through its own horizon cut. The order matters because each sample taken
// later is converted by to_radians(), which checks nothing.
std::shared_ptr<Geometry> Geodetic_densify::densify_keeping_shape(const std::shared_ptr<Geometry>& geometry) const
{
    std::shared_ptr<Geometry> work;
    if (projcs_ != nullptr) {
        const auto& impl = static_cast<const Spatial_reference_impl&>(*spatial_reference_);
        const std::shared_ptr<const Polygon> horizon = impl.get_projected_horizon();
        if (horizon) {
            const auto shared_horizon = std::const_pointer_cast<Polygon>(horizon);
            work = Operator_intersection::local()->execute(geometry, shared_horizon, spatial_reference_, nullptr);
            // The horizon is the reference's cached polygon: it never becomes
            // part of a result that a caller may change.
            if (work.get() == horizon.get())
                work = std::shared_ptr<Geometry>(horizon->clone());
        } else {
            // Without a horizon there is nothing to cut. The input itself goes on, and from here
            // it is only read.
            work = geometry;
        }
    } else {
        work = intersect_with_GCS_horizon(geometry, spatial_reference_);
    }
    // The cut can leave nothing, or something that is not a multipath; the bit test guards the
    // cast below. Either way the caller gets a new empty geometry of the input's type and vertex
    // description.
    if (work->is_empty() || (work->get_type() & 0x4000) == 0) {
        std::shared_ptr<Geometry> empty(geometry->create_instance());
        empty->assign_vertex_description(geometry->get_description());
        return empty;
    }
    return densify_shape_preserving(static_cast<const Multi_path&>(*work));
}

// Walks the paths segment by segment and rebuilds each one from densified points. Without
// attributes the points collect in path_points until flush_path() adds the whole path; with
// attributes each segment goes straight to the output, and the flush then finds an empty list.
std::shared_ptr<Geometry> Geodetic_densify::densify_shape_preserving(const Multi_path& geometry) const
{
    std::shared_ptr<Geometry> result(geometry.create_instance());
    auto& output = static_cast<Multi_path&>(*result);
    output.assign_vertex_description(geometry.get_description());
    const bool with_attributes = geometry.get_description()->get_attribute_count() > 1;
    Geodetic_point_list points;
    std::vector<Point_2D> path_points;
    Geodetic_parameter_list parameter_storage;
    Geodetic_parameter_list* parameters = with_attributes ? &parameter_storage : nullptr;

    Multi_path_impl::Segment_iterator_impl segments(static_cast<const Multi_path_impl&>(*geometry.get_impl()));
    while (segments.next_path()) {
        bool path_start = true;
        const bool closed = segments.is_path_closed();
        while (segments.has_next_segment()) {
            const Segment& segment = *segments.next_segment();
            // In a closed path no segment counts as last: its final point is the path's start,
            // which must not be stored twice.
            const bool is_last = !segments.has_next_segment() && !closed;
            const Point_2D s = segment.get_start_xy();
            const Point_2D e = segment.get_end_xy();
            // Segments are always densified from the lower end, or from the left one at equal y,
            // so an edge shared by two polygons gets the same vertices in both directions. From
            // (5, 2) to (1, 2) the y values tie and 5 > 1, so it is reversed.
            const bool reversed = s.y > e.y || (s.y == e.y && s.x > e.x);
            points.resize(0);
            parameter_storage.resize(0);
            std::unique_ptr<Geometry> copy;
            const Segment* densified = &segment;
            if (reversed) {
                copy = segment.clone();
                static_cast<Segment&>(*copy).reverse();
                densified = static_cast<const Segment*>(copy.get());
            }
            densify_shape_preserving_segment(*densified, parameters, points);
            if (reversed) {
                // The points return to the path's own direction.
                for (int i = 0, j = points.size() - 1; i < j; ++i, --j)
                    std::swap(points[i], points[j]);
                // Only the order of the parameters is swapped, not their values. They now run from
                // 1 down to 0, which fits the reversed copy passed on as the attribute segment.
                for (int i = 0, j = parameter_storage.size() - 1; i < j; ++i, --j)
                    std::swap(parameter_storage[i], parameter_storage[j]);
            }
            if (!with_attributes) {
                collect_plain_vertices(is_last, points, path_points);
            } else {
                add_densified_vertices(is_last, path_start, segment, *densified, parameter_storage, points, output);
            }
            path_start = false;
        }
        flush_path(path_points, output);
    }
    return result;
}

// Splits the segment with a stack of pending ends instead of recursion. The interval tested runs
// from the last accepted point to the top of the stack; a split pushes a nearer end, an acceptance
// pops it and makes it the new start. Points therefore come out in order: after a split at 0.5,
// the part 0 to 0.5 is finished before 0.5 to 1.
void Geodetic_densify::densify_shape_preserving_segment(
    const Segment& segment, Geodetic_parameter_list* parameters, Geodetic_point_list& points) const
{
    const double a = a_;
    const double e2 = e2_;
    const double max_length = max_segment_length_;
    const double max_deviation = max_deviation_;
    const double sr_tolerance = spatial_reference_->get_tolerance(0);

    Point_2D ends[2] = { segment.get_start_xy(), segment.get_end_xy() };
    to_radians(ends, 2);
    const bool is_curve = !segment.is_line();
    // A straight segment needs several samples only for the deviation test; for length alone, the
    // single sample is the place to split.
    const int n = is_curve ? 5 : (max_deviation > 0.0 ? 3 : 1);
    double fractions[5];
    sample_fractions(n, fractions);

    // One interval end in three forms: input coordinates for the output, radians for the
    // distances, and the segment's own parameter for further sampling.
    struct Pending
    {
        Point_2D point;
        Point_2D radians;
        double t;
    };
    Inline_array<Pending, 10> stack;
    stack.push_back(Pending { segment.get_end_xy(), ends[1], 1.0 });
    points.push_back(segment.get_start_xy());
    if (parameters != nullptr)
        parameters->push_back(0.0);
    // s, s_input and t0 describe the same accepted point and must move together.
    Point_2D s = ends[0];
    Point_2D s_input = segment.get_start_xy();
    double t0 = 0.0;
    double total = 0.0;
    while (stack.size() > 0) {
        const Pending end = stack[stack.size() - 1];
        const Point_2D e = end.radians;
        const double t1 = end.t;
        double azimuth = 0.0;
        const double chord = great_elliptic_distance(a, e2, s, e, &azimuth);
        bool split = false;
        bool accepted = false;
        Pending middle { Point_2D(), Point_2D(), 0.0 };
        for (int i = 0; i < n && !split && !accepted; ++i) {
            const double f = fractions[i];
            if (i == 0) {
                // With only a length limit, a short straight piece is accepted without converting
                // a sample. A longitude span of π or more is never accepted here, however short
                // the chord.
                if (!is_curve && !(max_deviation > 0.0) && chord <= max_length && std::fabs(s.x - e.x) < pi) {
                    accepted = true;
                    break;
                }
                // The interval's own length within the tolerance: never split,
                // which bounds the work whatever the limits.
                if (segment.t_to_length(t1) - segment.t_to_length(t0) <= sr_tolerance) {
                    accepted = true;
                    break;
                }
            }
            const double u = (1.0 - f) * t0 + f * t1;
            Point_2D sample_input = segment.get_coord_2D(u);
            Point_2D sample = sample_input;
            to_radians(&sample, 1);
            // The first sample doubles as the split point, so middle is filled before any test
            // below can ask for a split.
            if (i == 0) {
                middle = Pending { sample_input, sample, u };
                if (max_length > 0.0 && (chord > max_length || std::fabs(s.x - e.x) >= pi)) {
                    split = true;
                    break;
                }
            }
            if (is_curve && max_length > 0.0) {
                // A curve can bulge away although its ends are close, so each sample's distance
                // from the start is checked too, not only the chord.
                if (great_elliptic_distance(a, e2, s, sample) > max_length || std::fabs(s.x - sample.x) >= pi)
                    split = true;
                continue;
            }
            if (max_deviation > 0.0) {
                Point_2D c = sample;
                if (is_curve) {
                    // For a curve, c is the matching point on the straight chord in input
                    // coordinates; for a straight segment it is the sample itself.
                    c = Point_2D((1.0 - f) * s_input.x + f * end.point.x, (1.0 - f) * s_input.y + f * end.point.y);
                    to_radians(&c, 1);
                }
                // The comparison point lies on the great elliptic curve, as far from the start as
                // c. If c is farther away than the end, that point would fall beyond the chord, so
                // the interval is split at once.
                const double d_c = great_elliptic_distance(a, e2, s, c);
                if (d_c > chord) {
                    split = true;
                    break;
                }
                Point_2D along;
                pe_great_elliptic_direct(a, e2, s.x, s.y, d_c, azimuth, &along.x, &along.y);
                if (great_elliptic_distance(a, e2, along, sample) > max_deviation)
                    split = true;
                else if (is_curve
                    && (great_elliptic_distance(a, e2, along, c) > max_deviation
                        || great_elliptic_distance(a, e2, c, sample) > max_deviation))
                    split = true;
            }
        }
        if (split) {
            stack.push_back(middle);
            continue;
        }
        stack.resize(stack.size() - 1);
        points.push_back(end.point);
        // Parameters are running distances on the ellipsoid, not the segment's own t, and are
        // scaled once the total is known.
        total += chord;
        if (parameters != nullptr)
            parameters->push_back(total);
        s = e;
        s_input = end.point;
        t0 = t1;
    }
    if (parameters != nullptr) {
        // A zero total (a segment of no length) would give NaN parameters:
        // they then run evenly from 0 to 1.
        const int count = parameters->size();
        // Pieces of 30 and 10 give 0, 30, 40 here, which become 0, 0.75 and 1.
        if (total > 0.0) {
            const double scale = 1.0 / total;
            for (int i = 0; i < count; ++i)
                (*parameters)[i] *= scale;
        } else {
            for (int i = 0; i < count; ++i)
                (*parameters)[i] = count > 1 ? double(i) / (count - 1) : 0.0;
        }
    }
}

} // namespace Vexa_runtimecore::Geometry
