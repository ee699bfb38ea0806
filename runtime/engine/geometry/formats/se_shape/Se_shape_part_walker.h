#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Turns a geometry's parts into the slots of the se-shape streams, in the
// order every stream (xy, Z and M) shares. Parts are taken in order, one
// separator slot between two of them. A line part (and a multipoint's one
// part) gives a slot per vertex, forward. A ring gives its first slot, for
// its first vertex, then a slot per vertex from its last vertex back to its
// first, so that it ends on its first vertex again. A part without vertices
// gives no slot.
class Se_shape_part_walker
{
public:
    enum State : int {
        vertex = 1,
        ring_first = 2,
        separator = 3,
    };

    // starts: the first vertex of each part, non-decreasing, all within
    // [0, vertex_count]; the walker keeps a reference to them.
    Se_shape_part_walker(int vertex_count, const std::vector<std::int32_t>& starts, bool area);

    // Moves to the next slot; false after the last one.
    bool next();
    State state() const { return state_; }
    // The vertex of a vertex or ring_first slot (-1 for a separator). The
    // ring's first vertex has a vertex slot of its own too, the ring's last.
    int target() const { return target_; }

private:
    enum class Phase { part_start, in_part, part_end };

    const std::vector<std::int32_t>& starts_;
    int vertex_count_;
    bool area_;
    Phase phase_ = Phase::part_start;
    std::size_t part_ = 0;
    int begin_ = 0;
    int end_ = 0;
    int cursor_ = 0;
    State state_ = vertex;
    int target_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
