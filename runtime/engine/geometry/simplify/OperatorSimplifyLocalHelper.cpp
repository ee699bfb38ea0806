/*
 * Judges whether a multipoint, polyline or polygon is simple by running checks in a fixed order
 * and stopping at the first broken rule, which fail() leaves in report_. The constructor copies
 * the positions into xy_, and the checks address vertices by their index over the whole geometry,
 * not per path. prepare_events() sorts a low and a high event per vertex into events_, which the
 * cluster and polyline checks share. Call order matters: NaN positions must be refused before the
 * events are sorted, and path_order_ set before they are built. The cluster check, and the crack
 * check on larger input, try a cheap proof before sweeping.
 */
#include "geometry/simplify/OperatorSimplifyLocalHelper.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/topology/segment_separation.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Segment_cracker.h"
#include "geometry/topology/Sweep_comparator.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// From this many vertices the crack test sweeps instead of trying every
// pair of segments.
constexpr int sweep_crack_threshold = 10;

} // namespace

// Orders the vertices of the cluster sweep by x and then by vertex index, so
// that the high event of a vertex finds its own node even when other
// vertices in the tree share its x.
class OperatorSimplifyLocalHelper::ClusterTestComparator final : public Treap::Comparator
{
public:
    explicit ClusterTestComparator(const OperatorSimplifyLocalHelper& helper)
        : helper_(helper)
    { }

    // element is a vertex index, while node is a tree handle whose vertex has to be fetched first.
    // A NaN x would compare as greater both ways and break the tree's order, so
    // check_finite_vertices() has to pass before the sweep.
    int compare(const Treap& treap, int element, int node) override
    {
        const int other = treap.get_element(node);
        const double a = helper_.xy(element).x;
        const double b = helper_.xy(other).x;
        if (a != b)
            return a < b ? -1 : 1;
        return element < other ? -1 : (element > other ? 1 : 0);
    }

private:
    const OperatorSimplifyLocalHelper& helper_;
};

// Holds references to the geometry and its impl, so both must outlive the helper. path_order_
// starts out equal to ogc; test_simplicity() turns it on for its own run.
OperatorSimplifyLocalHelper::OperatorSimplifyLocalHelper(const Geometry& geometry,
    const std::shared_ptr<Spatial_reference>& sr, int known_state, Progress_tracker* progress, bool ogc)
    : geometry_(geometry)
    , impl_(*geometry.get_impl())
    , spatial_reference_(sr)
    , dimension_(geometry.get_dimension())
    , attribute_count_(geometry.get_description()->get_attribute_count())
    , tolerance_(calculate_geometry_tolerance(sr, geometry, false))
    , enlarged_tolerance_(calculate_geometry_tolerance(sr, geometry, true))
    , known_state_(known_state)
    , progress_(progress)
    , ogc_(ogc)
    , path_order_(ogc)
{
    const int n = impl_.get_point_count();
    xy_.resize(std::size_t(n));
    impl_.query_coordinates_2D(xy_.data(), n, 0, n);
    // One NaN or infinite coordinate clears finite_xy_ for the whole geometry. That switches off
    // merge_events() and the cheap proofs and leaves the work to the full sort and the slower
    // tests.
    for (const Point_2D& p : xy_)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            finite_xy_ = false;
}

OperatorSimplifyLocalHelper::~OperatorSimplifyLocalHelper() = default;

// Returns false so that a check can end with its result. The meaning of the two numbers depends on
// the reason: for reason 1 the first is a path index, while the other calls here pass vertex
// indices or -1.
bool OperatorSimplifyLocalHelper::fail(int reason, int first, int second)
{
    report_.reason = reason;
    report_.vertex_index1 = first;
    report_.vertex_index2 = second;
    return false;
}

bool OperatorSimplifyLocalHelper::is_multi_path() const
{
    return (geometry_.get_type() & Geometry_kind::multi_path) != 0;
}

const Multi_path_impl& OperatorSimplifyLocalHelper::multi_path() const
{
    return static_cast<const Multi_path_impl&>(impl_);
}

