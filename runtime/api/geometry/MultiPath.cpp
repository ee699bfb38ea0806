/*
 * Reads and edits paths of connected vertices by forwarding to the Multipath_impl that the value
 * holds. Reads go through impl_as and return a fixed fallback when there is no such
 * implementation. Edits go through own_impl_as, which gives this value an implementation of its
 * own before the change, so that other values sharing the old one keep their vertices. An edit
 * that takes a point, an envelope or another multipath adopts its spatial reference before it
 * passes the vertices on. Paths grow by startPath followed by lineTo, and addSegment is built on
 * those two calls.
 */
#include "geometry/MultiPath.h"

#include "geometry/Envelope.h"
#include "geometry/Envelope_impl.h"
#include "geometry/Multipath_impl.h"
#include "geometry/Point.h"
#include "geometry/Segment.h"

#include <typeinfo>

namespace VexaRuntimeQt {

MultiPath::MultiPath(Multipath_impl* impl)
    : Geometry(impl)
{ }

MultiPath::MultiPath(const Geometry& other)
    : Geometry(other)
{ }

MultiPath::MultiPath(Geometry&& other) noexcept
    : Geometry(std::move(other))
{ }

MultiPath::MultiPath(const MultiPath& other) = default;
MultiPath::MultiPath(MultiPath&& other) noexcept = default;
MultiPath& MultiPath::operator=(const MultiPath& other) = default;

MultiPath& MultiPath::operator=(MultiPath&& other) noexcept
{
    Geometry::operator=(std::move(other));
    return *this;
}

MultiPath::~MultiPath() = default;

// The dynamic classes must match, so a polyline never equals a polygon with the same vertices;
// that test also makes the static_cast below valid. The cheap comparison of path counts comes
// before the full one in same_geometry. A value without an engine multipath equals nothing.
bool MultiPath::equals_multipath(const Geometry& other) const
{
    if (typeid(other) != typeid(*this))
        return false;
    const Multipath_impl* mine = impl_as<Multipath_impl>();
    const Multipath_impl* theirs = static_cast<const MultiPath&>(other).impl_as<Multipath_impl>();
    if (!mine || !theirs || !mine->multi_path() || mine->path_count() != theirs->path_count())
        return false;
    return same_geometry(other);
}

QList<Point> MultiPath::points() const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->points() : QList<Point>();
}

Point MultiPath::point(int i) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->point(i) : Point();
}

void MultiPath::setQPoint(int i, const QPointF& q)
{
    // The bound is checked before own_impl_as, so a dropped edit leaves a shared implementation
    // shared. With 5 vertices the greatest index let through is 4.
    if (i > pointCount() - 1)
        return;
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->set_qpoint(i, q);
}

void MultiPath::setPoint(int i, const Point& p)
{
    if (i > pointCount() - 1)
        return;
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>()) {
        // The first geometry that brings a spatial reference settles it for this value. A later p
        // in another reference leaves it as it is, and nothing here projects p's coordinates.
        impl->adopt_spatial_reference(p);
        impl->set_point(i, p);
    }
}

QPointF MultiPath::qpoint(int i) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->qpoint(i) : QPointF();
}

int MultiPath::pointCount() const
{
    // The -1 tells a value without a multipath implementation from an empty multipath, which has 0
    // points.
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->point_count() : -1;
}

int MultiPath::pathCount() const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->path_count() : 0;
}

int MultiPath::segmentCount() const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->segment_count() : -1;
}

int MultiPath::pathSize(int p) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->path_size(p) : 0;
}

// The 0 returned without an implementation is also the true start of path 0, so it does not prove
// that the path exists. With paths of 3 and 4 vertices, path 1 starts at 3 and ends at 7.
int MultiPath::pathStart(int p) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->path_start(p) : 0;
}

int MultiPath::pathEnd(int p) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->path_end(p) : 0;
}

int MultiPath::pathSegmentCount(int p) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->path_segment_count(p) : -1;
}

int MultiPath::pathIndexFromPointIndex(int i) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->path_index_from_point_index(i) : -1;
}

bool MultiPath::isClosedPath(int p) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl && impl->is_closed_path(p);
}

Point MultiPath::xy(int i) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->xy(i) : Point();
}

Point MultiPath::xyz(int i) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->xyz(i) : Point();
}

QPointF MultiPath::qxy(int i) const
{
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    return impl ? impl->qxy(i) : QPointF();
}

