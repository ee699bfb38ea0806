/*
 * Passes the editing calls of a public multipath on to its implementation, first replacing a
 * source handle by the implementation behind it. Indices go through unchanged, so the
 * implementation's meaning of negative ones holds here too. Only appending a whole multipath and
 * interpolating m combine several implementation calls.
 */
#include "geometry/multi_vertex/Multi_path.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"

namespace Vexa_runtimecore::Geometry {

namespace {

const Multi_path_impl& impl_of(const Multi_path& path)
{
    // The downcast holds because a Multi_path handle stores its implementation as a
    // Multi_path_impl.
    return static_cast<const Multi_path_impl&>(*path.get_impl());
}

} // namespace

void Multi_path::add(const Multi_path& src, bool reversed)
{
    const Multi_path_impl& source = impl_of(src);
    // Read once before the loop: if src is this multipath, each insertion raises its path count,
    // and a limit read again would never be reached.
    const int paths = source.get_path_count();
    for (int p = 0; p < paths; ++p)
        impl_->insert_path(-1, source, p, !reversed);
}

void Multi_path::add_path(const Multi_path& src, int src_path, bool forward)
{
    impl_->insert_path(-1, impl_of(src), src_path, forward);
}

void Multi_path::add_path_vertices(const Multi_path& src, int src_path, int count, bool start_new_path)
{
    impl_->add_path_vertices(impl_of(src), src_path, 0, count, start_new_path);
}

void Multi_path::insert_path(int before, const Multi_path& src, int src_path, bool forward)
{
    impl_->insert_path(before, impl_of(src), src_path, forward);
}

void Multi_path::insert_points(
    int p, int before, const Multi_path& src, int src_path, int src_first, int count, bool forward)
{
    impl_->insert_points(p, before, impl_of(src), src_path, src_first, count, forward);
}

void Multi_path::insert_point(int p, int before, const Point& point)
{
    impl_->insert_point(p, before, point);
}

void Multi_path::remove_point(int p, int i)
{
    impl_->remove_point(p, i);
}

void Multi_path::remove_path(int p)
{
    impl_->remove_path(p);
}

void Multi_path::reverse_path(int p)
{
    impl_->reverse_path(p);
}

void Multi_path::reverse_all_paths()
{
    impl_->reverse_all_paths();
}

void Multi_path::interpolate_m_to_vertex(int vertex)
{
    if (!impl_->has_attribute(Semantics::m))
        throw_invalid_argument("does not have the given attribute");
    const double length = impl_->calculate_length_to_vertex(vertex);
    // The interpolation weights are s / length, so a zero length would divide by zero; the m
    // values then stay as they are.
    if (length != 0.0)
        impl_->interpolate_by_distance(Semantics::m, 0, 0, vertex, length);
}

} // namespace Vexa_runtimecore::Geometry
