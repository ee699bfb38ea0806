// Vertex access and vertex editing of Multi_vertex_geometry_impl.
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/model/attribute_values.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

// Valid indices run from 0 to point_count - 1, so with three vertices 2 passes and 3 throws, even
// when the streams have spare room behind them. On an empty geometry every index throws.
void Multi_vertex_geometry_impl::check_vertex(int i) const
{
    if (i < 0 || i >= point_count)
        throw_out_of_range();
}

// Semantics are checked first because the component count that bounds the ordinate is looked up
// with them. The result is negative when the semantics are valid but this geometry does not carry
// the attribute, and callers must test for that before using it as a stream index.
int Multi_vertex_geometry_impl::checked_attribute_index(int semantics, int i, int ordinate) const
{
    check_semantics(semantics);
    check_vertex(i);
    if (ordinate < 0 || ordinate >= Vertex_description::get_component_count(semantics))
        throw_out_of_range();
    return description->get_attribute_index(semantics);
}

// ---------------------------------------------------------------------------
// Access

void Multi_vertex_geometry_impl::get_point(int i, Point& out) const
{
    check_vertex(i);
    // The point takes over this geometry's description before any value is written to it.
    out.assign_vertex_description(description.get());
    const Point_2D xy = get_xy_unchecked(i);
    out.set_xy(xy.x, xy.y);
    // Starts at 1 because the position, attribute 0, was already written through set_xy.
    for (int a = 1; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        // The components of one vertex stand side by side in a stream: with k = 2, vertex 3 owns
        // elements 6 and 7.
        for (int c = 0; c < k; ++c)
            out.set_attribute(semantics, c, attribute_streams[std::size_t(a)]->read_as_dbl(i * k + c));
    }
}

// Overwrites only the attributes that p carries; this loop leaves the others of vertex i alone.
void Multi_vertex_geometry_impl::set_point(int i, const Point& p)
{
    check_vertex(i);
    // Refused before the merge, so an empty point cannot widen the description.
    if (p.is_empty())
        throw_invalid_argument();
    // Must come before the loop below, which uses the index of each of p's attributes as a stream
    // index without testing for a missing one.
    merge_vertex_description(p.get_description());
    const Point_2D xy = p.get_xy();
    position_stream().write(2 * i, xy.x);
    position_stream().write(2 * i + 1, xy.y);
    const Vertex_description* pd = p.get_description();
    for (int a = 1; a < pd->get_attribute_count(); ++a) {
        const int semantics = pd->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        // The same attribute can have different indices in the two descriptions, so the stream is
        // found by semantics and not by a.
        Attribute_stream_base& stream = *attribute_streams[std::size_t(description->get_attribute_index(semantics))];
        for (int c = 0; c < k; ++c)
            stream.write_as_dbl(i * k + c, p.get_attribute_as_dbl(semantics, c));
    }
    notify_modified(coordinates_changed);
}

Point_2D Multi_vertex_geometry_impl::get_xy(int i) const
{
    check_vertex(i);
    return get_xy_unchecked(i);
}

// Does no range check, so the caller must have validated i. The reference points into the position
// stream itself; get_xy returns by value to hand out a copy.
const Point_2D& Multi_vertex_geometry_impl::get_xy_unchecked(int i) const
{
    // x and y of a vertex always share a block (blocks hold an even count).
    return *reinterpret_cast<const Point_2D*>(&position_stream().get_block_array()[2 * i]);
}

void Multi_vertex_geometry_impl::set_xy(int i, double x, double y)
{
    check_vertex(i);
    position_stream().write(2 * i, x);
    position_stream().write(2 * i + 1, y);
    notify_modified(coordinates_changed);
}

Point_3D Multi_vertex_geometry_impl::get_xyz(int i) const
{
    check_vertex(i);
    const Point_2D xy = get_xy_unchecked(i);
    // Without a z attribute the default z is returned. With one, z has a single component, so the
    // vertex index is also the element index.
    const int a = description->get_attribute_index(Semantics::z);
    const double z = a < 0 ? Vertex_description::get_default_value(Semantics::z)
                           : attribute_streams[std::size_t(a)]->read_as_dbl(i);
    return { xy.x, xy.y, z };
}

void Multi_vertex_geometry_impl::set_xyz(int i, const Point_3D& xyz)
{
    check_vertex(i);
    // Gives the whole geometry a z attribute if it lacks one. The z index is looked up only after
    // this, since a description without z has no stream to write to.
    add_attribute(Semantics::z);
    notify_modified(coordinates_changed);
    position_stream().write(2 * i, xyz.x);
    position_stream().write(2 * i + 1, xyz.y);
    attribute_streams[std::size_t(description->get_attribute_index(Semantics::z))]->write_as_dbl(i, xyz.z);
}

