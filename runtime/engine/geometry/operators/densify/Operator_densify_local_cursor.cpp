/*
 * Densifies geometries one at a time as they are pulled. next() hands each to densify, which
 * returns points and empty geometries untouched, turns a lone segment into a polyline and an
 * envelope into a polygon, and sends multi-paths to densify_multipath. In the general case the
 * output size is counted and checked first, then the segments are emitted in path order. point_
 * and the segment buffer are scratch shared by these steps, so a cursor must not be used by two
 * threads at once.
 */
#include "geometry/operators/densify/Operator_densify_local_cursor.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/densify/densify_bezier.h"
#include "geometry/operators/densify/densify_output_size.h"
#include "geometry/operators/densify/densify_steps.h"
#include "geometry/operators/densify/densify_straight_walk.h"
#include "geometry/segments/Segment_buffer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

Densify_parameters with_angle_clamped(Densify_parameters parameters)
{
    // Angles above pi/2 are cut to it, while -1 stays -1. For a NaN std::min returns its first
    // argument, so the NaN survives and the limit stays off.
    parameters.max_angle = std::min(parameters.max_angle, half_pi);
    return parameters;
}

bool is_segment_type(int type)
{
    return type == Geometry_type::Line || type == Geometry_type::Cubic_bezier || type == Geometry_type::Elliptic_arc;
}

} // namespace

Operator_densify_local_cursor::Operator_densify_local_cursor(std::shared_ptr<Geometry_cursor> input_cursor,
    const Densify_parameters& parameters, const Progress_tracker* progress_tracker)
    : input_cursor_(std::move(input_cursor))
    , parameters_(with_angle_clamped(parameters))
{
    // The parameter has been moved from by now, so the member is what must be tested.
    if (!input_cursor_)
        throw_invalid_argument();
    progress_tracker_.assign(progress_tracker);
}

Operator_densify_local_cursor::~Operator_densify_local_cursor() = default;

std::shared_ptr<Geometry> Operator_densify_local_cursor::densify_one(std::shared_ptr<Geometry> geometry,
    const Densify_parameters& parameters, const Progress_tracker* progress_tracker)
{
    // The input cursor lives in the holder's own bytes; the densify cursor,
    // declared after it, is gone with its copy of the pointer before the
    // holder is.
    Static_shared_ptr<Simple_geometry_cursor> input(std::move(geometry));
    Operator_densify_local_cursor cursor(input.shared(), parameters, progress_tracker);
    // The input holds a single geometry, so one pull gives the whole result.
    return cursor.next();
}

std::shared_ptr<Geometry> Operator_densify_local_cursor::next()
{
    std::shared_ptr<Geometry> geometry = input_cursor_->next();
    if (!geometry)
        return nullptr;
    report_progress(tracker());
    // Taken only when a geometry has arrived, so the end of the input leaves the last id in place.
    geometry_id_ = input_cursor_->get_geometry_id();
    return densify(std::move(geometry));
}

int Operator_densify_local_cursor::get_geometry_id()
{
    return geometry_id_;
}

Segment_buffer& Operator_densify_local_cursor::scratch_segments()
{
    // Only Bezier curves and segments sampled backward ask for the buffer, so it is made on first
    // need and then reused.
    if (!segment_buffer_)
        segment_buffer_ = std::make_unique<Segment_buffer>();
    return *segment_buffer_;
}

std::shared_ptr<Geometry> Operator_densify_local_cursor::densify(std::shared_ptr<Geometry> geometry)
{
    if (geometry->is_empty() || geometry->get_dimension() == 0)
        return geometry;
    const int type = geometry->get_type();
    if (type == Geometry_type::Polyline || type == Geometry_type::Polygon)
        return densify_multipath(geometry);
    // Sampled vertices pass through point_, so it takes on the geometry's attributes first;
    // densify_multipath does this for itself.
    point_.assign_vertex_description(geometry->get_description());
    if (is_segment_type(type)) {
        const auto& segment = static_cast<const Segment&>(*geometry);
        // The added 1 is the start vertex: a segment cut into 4 pieces gives 5 vertices.
        check_densified_vertex_count(1 + count_densified_segment(segment, parameters_, false));
        auto polyline = std::make_shared<Polyline>(segment.get_description());
        densify_segment(segment, true, false, static_cast<Multi_path_impl&>(*polyline->get_impl()));
        return polyline;
    }
    if (type == Geometry_type::Envelope) {
        auto polygon = std::make_shared<Polygon>(geometry->get_description());
        polygon->add_envelope(static_cast<const Envelope&>(*geometry), false);
        Envelope_2D extent;
        geometry->query_envelope_2D(extent);
        const double m = parameters_.max_segment_length;
        // The envelope leaves as a polygon even when nothing needs cutting. With a limit of 10, a
        // 10 by 4 extent is returned uncut, while a 12 by 4 one goes on to densify_multipath.
        if (!parameters_.length_on() || (m >= extent.get_width() && m >= extent.get_height()))
            return polygon;
        return densify_multipath(polygon);
    }
    throw_internal_error();
}

