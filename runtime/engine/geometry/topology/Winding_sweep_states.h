#pragma once

#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The states of the winding fill's walk along the sweep line, kept for every
// node of the sweep. The fill of a new cycle walks the nodes left of its
// edge with a running winding sum and a stack of the cycles entered, each
// with the sum at its entry; walking from the left end for every cycle makes
// a sweep quadratic in its width. The walk's state after a node depends only
// on the nodes to its left, so each node keeps the state after it, and a
// step of the sweep recomputes only the states its changes reach: states
// to the right of a changed run stay as they are once one of them comes out
// as before.
//
// The stack lives in shared frames: a state is its sum and its top frame,
// and a push makes a new frame over the one below, so no state copies a
// stack. The sum stack of the walk is one longer than its cycle stack (it
// starts with a 0 and the two are pushed and popped together), so its
// bottom 0 stands for the empty stack.
class Winding_sweep_states
{
public:
    struct State
    {
        int sum = 0;
        int frame = -1;
    };

    // Drops every frame; the states kept for nodes are meaningless after it.
    void clear_frames() { frame_count_ = 0; }

    // Room for `count` more crossings, which `cross` needs made beforehand:
    // with no growing inside it, a walk's loop calls nothing, and the
    // compiler keeps the graph's tables in registers along it instead of
    // reloading them after every crossing.
    void make_room(std::size_t count)
    {
        if (frame_room_ < frame_count_ + count) {
            frames_.resize(std::max(frame_count_ + count, 2 * frames_.size()));
            frame_room_ = frames_.size();
        }
    }

    // The state after crossing, left to right, an edge between two different
    // cycles: `left` lies on its left and has parent `left_parent` (not
    // -1), `right` on its right, and `winding` is the sum over the edge's
    // two half-edges. Takes one frame of the room made.
    State cross(State state, int left, int right, int left_parent, int winding)
    {
        state.sum += winding;
        bool popped = false;
        if (state.frame != -1 && frames_[std::size_t(state.frame)].cycle == left) {
            state.frame = frames_[std::size_t(state.frame)].below;
            popped = true;
        }
        if (!(popped && right == left_parent)) {
            // Room not made is a fault of the caller's count: refused
            // rather than written past the end.
            if (frame_count_ >= frame_room_)
                throw_internal_error();
            frames_[frame_count_] = { right, state.sum, state.frame };
            state.frame = int(frame_count_++);
        }
        return state;
    }

    int top_cycle(State state) const { return state.frame == -1 ? -1 : frames_[std::size_t(state.frame)].cycle; }
    int top_sum(State state) const { return state.frame == -1 ? 0 : frames_[std::size_t(state.frame)].sum; }
    State pop(State state) const
    {
        if (state.frame != -1)
            state.frame = frames_[std::size_t(state.frame)].below;
        return state;
    }

    // Same sum and the same stack, frame by frame.
    bool same(State a, State b) const
    {
        if (a.sum != b.sum)
            return false;
        int f = a.frame;
        int g = b.frame;
        while (f != g) {
            if (f == -1 || g == -1)
                return false;
            const Frame& x = frames_[std::size_t(f)];
            const Frame& y = frames_[std::size_t(g)];
            if (x.cycle != y.cycle || x.sum != y.sum)
                return false;
            f = x.below;
            g = y.below;
        }
        return true;
    }

    // What a step across a node reads of the half-edge it holds: the cycles
    // on its two sides, the winding summed over the edge's two half-edges,
    // and the left cycle's parent once it had one (-1: read it from the
    // graph, where it may have been set since). None of these changes while
    // the half-edge stays in the sweep, and a walk crosses a node many
    // times: reading the half-edge, its twin, their cycles and windings from
    // the graph's tables at every crossing cost a chain of loads scattered
    // over the graph. Taken at the first crossing of the node with its
    // half-edge, so a node no walk crosses costs nothing.
    struct Crossing
    {
        int half_edge = -1;
        int left = -1;
        int right = -1;
        int winding = 0;
        int left_parent = -1;
    };
    // A sweep node may be crossed once this has been called for it.
    void add_node(int node)
    {
        if (crossings_.size() <= std::size_t(node))
            crossings_.resize(std::max(std::size_t(node) + 1, 2 * crossings_.size()));
    }
    Crossing& crossing(int node) { return crossings_[std::size_t(node)]; }

    // The state kept after a node (a treap node handle).
    State after(int node) const { return after_[std::size_t(node)]; }
    void keep(int node, State state)
    {
        if (after_.size() <= std::size_t(node))
            after_.resize(std::size_t(node) + 1);
        after_[std::size_t(node)] = state;
    }

private:
    struct Frame
    {
        int cycle;
        int sum;
        int below;
    };

    // Frames in use are the first frame_count_; the rest is room. The
    // frames' count is held apart: a walk checks its room at every crossing,
    // and the vector's size is a division by the frame's size.
    std::vector<Frame> frames_;
    std::size_t frame_room_ = 0;
    std::size_t frame_count_ = 0;
    std::vector<State> after_;
    std::vector<Crossing> crossings_;
};

} // namespace Vexa_runtimecore::Geometry