void MultiPath::setXYZ(int i, const Point& p)
{
    if (i > pointCount() - 1)
        return;
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->set_xyz(i, p);
    }
}

void MultiPath::startPath(double x, double y)
{
    // Bare coordinates carry no spatial reference, so nothing is adopted here, unlike in the
    // overload that takes a Point.
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->start_path(x, y);
}

void MultiPath::startPath(const Point& p)
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->start_path(p);
    }
}

void MultiPath::lineTo(double x, double y)
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->line_to(x, y);
}

void MultiPath::lineTo(const Point& p)
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->line_to(p);
    }
}

void MultiPath::add(const MultiPath& other, bool reverse)
{
    // The order matters when other is this very value: own_impl_as may replace the implementation,
    // and a source pointer taken before it would still point to the old one.
    Multipath_impl* impl = own_impl_as<Multipath_impl>();
    const Multipath_impl* source = other.impl_as<Multipath_impl>();
    if (impl && source) {
        impl->adopt_spatial_reference(other);
        impl->add(*source, reverse);
    }
}

void MultiPath::addPath(const MultiPath& other, int path, bool forward)
{
    Multipath_impl* impl = own_impl_as<Multipath_impl>();
    const Multipath_impl* source = other.impl_as<Multipath_impl>();
    if (impl && source) {
        impl->adopt_spatial_reference(other);
        impl->add_path(*source, path, forward);
    }
}

void MultiPath::addEnvelope(const Envelope& e, bool reverse)
{
    const Envelope_impl* envelope = Envelope_impl::of(e.get_impl());
    if (!envelope)
        return;
    // The bounds are copied out by value before this value changes, so the corners added below no
    // longer depend on the envelope's implementation.
    const Vexa_runtimecore::Geometry::Envelope_2D bounds = envelope->query_bounds();
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>()) {
        impl->adopt_spatial_reference(e);
        impl->add_envelope(bounds, reverse);
    }
}

void MultiPath::addSegment(const Segment& s, bool startNewPath)
{
    // This look-up is read-only: it just makes sure that there is an engine multipath to extend.
    // startPath and lineTo each obtain the value's own implementation.
    const Multipath_impl* impl = impl_as<Multipath_impl>();
    if (!impl || !impl->multi_path())
        return;
    // An empty multipath starts a path whatever the flag says, since a line needs a start.
    // Otherwise the segment's own start is not added: after A to B, adding C to D with
    // startNewPath false gives A, B, D, so segments that do not connect need true.
    if (startNewPath || isEmpty())
        startPath(s.queryStart());
    lineTo(s.queryEnd());
}

void MultiPath::insertPath(int beforePath, const MultiPath& other, int path, bool forward)
{
    // After the change of owner, other shares the engine multipath only
    // when it is this very value.
    Multipath_impl* impl = own_impl_as<Multipath_impl>();
    const Multipath_impl* source = other.impl_as<Multipath_impl>();
    if (impl && source) {
        impl->adopt_spatial_reference(other);
        impl->insert_path(beforePath, *source, path, forward);
    }
}

void MultiPath::insertPoints(
    int path, int beforeVertex, const MultiPath& other, int otherPath, int fromVertex, int count, bool forward)
{
    // The first two arguments place the insertion in this value, while otherPath, fromVertex and
    // count choose the vertices taken from other.
    Multipath_impl* impl = own_impl_as<Multipath_impl>();
    const Multipath_impl* source = other.impl_as<Multipath_impl>();
    if (impl && source) {
        impl->adopt_spatial_reference(other);
        impl->insert_points(path, beforeVertex, *source, otherPath, fromVertex, count, forward);
    }
}

void MultiPath::insertPoint(int path, int beforeVertex, const Point& p)
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>()) {
        impl->adopt_spatial_reference(p);
        impl->insert_point(path, beforeVertex, p);
    }
}

void MultiPath::removePath(int p)
{
    // No index is checked here, so even a call that removes nothing can part this value from an
    // implementation it shared.
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->remove_path(p);
}

void MultiPath::removePoint(int path, int vertex)
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->remove_point(path, vertex);
}

void MultiPath::reversePath(int p)
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->reverse_path(p);
}

void MultiPath::reverseAllPaths()
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->reverse_all_paths();
}

void MultiPath::closeAllPaths()
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->close_all_paths();
}

void MultiPath::closePathWithLine()
{
    if (Multipath_impl* impl = own_impl_as<Multipath_impl>())
        impl->close_path_with_line();
}

} // namespace VexaRuntimeQt