int OperatorSimplifyLocalHelper::test_simplicity()
{
    // Has to come before prepare_events() first runs: the events are not sorted again later, and
    // vertex_path_, which is_path_end() reads, is filled only with ordered paths or under the OGC
    // rules.
    path_order_ = true;
    const bool paths = is_multi_path();
    if (paths && !check_path_sizes())
        return 0;
    // Infinite coordinates pass, NaN must not: it would leave the event sort without the strict
    // weak order that std::sort requires.
    if (!check_finite_vertices())
        return 0;
    // With false, z is left out: a vertical segment, whose ends share x and y, counts as
    // degenerate.
    if (paths && !check_degenerate_segments(false))
        return 0;
    if (!check_clusters())
        return 0;
    if (!paths)
        return 2;
    if (!check_cracks())
        return 0;
    if (geometry_.get_type() == Geometry_type::Polyline)
        return check_polyline_vertices() ? 2 : 0;
    if (!check_vertex_crossings())
        return 0;
    // The one step that can yield state 1; the returns above give 0 or 2.
    return check_ring_orientation();
}

bool OperatorSimplifyLocalHelper::check_path_sizes()
{
    const Multi_path_impl& mp = multi_path();
    // A ring needs three vertices, a polyline path two. The report carries the path index, not a
    // vertex: a polyline whose path 4 has a single vertex gives {1, 4, 0}.
    const int least = dimension_ == 2 ? 3 : 2;
    for (int p = 0, n = mp.get_path_count(); p < n; ++p)
        if (mp.get_path_size(p) < least)
            return fail(1, p, 0);
    return true;
}

bool OperatorSimplifyLocalHelper::check_finite_vertices()
{
    for (int v = 0, n = impl_.get_point_count(); v < n; ++v) {
        const Point_2D p = xy(v);
        if (std::isnan(p.x) || std::isnan(p.y))
            return fail(2, v, -1);
    }
    return true;
}

// With count_z, a segment too short in x and y is still accepted when its ends differ in z by more
// than the z tolerance. On a geometry without z the flag changes nothing.
bool OperatorSimplifyLocalHelper::check_degenerate_segments(bool count_z)
{
    const Multi_path_impl& mp = multi_path();
    const bool with_z = count_z && impl_.has_attribute(Semantics::z);
    const double z_tolerance = with_z ? calculate_z_tolerance(spatial_reference_, geometry_, false) : 0.0;
    Segment_buffer buffer;
    for (int p = 0, n = mp.get_path_count(); p < n; ++p) {
        const int start = mp.get_path_start(p);
        const int end = mp.get_path_end(p);
        // The path end is exclusive. A path flagged closed has one segment more, from its last
        // vertex back to its first: with start 5 and end 9, v = 8 pairs with w = 5, while an open
        // path stops at v = 7.
        const int last_segment = mp.has_closed_flag(p) ? end : end - 1;
        for (int v = start; v < last_segment; ++v) {
            const int w = v + 1 == end ? start : v + 1;
            double length;
            if (mp.segment_type(v) == Multi_path_impl::line_segment) {
                const Point_2D a = xy(v);
                const Point_2D b = xy(w);
                const double dx = b.x - a.x;
                const double dy = b.y - a.y;
                // Twice the tolerance squared is passed whatever the
                // rounding: the root is taken only for short segments.
                if (dx * dx + dy * dy > 4.0 * tolerance_ * tolerance_)
                    continue;
                length = std::hypot(dx, dy);
            } else {
                mp.get_segment(v, buffer);
                length = buffer.get()->calculate_length_2D();
            }
            // A length equal to the tolerance is already too short, so a zero-length segment is
            // caught even when the tolerance is 0.
            if (length > tolerance_)
                continue;
            // A NaN length never passes, whatever its z does.
            if (with_z && !std::isnan(length)) {
                const double dz
                    = impl_.get_attribute_as_dbl(Semantics::z, w, 0) - impl_.get_attribute_as_dbl(Semantics::z, v, 0);
                if (std::fabs(dz) > z_tolerance)
                    continue;
            }
            // Shares reason 2 with check_finite_vertices(); here the index is the start of the
            // short segment.
            return fail(2, v, -1);
        }
    }
    return true;
}

