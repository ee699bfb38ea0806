#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Polygon;

// Closes paths whose ends lie on a rectangle's boundary into rings: each
// path end is joined to the start of the next path met walking clockwise
// along the boundary, with the corners passed on the way; a path that ends
// off the boundary continues with the path that starts there. Paths whose
// ends lie at one boundary position (or both off it) are rings by
// themselves. One builder per call.
class Boundary_ring_builder
{
public:
    // A path end on the boundary: for a start the path's first vertex, for
    // an end the vertex starting its last segment.
    struct Boundary_event
    {
        double position;
        int path;
        int vertex;
        bool is_start;
    };

    Boundary_ring_builder(const Multi_path& source, const Envelope_2D& envelope);

    std::shared_ptr<Polygon> build(double densify_distance);

    // By boundary position; at one position by the directions in which the
    // two paths leave it, counter-clockwise from the positive x axis
    // (mirrored on the left side).
    int compare_boundary_events(const Boundary_event& a, const Boundary_event& b) const;

private:
    struct Path_record
    {
        double start_position = -1;
        double end_position = -1;
        // Through an end off the boundary, to the path starting there.
        int linked = -1;
        int linked_from = -1;
        // Along the boundary, from this path's end to the joined path's start.
        int joined = -1;
        bool reversed = false;
        bool emitted = false;
    };

    double position_of(int vertex) const;
    void link_off_boundary_end(int path);
    void pair_events(std::vector<Boundary_event>& events);
    void join(const Boundary_event& earlier, const Boundary_event& later);
    bool event_is_start(const Boundary_event& event) const;
    // Reverses the paths linked through ends off the boundary with the path;
    // false when one of them is already joined along the boundary.
    bool reverse_chain(int path);
    void emit_ring(Polygon& polygon, int first, double densify_distance);
    void append_path(Polygon& polygon, int path, bool& started) const;
    int effective_first_vertex(int path) const;
    bool effective_end_on_boundary(int path) const;

    const Multi_path& source_;
    Envelope_2D envelope_;
    std::vector<Path_record> paths_;
};

} // namespace Vexa_runtimecore::Geometry
