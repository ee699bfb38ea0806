/*
 * Answers one input geometry at a time. next() first drains results kept from the previous input,
 * then reads another geometry and tries quick_intersection; when that gives null, both operands
 * are clipped to their common neighbourhood and go to the topology engine. With mask -1 one result
 * comes back directly. With any other mask, the answer is spread over three slots indexed by
 * dimension, and the slots asked for are queued in pending_results_. The intersector is read once,
 * in the constructor, and serves every input.
 */
#include "geometry/topology_operators/intersection/Operator_intersection_cursor.h"

#include "geometry/accelerators/quick_raster_relation.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/overlay/intersect_points.h"
#include "geometry/overlay/topological_overlay.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/topology_operators/intersection/clip_polyline_by_polygon.h"
#include "geometry/topology_operators/intersection/intersect_two_points.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// The dimension mask: 1 asks for points, 2 for lines, 4 for areas.
constexpr int lines_bit = 2;
constexpr int areas_bit = 4;

bool is_valid_mask(int mask)
{
    // Mask 0 is refused because it would select no slot: the first input would give an empty
    // queue, and next() would return null as if the input had ended.
    return mask == -1 || (mask >= 1 && mask <= 7);
}

Envelope_2D loose_envelope_of(const Geometry& g)
{
    Envelope_2D envelope;
    g.query_loose_envelope_2D(envelope);
    return envelope;
}

Envelope_2D merged_loose_envelopes(const Geometry& a, const Geometry& b)
{
    Envelope_2D extent = loose_envelope_of(a);
    extent.merge(loose_envelope_of(b));
    return extent;
}

// Both rectangles empty or not, the result empty when they do not meet.
Envelope_2D intersected(Envelope_2D a, const Envelope_2D& b)
{
    // The explicit set_empty covers rectangles that do not meet, so callers need not know what a
    // failed intersect leaves in a.
    if (a.is_empty() || b.is_empty() || !a.intersect(b))
        a.set_empty();
    return a;
}

std::shared_ptr<Geometry> points_touching(
    const std::shared_ptr<Geometry>& points, double tolerance, const Geometry& other)
{
    // The casts are unchecked: callers must pass a geometry of dimension 0, and whatever is not a
    // Point is taken for a Multi_point.
    if (points->get_type() == Geometry_type::Point)
        return intersect_point(std::static_pointer_cast<Point>(points), tolerance, other);
    return intersect_multi_point(std::static_pointer_cast<Multi_point>(points), tolerance, other);
}

// An empty geometry of the requested dimension carrying g's attributes.
std::shared_ptr<Geometry> empty_of_dimension(int dimension, const Geometry& g)
{
    switch (dimension) {
    case 0:
        return std::make_shared<Multi_point>(g.get_description());
    case 1:
        return std::make_shared<Polyline>(g.get_description());
    default:
        return std::make_shared<Polygon>(g.get_description());
    }
}

} // namespace

Operator_intersection_cursor::Operator_intersection_cursor(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Geometry_cursor>& intersector, std::shared_ptr<Spatial_reference> spatial_reference,
    const Progress_tracker* progress_tracker, int dimension_mask)
    : input_(std::move(input))
    , spatial_reference_(std::move(spatial_reference))
    , dimension_mask_(dimension_mask)
{
    // Checked before the intersector cursor is advanced, so a refused mask leaves both cursors
    // unread.
    if (!is_valid_mask(dimension_mask))
        throw_invalid_argument("bad dimension mask");
    progress_tracker_.assign(progress_tracker);
    if (intersector)
        intersector_ = intersector->next();
}