// Event 2v is the low end of vertex v and 2v + 1 its high end. With tolerance 0.1 and vertex 3 at
// y = 5, event 6 has key 4.9 and event 7 has key 5.1, so vertices less than twice the tolerance
// apart in y are in the sweep together.
double OperatorSimplifyLocalHelper::event_key(int event) const
{
    const double y = xy(event >> 1).y;
    return (event & 1) == 0 ? y - tolerance_ : y + tolerance_;
}

// Equal keys are ordered by x and then, when paths are ordered, by path. Events that tie in all of
// these are equivalent, and the sort may place them either way round.
bool OperatorSimplifyLocalHelper::events_before(int a, int b) const
{
    const double ka = event_key(a);
    const double kb = event_key(b);
    if (ka != kb)
        return ka < kb;
    const double xa = xy(a >> 1).x;
    const double xb = xy(b >> 1).x;
    if (xa != xb)
        return xa < xb;
    if (path_order_ && !vertex_path_.empty())
        return vertex_path_[std::size_t(a >> 1)] < vertex_path_[std::size_t(b >> 1)];
    return false;
}

// Does its work once: later calls find events_ filled and return, so a change of path_order_ after
// that has no effect on the order.
void OperatorSimplifyLocalHelper::prepare_events()
{
    if (!events_.empty())
        return;
    const int n = impl_.get_point_count();
    if (is_multi_path() && (ogc_ || path_order_)) {
        const Multi_path_impl& mp = multi_path();
        vertex_path_.resize(std::size_t(n));
        for (int p = 0, count = mp.get_path_count(); p < count; ++p)
            std::fill(vertex_path_.begin() + mp.get_path_start(p), vertex_path_.begin() + mp.get_path_end(p), p);
    }
    if (finite_xy_ && merge_events())
        return;
    events_.resize(std::size_t(2) * std::size_t(n));
    for (int e = 0; e < 2 * n; ++e)
        events_[std::size_t(e)] = e;
    // Every coordinate is a number here (check_finite_vertices ran), so the
    // order is strict and weak.
    std::sort(events_.begin(), events_.end(), [this](int a, int b) { return events_before(a, b); });
}

bool OperatorSimplifyLocalHelper::merge_events()
{
    // The fields of events_before, read once.
    struct Event
    {
        double key;
        double x;
        int path;
        int code;
    };
    const auto before = [](const Event& a, const Event& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.x != b.x)
            return a.x < b.x;
        return a.path < b.path;
    };
    const int n = impl_.get_point_count();
    // The path stays 0 when paths are not ordered, so that before() decides just as
    // events_before() would.
    const bool paths = path_order_ && !vertex_path_.empty();
    std::vector<Event> lows(std::size_t(n), Event {});
    for (int v = 0; v < n; ++v) {
        const Point_2D& p = xy(v);
        lows[std::size_t(v)] = { p.y - tolerance_, p.x, paths ? vertex_path_[std::size_t(v)] : 0, 2 * v };
    }
    // The code settles ties between equal low events, so this run has one definite order. before()
    // still sees such a tie during the merge, which then gives up.
    std::sort(lows.begin(), lows.end(),
        [&](const Event& a, const Event& b) { return before(a, b) || (!before(b, a) && a.code < b.code); });
    // The high events mostly come in the same order, each a little later:
    // the two runs are merged, and the result taken only when it ascends
    // strictly. Then it has no ties and is the only order the sort could
    // give; otherwise (equal events, or rounding that turns two high events
    // round) the sort decides.
    events_.resize(std::size_t(2) * std::size_t(n));
    const auto high_of = [&](const Event& low) {
        return Event { xy(low.code >> 1).y + tolerance_, low.x, low.path, low.code + 1 };
    };
    std::size_t next_low = 0;
    std::size_t next_high = 0;
    Event last {};
    // With tolerance 1 and two vertices at y = 0 and 0.5, the low keys are -1 and -0.5 and the
    // high keys 1 and 1.5, which gives the codes 0, 2, 1, 3.
    for (std::size_t out = 0; out < events_.size(); ++out) {
        Event e;
        if (next_low < lows.size()) {
            // For a tolerance of zero or more, next_high cannot overtake next_low: when both stand
            // at the same vertex, its high event is not before its low one, so the low is taken
            // first.
            const Event high = high_of(lows[next_high]);
            e = before(high, lows[next_low]) ? high : lows[next_low];
        } else {
            e = high_of(lows[next_high]);
        }
        ((e.code & 1) != 0 ? next_high : next_low) += 1;
        // With tolerance 0 the low and high events of a vertex tie, so the merge ends here and the
        // sort takes over. Clearing drops the partly written order.
        if (out > 0 && !before(last, e)) {
            events_.clear();
            return false;
        }
        events_[out] = e.code;
        last = e;
    }
    return true;
}