double Multi_vertex_geometry_impl::get_attribute_as_dbl(int semantics, int i, int ordinate) const
{
    const int a = checked_attribute_index(semantics, i, ordinate);
    // A missing attribute reads as its default, while bad semantics, vertex or ordinate have
    // already thrown.
    if (a < 0)
        return Vertex_description::get_default_value(semantics);
    const int k = Vertex_description::get_component_count(semantics);
    return attribute_streams[std::size_t(a)]->read_as_dbl(i * k + ordinate);
}

void Multi_vertex_geometry_impl::set_attribute(int semantics, int i, int ordinate, double value)
{
    // Called only for its exceptions, so that bad arguments throw before the geometry gains an
    // attribute. The index it returns may be negative here and is looked up again after
    // add_attribute.
    checked_attribute_index(semantics, i, ordinate);
    add_attribute(semantics);
    notify_modified(coordinates_changed);
    const int k = Vertex_description::get_component_count(semantics);
    attribute_streams[std::size_t(description->get_attribute_index(semantics))]->write_as_dbl(i * k + ordinate, value);
}

void Multi_vertex_geometry_impl::set_attribute(int semantics, int i, int ordinate, int value)
{
    set_attribute(semantics, i, ordinate, double(value));
}

// Works out the exclusive end of a query, cut to what fits in the output. With 10 vertices, from
// 4, out_size 3 and to -1, the end is min(7, 10) = 7.
int Multi_vertex_geometry_impl::coordinate_query_end(int out_size, int from, int to) const
{
    if (to < 0)
        to = point_count;
    // The sum is taken in 64 bits so that a large out_size cannot overflow it.
    const int end = int(std::min<std::int64_t>(std::int64_t(from) + out_size, to));
    // A negative out_size gives an end below from and throws. Starting at point_count is refused
    // too, except on an empty geometry, where from 0 yields an empty range.
    if (from < 0 || end < from || (point_count > 0 && from >= point_count) || end > point_count)
        throw_invalid_argument();
    return end;
}

int Multi_vertex_geometry_impl::query_coordinates_2D(Point_2D* out, int out_size, int from, int to) const
{
    const int end = coordinate_query_end(out_size, from, to);
    for (int i = from; i < end; ++i)
        out[i - from] = get_xy_unchecked(i);
    // This is the vertex index after the last one copied, not the number copied: a query from 4
    // that fills three entries returns 7.
    return end;
}

int Multi_vertex_geometry_impl::query_coordinates_3D(Point_3D* out, int out_size, int from, int to) const
{
    const int end = coordinate_query_end(out_size, from, to);
    for (int i = from; i < end; ++i)
        out[i - from] = get_xyz(i);
    return end;
}

// ---------------------------------------------------------------------------
// Editing

void Multi_vertex_geometry_impl::write_defaults(int first, int count, int skip_mask)
{
    for (int a = 0; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        // Bit number semantics of the mask marks an attribute the caller fills itself.
        if ((skip_mask >> semantics & 1) != 0)
            continue;
        const int k = Vertex_description::get_component_count(semantics);
        const double value = Vertex_description::get_default_value(semantics);
        Attribute_stream_base& stream = *attribute_streams[std::size_t(a)];
        // Covers whole vertices: first 5, count 2 and k 2 give elements 10 to 13.
        for (int e = first * k; e < (first + count) * k; ++e)
            stream.write_as_dbl(e, value);
    }
}

void Multi_vertex_geometry_impl::interpolate_point(int i, int j, Point& point, double t) const
{
    check_vertex(i);
    check_vertex(j);
    if (point.get_description() != description.get())
        point.assign_vertex_description(description.get());
    // Position is blended here like the other attributes, so the loop starts at 0.
    for (int a = 0; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        const Attribute_stream_base& stream = *attribute_streams[std::size_t(a)];
        for (int c = 0; c < k; ++c) {
            const double from = stream.read_as_dbl(i * k + c);
            const double to = stream.read_as_dbl(j * k + c);
            // Weights the two ends separately: t 0 gives vertex i, t 1 gives vertex j, and 10 to
            // 20 at t 0.25 gives 7.5 + 5 = 12.5. t is not clamped.
            point.set_attribute(semantics, c, (1.0 - t) * from + to * t);
        }
    }
}

// Every append makes room first, writes, and only then raises the count:
// the vertices it adds take the default of every attribute it is not given
// (spare room may hold values of removed vertices).
void Multi_vertex_geometry_impl::add_xy(double x, double y)
{
    make_room_for(1);
    const int c = point_count;
    Attribute_stream_of_dbl& xy = position_stream();
    xy.write(2 * c, x);
    xy.write(2 * c + 1, y);
    if (description->get_attribute_count() > 1)
        write_defaults(c, 1, 1 << Semantics::position);
    set_point_count(c + 1);
}

