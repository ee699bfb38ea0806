#include "geometry/errors/geometry_errors.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/topology/Edit_shape.h"

namespace Vexa_runtimecore::Geometry {

int Edit_shape::add_closed_path_of_copies(int geometry, const int* sources, int count, int* vertices)
{
    if (has_attributes_)
        throw_internal_error();
    const int path = add_path(geometry);
    int first = -1;
    int last = -1;
    int made = 0;
    // The path's ends and the counts for the vertices made so far, set once.
    const auto settle = [&] {
        if (made == 0)
            return;
        vertex_count_ += made;
        set_field_of_path(path, path_first, first);
        set_field_of_path(path, path_last, last);
        set_field_of_path(path, path_count_field, made);
        set_field_of_geometry(geometry, geometry_vertex_count, get_point_count(geometry) + made);
    };
    // Held in locals: the records written in the loop are integers as these
    // members are, so each store would make the compiler read them again.
    int size = store_size_;
    const bool straight = segments_.empty();
    Attribute_stream_of_dbl* const weights = weights_.get();
    try {
        for (; made < count; ++made) {
            const Point_2D xy = get_xy(sources[made]);
            // Linked back to the one before, which is linked on to it: the
            // links adding vertex by vertex would leave.
            int slot = 0;
            const int vertex = new_chained_vertex(path, last, slot, size);
            // A reused slot goes back to straight and to weight 1.
            if (!straight)
                segments_[std::size_t(slot)].reset();
            if (weights)
                weights->write(slot, 1.0);
            double* to = slot_xy(slot);
            to[0] = xy.x;
            to[1] = xy.y;
            if (last == -1)
                first = vertex;
            last = vertex;
            vertices[made] = vertex;
        }
    } catch (...) {
        settle();
        throw;
    }
    settle();
    // Closing, as set_closed_path does.
    if (made > 0) {
        vertices_.set_field(last, vertex_next, first);
        vertices_.set_field(first, vertex_prev, last);
        set_segment(get_vertex_index(last), nullptr);
    }
    set_field_of_path(path, path_flags, get_path_flags(path) | closed_path);
    return path;
}

} // namespace Vexa_runtimecore::Geometry
