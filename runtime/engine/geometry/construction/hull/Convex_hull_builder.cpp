/*
 * Grows a clockwise convex hull in a treap whose nodes hold vertex numbers, either of a source
 * geometry or of an Edit_shape the builder owns. add_geometry breaks its input into points,
 * add_point_xy deals with the first two nodes, and insert_point places later ones by orientation
 * tests against the first node, the last node and a descent from the root. An insertion then drops
 * the neighbours it hides, and build walks the nodes in order to write the ring. A negative
 * orientation is a right turn throughout.
 */
#include "geometry/construction/hull/Convex_hull_builder.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/segments/Segment.h"
#include "geometry/topology/Edit_shape.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Two first points this close in both x and y make no hull edge.
constexpr double same_point = 2.220446049250313e-16;

// The hull keeps its own order: nodes are placed beside their neighbours
// and never compared.
class Unordered final : public Treap::Comparator
{
public:
    int compare(const Treap&, int, int) override { return 0; }
};

} // namespace

Convex_hull_builder::Convex_hull_builder()
    : shape_(std::make_shared<Edit_shape>())
{
    hull_.set_comparator(std::make_shared<Unordered>());
    points_ = shape_->create_geometry(Geometry_type::Multi_point);
    path_ = shape_->add_path(points_);
}

// The source is held by address and must outlive the builder. No Edit_shape is made, so shape_
// stays null.
Convex_hull_builder::Convex_hull_builder(const Multi_vertex_geometry_impl& source)
    : source_(&source)
{
    hull_.set_comparator(std::make_shared<Unordered>());
}

Convex_hull_builder::~Convex_hull_builder() = default;

Point_2D Convex_hull_builder::point_of(int node) const
{
    const int value = hull_.get_element(node);
    return source_ ? source_->get_xy_unchecked(value) : shape_->get_xy(value);
}

int Convex_hull_builder::count() const
{
    // The treap makes its default tree with its first node.
    return hull_.get_default_tree() == -1 ? 0 : hull_.size(hull_.get_default_tree());
}

int Convex_hull_builder::orient(const Point_2D& p, const Point_2D& q, const Point_2D& r) const
{
    return Point_2D::orientation_2D(p, q, r);
}

// The vertex number is read from the node before the node goes. With a source there is no shape,
// so just the node is dropped.
void Convex_hull_builder::release(int node)
{
    if (shape_)
        shape_->remove_vertex(hull_.get_element(node), false);
    hull_.delete_node(node, -1);
}

int Convex_hull_builder::add_point_xy(const Point_2D& xy, int value)
{
    const int held = count();
    if (held == 0)
        return hull_.add_biggest_element(value);
    // The second vertex must differ from the first by more than same_point in x or y, so
    // insert_point starts with two distinct ends and a closing edge that has a length to divide
    // by.
    if (held == 1) {
        const Point_2D only = point_of(hull_.get_first(hull_.get_default_tree()));
        if (std::fabs(xy.x - only.x) <= same_point && std::fabs(xy.y - only.y) <= same_point)
            return -1;
        return hull_.add_biggest_element(value);
    }
    return insert_point(xy, value);
}

// Needs two nodes or more. The side of the closing edge picks the case: negative is outside it,
// positive is on the hull's side, zero is on its line. Removal starts beside the new node and
// works away from it, so the new node's own value, which may still be -1, is not read here.
int Convex_hull_builder::insert_point(const Point_2D& p, int value)
{
    const int first = hull_.get_first(hull_.get_default_tree());
    const int last = hull_.get_last(hull_.get_default_tree());
    const Point_2D f = point_of(first);
    const Point_2D l = point_of(last);
    const int side = orient(l, p, f);
    if (side < 0) {
        // Beyond the closing edge: P follows the last vertex, and the
        // vertices it hides on either side go.
        const int node = hull_.add_biggest_element(value);
        const int kept = remove_backward(p, last, first);
        // If the backward pass ends at first, just first and the new node are left. Otherwise the
        // forward pass stops short of kept.
        if (kept != first)
            remove_forward(p, first, hull_.get_prev(kept));
        return node;
    }
    if (side > 0) {
        // The hull is treated as a fan of triangles from f, and the descent narrows lo and hi to
        // the neighbours whose wedge holds p. Example: in the ring (0,0), (0,4), (4,4), (4,0), p =
        // (2,5) gives +12 at (4,4) and -8 at (0,4), so lo = (0,4) and hi = (4,4).
        int lo = first;
        int hi = last;
        for (int n = hull_.get_root(hull_.get_default_tree()); n != -1;) {
            if (orient(point_of(n), p, f) > 0) {
                hi = n;
                n = hull_.get_left(n);
            } else {
                lo = n;
                n = hull_.get_right(n);
            }
        }
        // Zero or more means p is inside or on the edge from lo to hi: (2,3) gives +4 and is
        // dropped, (2,5) gives -4 and enters. With lo still at first, the descent has already
        // shown p to be outside the edge from first to hi.
        if (lo != first && orient(point_of(lo), p, point_of(hi)) >= 0)
            return -1;
        const int node = hull_.add_element_at_position(lo, hi, value, false);
        remove_forward(p, hi, last);
        remove_backward(p, lo, first);
        return node;
    }
    // On the closing edge's line: beyond one end it replaces that end.
    const double dx = f.x - l.x;
    const double dy = f.y - l.y;
    // t is the place of p along the line from last (0) to first (1). With last (4,0), first (0,0)
    // and p = (6,0), t = -8 / 16 = -0.5, so p replaces last.
    const double t = ((p.x - l.x) * dx + (p.y - l.y) * dy) / (dx * dx + dy * dy);
    if (t < 0.0) {
        const int before = hull_.get_prev(last);
        release(last);
        const int node = hull_.add_biggest_element(value);
        remove_backward(p, before, first);
        return node;
    }
    if (t > 1.0) {
        const int after = hull_.get_next(first);
        release(first);
        const int node = hull_.add_element_at_position(-1, after, value, false);
        remove_forward(p, after, last);
        return node;
    }
    return -1;
}