std::shared_ptr<Geometry> Operator_intersection_cursor::next()
{
    if (!intersector_)
        return nullptr;
    // Pending results belong to the input read last, so they go out before input_ advances;
    // geometry_id_ stays right for each of them.
    if (pending_results_) {
        if (auto result = pending_results_->next())
            return result;
        pending_results_.reset();
    }
    const std::shared_ptr<Geometry> g = input_->next();
    if (!g)
        return nullptr;
    // The id is taken before any computing, so it already names the new input if the intersection
    // throws.
    geometry_id_ = input_->get_geometry_id();
    if (dimension_mask_ == -1)
        return single_result(g);
    pending_results_ = per_dimension_results(g);
    // Never null here: a mask of 1 to 7 has at least one bit set, and each requested dimension
    // puts one geometry, possibly empty, in the queue.
    return pending_results_->next();
}

int Operator_intersection_cursor::get_geometry_id()
{
    return geometry_id_;
}

std::shared_ptr<Geometry> Operator_intersection_cursor::single_result(const std::shared_ptr<Geometry>& g)
{
    if (auto quick = quick_intersection(g))
        return quick;
    const auto operands = general_operands(g);
    return topological_intersection(operands[0], operands[1], spatial_reference_, &progress_tracker_);
}

std::shared_ptr<Geometry_cursor> Operator_intersection_cursor::per_dimension_results(const std::shared_ptr<Geometry>& g)
{
    Slots slots;
    if (auto quick = quick_intersection(g)) {
        // The index is read before quick is emptied: std::move is only a cast, and the move itself
        // happens in the assignment.
        slots[std::size_t(quick->get_dimension())] = std::move(quick);
    } else {
        const auto operands = general_operands(g);
        slots = topological_intersection_by_dimension(operands[0], operands[1], spatial_reference_, &progress_tracker_);
    }
    Simple_geometry_cursor::Geometry_vector kept;
    for (int dimension = 0; dimension < 3; ++dimension) {
        // Bit n of the mask selects dimension n. Mask 5 (binary 101) gives two results, slot 0 and
        // then slot 2, and drops any lines.
        if ((dimension_mask_ & (1 << dimension)) == 0)
            continue;
        auto& slot = slots[std::size_t(dimension)];
        kept.push_back(slot ? std::move(slot) : empty_of_dimension(dimension, *g));
    }
    return std::make_shared<Simple_geometry_cursor>(std::move(kept));
}

// The order of the cases matters: later ones rely on both operands being non-empty and on their
// envelopes lying near each other. A result may be g or the intersector itself, not a copy, so
// several inputs that contain the intersector yield the same object.
std::shared_ptr<Geometry> Operator_intersection_cursor::quick_intersection(const std::shared_ptr<Geometry>& g)
{
    const Geometry& intersector = *intersector_;
    const int tg = g->get_type();
    const int ti = intersector.get_type();
    // Under a mask, slot 0 holds a Multi_point even for a single shared point, the type that
    // empty_of_dimension also gives. With mask -1 a pair of points goes on down the ladder.
    if (dimension_mask_ != -1 && tg == Geometry_type::Point && ti == Geometry_type::Point) {
        const auto p = intersect_two_points(
            static_cast<const Point&>(*g), static_cast<const Point&>(intersector), spatial_reference_);
        auto points = std::make_shared<Multi_point>(p->get_description());
        if (!p->is_empty())
            points->add(*p);
        return points;
    }
    const double tolerance = calculate_tolerance(spatial_reference_, merged_loose_envelopes(*g, intersector), false);
    if (g->is_empty() || intersector.is_empty())
        return empty_result(g);
    // With a tolerance of 0.001 the reach is 0.002: envelopes 0.0015 apart go on to the later
    // cases, and those 0.003 apart give an empty result at once.
    const double reach = 2.0 * tolerance;
    if (!envelope_2D_of(intersector).get_inflated(reach, reach).intersects(envelope_2D_of(*g)))
        return empty_result(g);

    // Asked with the intersector first: 1 when g lies inside it, 2 when it
    // lies inside g.
    const int relation = test_containment_by_raster(intersector, *g, tolerance);
    if (relation == Raster_relation::disjoint)
        return empty_result(g);
    if (relation & 2)
        return intersector_;
    if (relation & 1)
        return g;

    // The answer is a single rectangle, so it serves only when one result or areas alone are
    // wanted; mask 7, for example, leaves the pair to the topology engine.
    if ((dimension_mask_ == -1 || dimension_mask_ == areas_bit) && tg == Geometry_type::Envelope
        && ti == Geometry_type::Envelope) {
        // The clone keeps g's attributes and only its rectangle changes. Envelopes that passed the
        // test above across a small gap do not meet, and the copy becomes empty.
        std::shared_ptr<Geometry> copy = g->clone();
        auto& envelope = static_cast<Envelope&>(*copy);
        envelope.set_envelope_2D(intersected(envelope_2D_of(*g), envelope_2D_of(intersector)));
        return copy;
    }

    const int dg = g->get_dimension();
    const int di = intersector.get_dimension();
    if (tg == Geometry_type::Envelope && di == 0)
        return clip_to_envelope(intersector_, envelope_2D_of(*g), 0.0);
    if (ti == Geometry_type::Envelope && dg == 0)
        return clip_to_envelope(g, envelope_2D_of(intersector), 0.0);
    // Exactly one operand is a point set here. Two point sets match no case from here on and reach
    // the topology engine.
    if ((dg == 0) != (di == 0)) {
        const double own_tolerance = calculate_tolerance(spatial_reference_, envelope_2D_of(*g), false);
        return dg == 0 ? points_touching(g, own_tolerance, intersector)
                       : points_touching(intersector_, own_tolerance, *g);
    }

    // The clip yields lines only, so a mask that also wants points or areas skips it. It may
    // return null itself, which then means, as at the end, that no cheap case answered.
    if (dimension_mask_ == -1 || dimension_mask_ == lines_bit) {
        if (tg == Geometry_type::Polyline && ti == Geometry_type::Polygon)
            return clip_polyline_by_polygon(g, intersector_, spatial_reference_);
        if (tg == Geometry_type::Polygon && ti == Geometry_type::Polyline)
            return clip_polyline_by_polygon(intersector_, g, spatial_reference_);
    }
    return nullptr;
}