std::shared_ptr<Geometry> Operator_densify_local_cursor::densify_multipath(const std::shared_ptr<Geometry>& geometry)
{
    const auto& input = static_cast<const Multi_path&>(*geometry);
    const auto& source = static_cast<const Multi_path_impl&>(*input.get_impl());
    const bool has_curves = source.get_curve_count() > 0;
    if (!has_curves) {
        // Straight segments change only under a length limit.
        if (!parameters_.length_on())
            return geometry;
        // A single attribute means positions only, and such straight input has its own walk. With
        // more attributes the general way below carries them along.
        if (source.get_description()->get_attribute_count() == 1)
            return densify_straight_walk(input, parameters_.max_segment_length, tracker());
    }
    // Counted in 64 bits and checked before the conversion to int below, since a tiny limit can
    // ask for more vertices than an int can count.
    const std::int64_t count = count_densified_segments(source, parameters_);
    check_densified_vertex_count(count);
    point_.assign_vertex_description(source.get_description());
    std::shared_ptr<Geometry> result = input.create_instance();
    auto& output = static_cast<Multi_path_impl&>(*result->get_impl());
    output.reserve(int(count));
    densify_segments(source, output);
    return result;
}

void Operator_densify_local_cursor::densify_segments(const Multi_path_impl& input, Multi_path_impl& output)
{
    // The walk loads positions only; the ends' other attributes are read
    // from their vertices.
    const bool has_attributes = input.get_description()->get_attribute_count() > 1;
    Multi_path_impl::Segment_iterator_impl walk(input);
    while (walk.next_path()) {
        const int count = walk.get_segment_count();
        // Compared after the path's segments to learn whether they produced a path at all.
        const int paths_before = output.get_path_count();
        for (int i = 0; i < count; ++i) {
            Segment& segment = *walk.next_segment();
            if (has_attributes) {
                segment.assign_vertex_description(input.get_description());
                // The start vertex is the path's first plus the segment's index. The end is asked
                // of the walk, because a closing segment ends back at the path's first vertex.
                input.get_point(walk.get_path_first_vertex() + walk.get_segment_index(), point_);
                segment.set_endpoint(0, point_);
                input.get_point(walk.get_end_point_index(), point_);
                segment.set_endpoint(1, point_);
            }
            // The first segment opens the output path; the last one of a closed path is the
            // closing one. In a closed square count is 4, so i = 3 closes.
            densify_segment(segment, i == 0, walk.is_path_closed() && i == count - 1, output);
        }
        // The closing segment's end is the path's start: the closed mark
        // stands for it. A path that gave no vertex has nothing to close.
        if (walk.is_path_closed() && output.get_path_count() > paths_before)
            output.close_path(output.get_path_count() - 1);
    }
}

void Operator_densify_local_cursor::densify_segment(
    const Segment& segment, bool first_of_path, bool closing, Multi_path_impl& output)
{
    const int type = segment.get_type();
    // Without a length limit a line is passed on whole, as the other two limits concern curves
    // only.
    if (type == Geometry_type::Line && !parameters_.length_on()) {
        // A closing line adds no vertex, since its end is the path's start. If it is also the
        // path's first segment nothing is written, which is why densify_segments compares path
        // counts.
        if (!closing)
            output.add_segment(segment, first_of_path);
        return;
    }
    if (type == Geometry_type::Cubic_bezier) {
        densify_bezier(static_cast<const Cubic_bezier&>(segment), parameters_, first_of_path, closing, output,
            scratch_segments(), point_, tracker());
        return;
    }
    // Lines and arcs remain here; both are cut at equal parameter steps.
    emit_with_step(segment, densify_step(segment, parameters_), first_of_path, closing, output);
}

void Operator_densify_local_cursor::emit_with_step(
    const Segment& segment, double s, bool first_of_path, bool closing, Multi_path_impl& output)
{
    // Middle vertices are computed from the same end whichever way the segment runs, so an edge
    // shared by two polygons and walked in opposite directions gets the same points from both.
    const int order = Point_2D::compare(segment.get_start_xy(), segment.get_end_xy());
    bool backward = order > 0;
    if (order == 0 && s < 1.0) {
        // Only an arc can close on itself and still have a middle to cut.
        if (segment.get_type() != Geometry_type::Elliptic_arc)
            throw_internal_error("release assert");
        // Equal ends give no order, so the sign of the sweep decides: an arc with a negative sweep
        // is sampled on its reversed copy.
        backward = static_cast<const Elliptic_arc&>(segment).get_sweep_angle() < 0.0;
    }
    if (first_of_path) {
        segment.query_start(point_);
        output.start_path(point_);
    }
    if (s < 1.0) {
        const std::int64_t n = piece_count_for_step(s);
        const double step = 1.0 / double(n);
        if (!backward) {
            // Only the middle vertices are made here: with n = 4 they lie at 0.25, 0.5 and 0.75.
            // Multiplying by k, not adding up steps, keeps rounding errors from building up.
            for (std::int64_t k = 1; k < n; ++k) {
                segment.query_coord(double(k) * step, point_);
                output.line_to(point_);
                report_progress(tracker());
            }
        } else {
            // Sampled on a reversed copy, which runs from the lower end: the
            // same parameters give the same points as the segment reversed.
            Segment& reversed = scratch_segments().create(segment.get_type());
            segment.copy_to(reversed);
            reversed.reverse();
            // Counting down emits the points in the segment's own order: with n = 4 the reversed
            // copy's 0.75, 0.5 and 0.25 are the segment's 0.25, 0.5 and 0.75.
            for (std::int64_t k = n - 1; k >= 1; --k) {
                reversed.query_coord(double(k) * step, point_);
                output.line_to(point_);
                report_progress(tracker());
            }
        }
    }
    // The end is read from the segment's endpoint and not sampled, so rounding in k * step cannot
    // move it. A closing segment leaves it out, as repeating the start would double that vertex.
    if (!closing) {
        segment.query_endpoint(1, point_);
        output.line_to(point_);
    }
}

} // namespace Vexa_runtimecore::Geometry
