/*
 * Implements the public multipath handle by forwarding nearly every call to the implementation it
 * owns. What the handle adds is checks on the other geometry before a copy, comparison or swap,
 * and the link that lets the implementation publish its envelope into the handle's mirror. That
 * link is a raw pointer to one particular handle, so code that moves an implementation to another
 * handle must set it again, as the constructor and swap do.
 */
#include "geometry/multi_vertex/Multi_path.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"

namespace Vexa_runtimecore::Geometry {

namespace {

bool is_multi_path(const Geometry& g)
{
    // Tests the kind bit inside the type number, so polylines and polygons both pass; callers that
    // need the same type compare get_type as well.
    return (g.get_type() & Geometry_kind::multi_path) != 0;
}

} // namespace

Multi_path::Multi_path(std::unique_ptr<Multi_path_impl> impl)
    : impl_(std::move(impl))
{
    // The implementation must not be null here. The mirror is already constructed, being declared
    // before impl_.
    impl_->set_envelope_mirror(&mirror_);
}

Multi_path::~Multi_path() = default;

void Multi_path::copy_to(Geometry& destination) const
{
    if (!is_multi_path(destination))
        throw_invalid_argument();
    impl_->copy_to(destination);
}

bool Multi_path::equals(const Geometry& other, double tolerance) const
{
    // The cheap type and handle tests come first, so get_impl is asked only of a public geometry
    // of the same type.
    return other.get_type() == get_type() && is_public(other) && impl_->equals(*other.get_impl(), tolerance);
}

bool Multi_path::equals(const Geometry& other) const
{
    return other.get_type() == get_type() && is_public(other) && impl_->equals(*other.get_impl());
}

void Multi_path::swap(Geometry& other)
{
    // A polyline's handle holding a polygon's implementation would report
    // one type and behave as the other, so mixed kinds are refused.
    if (!is_multi_path(other) || !is_public(other) || other.get_type() != get_type())
        throw_invalid_argument();
    // The unchecked cast relies on the test above having established a public multipath.
    auto& peer = static_cast<Multi_path&>(other);
    impl_.swap(peer.impl_);
    // After the exchange each implementation still points at the other handle's mirror. Without
    // both calls an envelope would be published on the handle that no longer holds its geometry.
    impl_->set_envelope_mirror(&mirror_);
    peer.impl_->set_envelope_mirror(&peer.mirror_);
}

Multi_vertex_geometry_impl* Multi_path::get_impl()
{
    return impl_.get();
}

const Multi_vertex_geometry_impl* Multi_path::get_impl() const
{
    return impl_.get();
}

void Multi_path::reserve(int n)
{
    impl_->reserve(n);
}

int Multi_path::get_path_count() const
{
    return impl_->get_path_count();
}

int Multi_path::get_path_start(int p) const
{
    return impl_->get_path_start(p);
}

int Multi_path::get_path_end(int p) const
{
    return impl_->get_path_end(p);
}

int Multi_path::get_path_size(int p) const
{
    return impl_->get_path_size(p);
}

int Multi_path::get_path_segment_count(int p) const
{
    return impl_->get_path_segment_count(p);
}

int Multi_path::get_path_index_from_point_index(int vertex) const
{
    // Path ends are exclusive: with paths starting at 0 and 4, vertex 4 belongs to path 1.
    return impl_->find_path_index(vertex);
}

bool Multi_path::has_closed_flag(int p) const
{
    return impl_->has_closed_flag(p);
}

double Multi_path::calculate_ring_area_2D(int p) const
{
    return impl_->calculate_ring_area_2D(p);
}

void Multi_path::start_path(double x, double y)
{
    impl_->start_path(x, y);
}

void Multi_path::start_path(const Point& p)
{
    impl_->start_path(p);
}

void Multi_path::line_to(double x, double y)
{
    impl_->line_to(x, y);
}

void Multi_path::line_to(const Point& p)
{
    impl_->line_to(p);
}

void Multi_path::close_path_with_line()
{
    impl_->close_path_with_line();
}

void Multi_path::close_all_paths()
{
    impl_->close_all_paths();
}

void Multi_path::add_envelope(const Envelope& envelope, bool reverse)
{
    impl_->add_envelope(envelope, reverse);
}

std::shared_ptr<Multi_path_impl::Segment_iterator_impl> Multi_path::query_segment_iterator() const
{
    return impl_->query_segment_iterator();
}

std::shared_ptr<Multi_path_impl::Segment_iterator_impl> Multi_path::query_segment_iterator_at_vertex(int vertex) const
{
    return impl_->query_segment_iterator_at_vertex(vertex);
}

} // namespace Vexa_runtimecore::Geometry