// A distance equal to the tolerance is too close. With tolerance 0.01, (1, 1) and (1.005, 1) are
// too close in any geometry, while (1, 1) twice is too close only in a multipoint, whose dimension
// is 0.
bool OperatorSimplifyLocalHelper::vertices_apart(int a, int b) const
{
    const Point_2D pa = xy(a);
    const Point_2D pb = xy(b);
    const double dx = pa.x - pb.x;
    const double dy = pa.y - pb.y;
    if (dx * dx + dy * dy > tolerance_ * tolerance_)
        return true;
    if (dimension_ == 0)
        return false;
    // Vertices may coincide exactly in a multipath (paths meeting, a ring's
    // ends); near misses may not.
    return pa == pb;
}

bool OperatorSimplifyLocalHelper::check_clusters()
{
    prepare_events();
    return clusters_ruled_out() || check_clusters_by_sweep();
}

bool OperatorSimplifyLocalHelper::clusters_ruled_out()
{
    // Infinite positions have no differences to measure.
    if (!finite_xy_)
        return false;
    prepare_events();
    // Two vertices too close lie within the tolerance in y, so their low
    // events lie within twice the tolerance of each other in the sorted
    // order (the keys round a little): every such pair is looked at with
    // the sweep's own test. Shapes rarely have any.
    const double window = 2.0 * tolerance_;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const int low = events_[i];
        if ((low & 1) != 0)
            continue;
        const double key = event_key(low);
        for (std::size_t j = i + 1; j < events_.size(); ++j) {
            const int other = events_[j];
            // The keys ascend, so past the window no later event can belong to a vertex too close
            // to this one.
            if (!(event_key(other) - key <= window))
                break;
            if ((other & 1) == 0 && !vertices_apart(low >> 1, other >> 1))
                return false;
        }
    }
    return true;
}

// The tree holds the vertices whose low event has passed and whose high event has not, ordered by
// x. A pair is tested when it becomes adjacent: an entering vertex against both neighbours, and
// after a removal the two vertices that close the gap.
bool OperatorSimplifyLocalHelper::check_clusters_by_sweep()
{
    prepare_events();
    Treap tree;
    tree.set_comparator(std::make_shared<ClusterTestComparator>(*this));
    for (const int event : events_) {
        const int v = event >> 1;
        if ((event & 1) == 0) {
            const int node = tree.add_element(v, false, -1);
            for (const int neighbour : { tree.get_prev(node), tree.get_next(node) }) {
                if (neighbour != -1 && !vertices_apart(v, tree.get_element(neighbour)))
                    return fail(3, v, tree.get_element(neighbour));
            }
        } else {
            const int node = tree.search(v);
            if (node == -1)
                throw_internal_error("release assert");
            // Both neighbours must be fetched while the node is still in the tree; after the
            // deletion its handle can no longer lead to them.
            const int prev = tree.get_prev(node);
            const int next = tree.get_next(node);
            tree.delete_node(node, -1);
            if (prev != -1 && next != -1) {
                const int a = tree.get_element(prev);
                const int b = tree.get_element(next);
                if (!vertices_apart(a, b))
                    return fail(3, a, b);
            }
        }
    }
    return true;
}