// Releases nodes from start towards limit until p, the node and its successor make a strict right
// turn, so collinear nodes go too. Returns the first node kept; limit itself is not released. The
// new node is already counted, so the test on count() leaves it and one other.
int Convex_hull_builder::remove_forward(const Point_2D& p, int start, int limit)
{
    if (start == limit)
        return start;
    int current = start;
    while (count() > 2) {
        const int next = hull_.get_next(current);
        if (next == -1 || orient(point_of(next), p, point_of(current)) < 0)
            break;
        release(current);
        current = next;
        if (next == limit)
            break;
    }
    return current;
}

// The mirror of remove_forward, stepping to predecessors.
int Convex_hull_builder::remove_backward(const Point_2D& p, int start, int limit)
{
    if (start == limit)
        return start;
    int current = start;
    while (count() > 2) {
        const int previous = hull_.get_prev(current);
        if (previous == -1 || orient(point_of(current), p, point_of(previous)) < 0)
            break;
        release(current);
        current = previous;
        if (previous == limit)
            break;
    }
    return current;
}

void Convex_hull_builder::add_point(const Point& point)
{
    // The node is made first and given its copy of the point only when the
    // point enters the hull.
    const int node = add_point_xy(point.get_xy(), -1);
    if (node != -1)
        hull_.set_element(node, shape_->add_vertex(path_, &point));
}

void Convex_hull_builder::add_geometry(const Geometry& geometry)
{
    const int type = geometry.get_type();
    Point point;
    if ((type & Geometry_kind::multi_vertex) != 0) {
        const Multi_vertex_geometry_impl& impl = *geometry.get_impl();
        for (int i = 0, n = impl.get_point_count(); i < n; ++i) {
            impl.get_point(i, point);
            add_point(point);
        }
    } else if ((type & Geometry_kind::segment) != 0) {
        const auto& segment = static_cast<const Segment&>(geometry);
        for (const int end : { 0, 1 }) {
            segment.query_endpoint(end, point);
            add_point(point);
        }
    } else if (type == Geometry_type::Envelope) {
        const auto& envelope = static_cast<const Envelope&>(geometry);
        // An empty envelope adds nothing, unlike an empty point, which throws.
        if (envelope.is_empty())
            return;
        for (const int corner : { 0, 1, 2, 3 }) {
            envelope.query_corner(corner, point);
            add_point(point);
        }
    } else if (type == Geometry_type::Point) {
        if (geometry.is_empty())
            throw_empty_geometry();
        add_point(static_cast<const Point&>(geometry));
    } else {
        throw_invalid_argument("invalid shape type");
    }
}

std::shared_ptr<Polygon> Convex_hull_builder::get_hull() const
{
    if (count() == 0)
        return std::make_shared<Polygon>(shape_->get_vertex_description());
    return build(nullptr);
}

std::shared_ptr<Polygon> Convex_hull_builder::build(const Geometry* source) const
{
    auto polygon = std::make_shared<Polygon>(source ? source->get_description() : shape_->get_vertex_description());
    auto& ring = static_cast<Multi_path_impl&>(*polygon->get_impl());
    ring.reserve(count());
    Point point;
    for (int node = hull_.get_first(hull_.get_default_tree()); node != -1; node = hull_.get_next(node)) {
        const int value = hull_.get_element(node);
        if (source_)
            source_->get_point(value, point);
        else
            shape_->get_point(value, point);
        if (node == hull_.get_first(hull_.get_default_tree())) {
            if (point.is_empty())
                throw_invalid_argument();
            const Point_2D xy = point.get_xy();
            // The first vertex opens the path with its coordinates alone, then set_point writes
            // the whole point over it. Later vertices are appended to that path.
            ring.insert_path(-1, &xy, 0, 1, true);
            ring.set_point(0, point);
        } else {
            ring.insert_point(0, -1, point);
        }
    }
    return polygon;
}

} // namespace Vexa_runtimecore::Geometry
