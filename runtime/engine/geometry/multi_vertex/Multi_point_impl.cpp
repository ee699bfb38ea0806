/*
 * Implements what a multipoint's storage does differently from the shared vertex code: emptying,
 * moving the points and creating a sibling. Both transformations rewrite the coordinate streams in
 * place and then call notify_modified, without which cached envelopes would still describe the old
 * positions.
 */
#include "geometry/multi_vertex/Multi_point_impl.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

namespace Vexa_runtimecore::Geometry {

Multi_point_impl::Multi_point_impl() = default;

Multi_point_impl::Multi_point_impl(const Vertex_description* desc)
    : Multi_vertex_geometry_impl(desc)
{ }

int Multi_point_impl::get_type() const
{
    return Geometry_type::Multi_point;
}

void Multi_point_impl::set_empty()
{
    clear_vertices();
}

void Multi_point_impl::apply_transformation(const Transformation_2D& transformation)
{
    // An empty multipoint may have no position stream at all, so position_stream must not be
    // reached.
    if (is_empty())
        return;
    position_stream().apply_transformation(transformation, 0, point_count);
    notify_modified(coordinates_changed);
}

void Multi_point_impl::apply_transformation(const Transformation_3D& transformation)
{
    if (is_empty())
        return;
    // This must precede the stream references below, since adding an attribute can replace the
    // stream list.
    add_attribute(Semantics::z);
    Attribute_stream_of_dbl& xy = position_stream();
    Attribute_stream_base& z = *attribute_streams[std::size_t(description->get_attribute_index(Semantics::z))];
    for (int i = 0; i < point_count; ++i) {
        // All three old values are read before any is written, as each result may depend on all of
        // them. Vertex 3 takes xy elements 6 and 7 and z element 3.
        const Point_3D p = transformation.transform({ xy.read(2 * i), xy.read(2 * i + 1), z.read_as_dbl(i) });
        xy.write(2 * i, p.x);
        xy.write(2 * i + 1, p.y);
        z.write_as_dbl(i, p.z);
    }
    notify_modified(coordinates_changed);
}

std::unique_ptr<Geometry> Multi_point_impl::create_instance() const
{
    // Gives a bare implementation, not a public handle, with the same description and no vertices.
    return std::make_unique<Multi_point_impl>(description.get());
}

} // namespace Vexa_runtimecore::Geometry
