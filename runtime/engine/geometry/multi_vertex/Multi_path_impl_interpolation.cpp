// Attribute values interpolated by distance along the paths of a multipath.
#include "geometry/multi_vertex/Multi_path_impl.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/Compensated_sum.h"
#include "geometry/model/attribute_values.h"

namespace Vexa_runtimecore::Geometry {

void Multi_path_impl::interpolate_attributes_to_vertex(int v)
{
    if (description->get_attribute_count() == 1)
        return;
    const double length = calculate_length_to_vertex(v);
    if (length == 0.0)
        return;
    interpolate_all(0, v, length);
}

void Multi_path_impl::interpolate_attributes(int p, int from, int to)
{
    if (description->get_attribute_count() == 1)
        return;
    if (p < 0 || p >= get_path_count())
        throw_invalid_call();
    const int size = get_path_size(p);
    if (from < 0 || from >= size || to < 0 || to >= size)
        throw_invalid_call();
    const double length = calculate_sub_length(p, from, to);
    if (length == 0.0)
        return;
    const int start = get_path_start(p);
    interpolate_all(start + from, start + to, length);
}

void Multi_path_impl::interpolate_all(int from, int to, double length)
{
    for (int a = 1; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        if (Vertex_description::get_interpolation(semantics) == Interpolation::unsupported)
            continue;
        for (int c = 0; c < Vertex_description::get_component_count(semantics); ++c)
            interpolate_by_distance(semantics, c, from, to, length);
    }
}

// The walk follows the segments from `from`: past the end of a path it goes
// on to the next path, or, within the path of `to`, wraps to the path's first
// vertex (over the closing segment of a closed path; the first and last
// vertices of an open path that wraps coincide). The distances add up as
// calculate_length_to_vertex and calculate_sub_length add them.
void Multi_path_impl::interpolate_by_distance(int semantics, int component, int from, int to, double length)
{
    check_semantics(semantics);
    if (semantics == Semantics::position || component < 0
        || component >= Vertex_description::get_component_count(semantics))
        throw_invalid_argument();
    if (from < 0 || from >= point_count || to < 0 || to >= point_count)
        throw_invalid_call();
    if (from == to)
        return;
    const int to_path = find_path_index(to);
    if (to < from && (find_path_index(from) != to_path || !is_closed_path(to_path)))
        throw_invalid_argument("cannot iterate across an open path");

    add_attribute(semantics);
    const int k = Vertex_description::get_component_count(semantics);
    Attribute_stream_base& stream = *attribute_streams[std::size_t(description->get_attribute_index(semantics))];
    const double a = stream.read_as_dbl(from * k + component);
    const double b = stream.read_as_dbl(to * k + component);
    Compensated_sum walked;
    for (int v = from;;) {
        const int p = find_path_index(v);
        const int end = get_path_end(p);
        int next = v + 1;
        if (next < end)
            walked.add(segment_length(v));
        else {
            if (has_closed_flag(p))
                walked.add(segment_length(v));
            if (p == to_path)
                next = get_path_start(p);
        }
        v = next;
        if (v == to)
            break;
        const double t = walked.get() / length;
        stream.write_as_dbl(v * k + component, (1.0 - t) * a + t * b);
    }
    notify_modified(coordinates_changed);
}

} // namespace Vexa_runtimecore::Geometry