// Below ten vertices there are at most nine segments and so 36 pairs. The pairwise test settles
// those by itself, without a cheap proof before it.
bool OperatorSimplifyLocalHelper::check_cracks()
{
    if (impl_.get_point_count() < sweep_crack_threshold)
        return check_cracks_pairwise();
    return cracks_ruled_out() || check_cracks_by_sweep();
}

bool OperatorSimplifyLocalHelper::cracks_ruled_out() const
{
    // The sweep refuses curves and positions that are not finite with its
    // own errors.
    const Multi_path_impl& mp = multi_path();
    if (!finite_xy_ || mp.get_curve_count() > 0)
        return false;
    // The segments as the sweep's shape has them: paths of fewer than two
    // vertices left out, a path closed when flagged or ending where it
    // starts.
    std::vector<Segment_ends> segments;
    segments.reserve(std::size_t(impl_.get_point_count()));
    for (int p = 0, n = mp.get_path_count(); p < n; ++p) {
        const int start = mp.get_path_start(p);
        const int end = mp.get_path_end(p);
        if (end - start < 2)
            continue;
        for (int v = start; v + 1 < end; ++v)
            segments.push_back({ v, v + 1 });
        if (mp.is_closed_path(p))
            segments.push_back({ end - 1, start });
    }
    // The sweep's comparator looks for touches up to its reach across; half
    // as much again covers the rounding of both tests, a few units in the
    // last place of the coordinates where the tolerance is a hundred.
    return segments_clearly_apart(xy_, segments, 1.5 * Sweep_comparator::reach * tolerance_);
}

// Lists every segment by its start and end vertex, closing segments of flagged paths included,
// then classes each pair once. A curve raises an internal error, as the test works on straight
// lines.
bool OperatorSimplifyLocalHelper::check_cracks_pairwise()
{
    const Multi_path_impl& mp = multi_path();
    std::vector<int> starts;
    std::vector<int> ends;
    for (int p = 0, n = mp.get_path_count(); p < n; ++p) {
        const int start = mp.get_path_start(p);
        const int end = mp.get_path_end(p);
        const int last_segment = mp.has_closed_flag(p) ? end : end - 1;
        for (int v = start; v < last_segment; ++v) {
            if (mp.segment_type(v) != Multi_path_impl::line_segment)
                throw_internal_error();
            starts.push_back(v);
            ends.push_back(v + 1 == end ? start : v + 1);
        }
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const Line a(xy(starts[i]).x, xy(starts[i]).y, xy(ends[i]).x, xy(ends[i]).y);
        for (std::size_t j = i + 1; j < starts.size(); ++j) {
            const Line b(xy(starts[j]).x, xy(starts[j]).y, xy(ends[j]).x, xy(ends[j]).y);
            // Classes 2 and 4 break a rule and become reasons 5 and 4; any other class lets the
            // pair pass. The report names both segments by their start vertices, the one listed
            // earlier first.
            const int kind = Line::lines_intersection_class(a, b, tolerance_, true);
            if (kind == 2)
                return fail(5, starts[i], starts[j]);
            if (kind == 4)
                return fail(4, starts[i], starts[j]);
        }
    }
    return true;
}

bool OperatorSimplifyLocalHelper::check_cracks_by_sweep()
{
    const Multi_path_impl& mp = multi_path();
    if (mp.get_curve_count() > 0)
        throw_internal_error();
    auto shape = std::make_shared<Edit_shape>();
    shape->add_geometry(geometry_);
    Non_simple_result found;
    if (!Segment_cracker::test_non_simple(false, *shape, &found, progress_, tolerance_))
        return true;
    // The shape's vertices keep the geometry's order in its store.
    const auto index = [&](int vertex) { return vertex == -1 ? -1 : shape->get_vertex_index(vertex); };
    int first = index(found.vertex_index1);
    int second = index(found.vertex_index2);
    // The smaller index goes first. A missing vertex is -1, below any index, so 7 and -1 become -1
    // and 7.
    if (first > second)
        std::swap(first, second);
    return fail(found.reason, first, second);
}