// Every empty result is a geometry of its own: a caller may edit one
// without changing another. Only an empty g comes back as itself.
std::shared_ptr<Geometry> Operator_intersection_cursor::empty_result(const std::shared_ptr<Geometry>& g) const
{
    const int dg = g->get_dimension();
    const int di = intersector_->get_dimension();
    const bool multi_point_with_point = dg == 0 && di == 0 && g->get_type() == Geometry_type::Multi_point
        && intersector_->get_type() == Geometry_type::Point;
    // The empty result takes the type of the operand of lower dimension: a polygon g against a
    // polyline gives an empty polyline. On a tie g's type wins, except that a Multi_point against
    // a Point gives a Point.
    if (dg > di || multi_point_with_point)
        return std::shared_ptr<Geometry>(intersector_->create_instance());
    if (g->is_empty())
        return g;
    return std::shared_ptr<Geometry>(g->create_instance());
}

// The topology engine never sees whole operands: only what lies near the
// intersector's extent within g's.
std::array<std::shared_ptr<Geometry>, 2> Operator_intersection_cursor::general_operands(
    const std::shared_ptr<Geometry>& g) const
{
    const double tolerance = calculate_tolerance(spatial_reference_, merged_loose_envelopes(*intersector_, *g), true);
    Envelope_2D near = envelope_2D_of(*intersector_).get_inflated(2.0 * tolerance, 2.0 * tolerance);
    const Envelope_2D g_envelope = envelope_2D_of(*g);
    if (!near.is_empty() && !g_envelope.is_empty())
        near = intersected(near, g_envelope);
    // The wide margin keeps the cuts made by the clip away from the overlap. With a tolerance of
    // 0.001, an intersector spanning 0 to 10 and g spanning 5 to 20 on one axis, near is first 5
    // to 10.002, then 4.9 to 10.102.
    near.inflate(100.0 * tolerance, 100.0 * tolerance);
    return { clip_to_envelope(g, near, 0.0), clip_to_envelope(intersector_, near, 0.0) };
}

} // namespace Vexa_runtimecore::Geometry
