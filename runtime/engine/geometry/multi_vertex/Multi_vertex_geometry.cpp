/*
 * Forwards the public vertex interface to the implementation object that get_impl returns, so one
 * set of bodies serves every handle type. Almost every method is a plain call through impl(), and
 * argument checks, locking and caching happen behind it. The exceptions work on the way through:
 * get_xy checks its index, get_attribute_as_int converts, and estimate_memory_size adds the
 * handle's own share. Writers who change a stream directly must finish with notify_modified so
 * that cached results are dropped.
 */
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/math/numeric_conversion.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

bool Multi_vertex_geometry::is_public(const Geometry& g)
{
    // An implementation returns itself from get_impl, a handle returns another object. The cast
    // brings both pointers to the same base type so that the addresses can be compared. A geometry
    // whose get_impl is null also counts as public, so callers check the type as well.
    return static_cast<const Geometry*>(g.get_impl()) != &g;
}

const Vertex_description* Multi_vertex_geometry::get_description() const
{
    return impl().get_description();
}

void Multi_vertex_geometry::assign_vertex_description(const Vertex_description* description)
{
    impl().assign_vertex_description(description);
}

void Multi_vertex_geometry::merge_vertex_description(const Vertex_description* description)
{
    impl().merge_vertex_description(description);
}

bool Multi_vertex_geometry::has_attribute(int semantics) const
{
    return impl().has_attribute(semantics);
}

void Multi_vertex_geometry::add_attribute(int semantics)
{
    impl().add_attribute(semantics);
}

void Multi_vertex_geometry::drop_attribute(int semantics)
{
    impl().drop_attribute(semantics);
}

void Multi_vertex_geometry::drop_all_attributes()
{
    impl().drop_all_attributes();
}

Envelope_1D Multi_vertex_geometry::query_interval(int semantics, int ordinate) const
{
    return impl().query_interval(semantics, ordinate);
}

void Multi_vertex_geometry::query_envelope_3D(Envelope_3D& box) const
{
    impl().query_envelope_3D(box);
}

void Multi_vertex_geometry::query_envelope_2D(Envelope_2D& rectangle) const
{
    impl().query_envelope_2D(rectangle);
}

void Multi_vertex_geometry::query_envelope(Envelope& envelope) const
{
    impl().query_envelope(envelope);
}

void Multi_vertex_geometry::query_loose_envelope_3D(Envelope_3D& box) const
{
    impl().query_loose_envelope_3D(box);
}

void Multi_vertex_geometry::query_loose_envelope_2D(Envelope_2D& rectangle) const
{
    impl().query_loose_envelope_2D(rectangle);
}

bool Multi_vertex_geometry::is_empty() const
{
    // Emptiness depends on the vertex count alone: streams may still hold spare room while no
    // vertex is counted.
    return impl().get_point_count() == 0;
}

void Multi_vertex_geometry::set_empty()
{
    impl().set_empty();
}

void Multi_vertex_geometry::apply_transformation(const Transformation_3D& transformation)
{
    impl().apply_transformation(transformation);
}

void Multi_vertex_geometry::apply_transformation(const Transformation_2D& transformation)
{
    impl().apply_transformation(transformation);
}

double Multi_vertex_geometry::calculate_area_2D() const
{
    return impl().calculate_area_2D();
}

double Multi_vertex_geometry::calculate_length_2D() const
{
    return impl().calculate_length_2D();
}

std::unique_ptr<Geometry> Multi_vertex_geometry::get_boundary() const
{
    // The result can be null, as it is for a multipoint.
    return impl().get_boundary();
}

int Multi_vertex_geometry::estimate_memory_size() const
{
    // The handle's one pointer.
    constexpr int handle_size = 8;
    const int size = impl().estimate_memory_size();
    // Compared by subtracting from the limit, because adding first could overflow the int. A size
    // of 100 gives 108, while 2147483640 is above 2147483639 and gives the int maximum.
    return size > std::numeric_limits<int>::max() - handle_size ? std::numeric_limits<int>::max() : size + handle_size;
}

int Multi_vertex_geometry::get_state_flag()
{
    return impl().get_state_flag();
}

int Multi_vertex_geometry::touch()
{
    return impl().touch();
}

int Multi_vertex_geometry::hash() const
{
    return impl().hash();
}

int Multi_vertex_geometry::get_point_count() const
{
    return impl().get_point_count();
}

void Multi_vertex_geometry::get_point(int i, Point& out) const
{
    impl().get_point(i, out);
}

void Multi_vertex_geometry::set_point(int i, const Point& p)
{
    impl().set_point(i, p);
}

Point_2D Multi_vertex_geometry::get_xy(int i) const
{
    // The check belongs here because the call below does none. With 5 vertices, indexes 0 to 4
    // pass. An index between the count and the reserved room would otherwise read spare storage
    // that holds no vertex.
    if (i < 0 || i >= impl().get_point_count())
        throw_out_of_range();
    return impl().get_xy_unchecked(i);
}

void Multi_vertex_geometry::set_xy(int i, double x, double y)
{
    impl().set_xy(i, x, y);
}

void Multi_vertex_geometry::set_xy(int i, const Point_2D& xy)
{
    impl().set_xy(i, xy);
}

Point_3D Multi_vertex_geometry::get_xyz(int i) const
{
    return impl().get_xyz(i);
}

void Multi_vertex_geometry::set_xyz(int i, const Point_3D& xyz)
{
    impl().set_xyz(i, xyz);
}

int Multi_vertex_geometry::query_coordinates_3D(Point_3D* out, int out_size, int from, int to) const
{
    return impl().query_coordinates_3D(out, out_size, from, to);
}

int Multi_vertex_geometry::query_coordinates_2D(Point_2D* out, int out_size, int from, int to) const
{
    return impl().query_coordinates_2D(out, out_size, from, to);
}

double Multi_vertex_geometry::get_attribute_as_dbl(int semantics, int i, int ordinate) const
{
    return impl().get_attribute_as_dbl(semantics, i, ordinate);
}

int Multi_vertex_geometry::get_attribute_as_int(int semantics, int i, int ordinate) const
{
    // The value is read as a double whatever the attribute's storage type, then cut: 2.9 gives 2
    // and -2.9 gives -2.
    return truncate_to_int(impl().get_attribute_as_dbl(semantics, i, ordinate));
}

void Multi_vertex_geometry::set_attribute(int semantics, int i, int ordinate, int value)
{
    impl().set_attribute(semantics, i, ordinate, value);
}

void Multi_vertex_geometry::set_attribute(int semantics, int i, int ordinate, double value)
{
    impl().set_attribute(semantics, i, ordinate, value);
}

std::shared_ptr<Attribute_stream_base> Multi_vertex_geometry::get_attribute_stream(int semantics) const
{
    // Writes through the returned pointer go past the implementation, which cannot notice them by
    // itself.
    return impl().get_attribute_stream(semantics);
}

std::shared_ptr<Attribute_stream_base> Multi_vertex_geometry::get_attribute_stream(int semantics)
{
    return impl().get_attribute_stream(semantics);
}

void Multi_vertex_geometry::notify_modified()
{
    // Reports changed coordinates only, not a changed layout, so the vertex count and the reserved
    // room are taken to be still right.
    impl().notify_modified(Multi_vertex_geometry_impl::coordinates_changed);
}

} // namespace Vexa_runtimecore::Geometry