void Multi_vertex_geometry_impl::add_points(const Multi_vertex_geometry_impl& src, int from, int to)
{
    if (to < 0)
        to = src.point_count;
    if (from < 0 || from > src.point_count || to < from || to > src.point_count)
        throw_invalid_argument();
    // An empty range returns before the merge, so the description stays as it was.
    if (from == to)
        return;
    const Vertex_description* sd = src.description.get();
    merge_vertex_description(sd);
    const int count = to - from;
    make_room_for(count);
    const int c = point_count;
    for (int a = 0; a < sd->get_attribute_count(); ++a) {
        const int semantics = sd->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        // Inserting at c * k, the used length of the stream, makes this an append. With c 4, from
        // 1, to 3 and k 2, source elements 2 to 5 land in 8 to 11.
        attribute_streams[std::size_t(description->get_attribute_index(semantics))]->insert_range(
            c * k, *src.attribute_streams[std::size_t(a)], from * k, count * k, true, 1, c * k);
    }
    // The source's mask leaves just the attributes that this geometry has and the source lacks.
    write_defaults(c, count, sd->get_mask());
    set_point_count(c + count);
}

void Multi_vertex_geometry_impl::add_xy_pairs(const Point_2D* points, int count)
{
    if (count < 0)
        throw_invalid_argument();
    if (count == 0)
        return;
    make_room_for(count);
    const int c = point_count;
    static_assert(sizeof(Point_2D) == 2 * sizeof(double), "a Point_2D array is an array of x, y doubles");
    // Copies the pairs in one go as 2 * count doubles, which the size check above permits.
    position_stream().write_range_from_buffer(2 * c, 2 * count, &points[0].x);
    write_defaults(c, count, 1 << Semantics::position);
    set_point_count(c + count);
}

void Multi_vertex_geometry_impl::add_points_3D(const Point_3D* xyz, int count)
{
    if (count < 0)
        throw_invalid_argument();
    if (count == 0)
        return;
    // Unlike set_xyz, this does not add z by itself. A count of zero has returned earlier, so it
    // passes even without z.
    if (!has_attribute(Semantics::z))
        throw_invalid_argument("AttributeStream : Geometry does not have the attribute");
    make_room_for(count);
    const int c = point_count;
    Attribute_stream_of_dbl& xy = position_stream();
    Attribute_stream_base& z = *attribute_streams[std::size_t(description->get_attribute_index(Semantics::z))];
    for (int i = 0; i < count; ++i) {
        xy.write(2 * (c + i), xyz[i].x);
        xy.write(2 * (c + i) + 1, xyz[i].y);
        z.write_as_dbl(c + i, xyz[i].z);
    }
    write_defaults(c, count, 1 << Semantics::position | 1 << Semantics::z);
    set_point_count(c + count);
}

void Multi_vertex_geometry_impl::insert_point(int index, const Point& point)
{
    if (index > point_count)
        throw_out_of_range();
    if (point.is_empty())
        throw_empty_geometry();
    merge_vertex_description(point.get_description());
    make_room_for(1);
    const int c = point_count;
    // A negative index means append, as does an index equal to point_count.
    const int at = index < 0 ? c : index;
    // Each stream must open a gap at the same vertex, including those the point has no value for,
    // or the attributes of later vertices would slip out of step. Inserting at 2 among 5 vertices
    // with k 2 opens elements 4 and 5 of the 10 in use.
    for (int a = 0; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        Attribute_stream_base& stream = *attribute_streams[std::size_t(a)];
        if (point.has_attribute(semantics))
            stream.insert_attributes(at * k, point, semantics, c * k);
        else
            stream.insert_range(at * k, Vertex_description::get_default_value(semantics), k, c * k);
    }
    set_point_count(c + 1);
}

void Multi_vertex_geometry_impl::remove_point(int index)
{
    check_vertex(index);
    for (int a = 0; a < description->get_attribute_count(); ++a) {
        // A missing stream has nothing to erase.
        if (!attribute_streams[std::size_t(a)])
            continue;
        const int k = Vertex_description::get_component_count(description->get_semantics(a));
        attribute_streams[std::size_t(a)]->erase_range(index * k, k, point_count * k);
    }
    // Lowered only after the loop, which needs the old count as the used length of each stream.
    // Both counts drop together, so the spare room between them stays the same size.
    --point_count;
    --reserved_count;
    notify_modified(coordinates_changed);
}

} // namespace Vexa_runtimecore::Geometry