// Reads vertex_path_, so prepare_events() must have filled it. In a path of vertices 5 to 8,
// vertices 5 and 8 are ends.
bool OperatorSimplifyLocalHelper::is_path_end(int v) const
{
    const Multi_path_impl& mp = multi_path();
    const int p = vertex_path_[std::size_t(v)];
    return v == mp.get_path_start(p) || v == mp.get_path_end(p) - 1;
}

// Looks at low events only. Vertices at the same position share key and x there, so they follow
// one another and comparing each with the previous one finds them.
bool OperatorSimplifyLocalHelper::check_polyline_vertices()
{
    prepare_events();
    const Multi_path_impl& mp = multi_path();
    int previous = -1;
    for (const int event : events_) {
        if ((event & 1) != 0)
            continue;
        const int v = event >> 1;
        if (previous != -1 && xy(v) == xy(previous)) {
            const bool v_end = is_path_end(v);
            const bool previous_end = is_path_end(previous);
            const int v_path = vertex_path_[std::size_t(v)];
            const int previous_path = vertex_path_[std::size_t(previous)];
            if (!ogc_) {
                // Without the OGC rules, vertices may coincide only where both are path ends,
                // whether the paths are open or closed.
                if (!v_end || !previous_end)
                    return fail(5, v, previous);
            } else {
                const bool v_open = v_end && !mp.is_closed_path(v_path);
                const bool previous_open = previous_end && !mp.is_closed_path(previous_path);
                // Under the OGC rules two ends of open paths may coincide. Otherwise both vertices
                // must lie on one path and at least one be its end, as in a five-vertex ring whose
                // vertex 4 repeats vertex 0.
                if (!(v_open && previous_open)) {
                    if (v_path != previous_path)
                        return fail(8, v, previous);
                    if (!v_end && !previous_end)
                        return fail(8, v, previous);
                }
            }
        }
        previous = v;
    }
    return true;
}

int OperatorSimplifyLocalHelper::check_multipoint_duplicates()
{
    const int n = impl_.get_point_count();
    std::vector<int> order(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        order[std::size_t(i)] = i;
    const auto less = [this](int a, int b) { return compare_vertices(a, b) < 0; };
    // Equal points become neighbours, and stability keeps them in index order: if points 1 and 6
    // are the only equal ones, the report is {3, 1, 6}.
    std::stable_sort(order.begin(), order.end(), less);
    for (int i = 1; i < n; ++i)
        if (compare_vertices(order[std::size_t(i - 1)], order[std::size_t(i)]) == 0) {
            fail(3, order[std::size_t(i - 1)], order[std::size_t(i)]);
            return 0;
        }
    return 2;
}

int OperatorSimplifyLocalHelper::compare_vertices(int a, int b) const
{
    const Point_2D pa = xy(a);
    const Point_2D pb = xy(b);
    if (pa.x != pb.x)
        return pa.x < pb.x ? -1 : 1;
    if (pa.y != pb.y)
        return pa.y < pb.y ? -1 : 1;
    const Vertex_description& description = *geometry_.get_description();
    // Starts at 1 because x and y have already been compared. Two points at the same x and y with
    // z 5 and z 6 therefore differ and are not duplicates.
    for (int i = 1; i < attribute_count_; ++i) {
        const int semantics = description.get_semantics(i);
        for (int c = 0, n = Vertex_description::get_component_count(semantics); c < n; ++c) {
            const double va = impl_.get_attribute_as_dbl(semantics, a, c);
            const double vb = impl_.get_attribute_as_dbl(semantics, b, c);
            if (va != vb) {
                // NaN (no value) counts as equal to NaN and after numbers.
                if (std::isnan(va) && std::isnan(vb))
                    continue;
                if (std::isnan(va))
                    return 1;
                if (std::isnan(vb))
                    return -1;
                return va < vb ? -1 : 1;
            }
        }
    }
    return 0;
}

} // namespace Vexa_runtimecore::Geometry
