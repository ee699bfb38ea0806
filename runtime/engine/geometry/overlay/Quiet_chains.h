#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Runs of an overlay's rings that nothing else comes near, stood in for by
// their chords while the topology works, and put back after. A run of a
// simple ring qualifies when the box of its vertices, grown by the margin,
// meets no segment but its own and its two neighbours, and neither
// neighbour comes near the chord: then nothing can crack or cluster the
// chord, nothing lies between it and the run, and the overlay either keeps
// the chord whole, where the run belongs (backwards where a difference
// turns the ring around), or drops it with both its ends.
class Quiet_chains
{
public:
    // How a run is proved quiet: by its box along the axes, cheap and
    // enough for smooth rings; or segment by segment in a box along its
    // chord, which also finds runs in rings of fine noise.
    enum class Run_test { box, along_chord };

    // Replaces the runs in those operands flagged simple (polygons); the
    // others only count as what may come near.
    Quiet_chains(std::vector<std::shared_ptr<Geometry>>& operands, const std::vector<char>& simple, double margin,
        Run_test test = Run_test::box);

    bool empty() const { return chains_.empty(); }
    // The dissolved polygon with each chord it kept turned back into its
    // run, its rings started at their lowest vertex as the union starts
    // them. Null when a chord's end is kept without the chord, which the
    // qualification rules out: the caller then dissolves the operands as
    // they were.
    std::shared_ptr<Geometry> restore(const Geometry& dissolved) const;

    // The same for the intersection, difference or symmetric difference of
    // the shortened operands, whose rings start where the topology starts
    // them: a ring that follows an operand's ring from its first vertex
    // starts there, the others at their lowest vertex, after the first
    // kind and ordered by that vertex. Null also when the overlay's rings
    // do not show that order, or a ring's kind is not plain, within
    // `tolerance`.
    std::shared_ptr<Geometry> restore_overlay(const Geometry& overlay, double tolerance) const;

private:
    struct Chain
    {
        Point_2D from;
        Point_2D to;
        // The run's vertices between the chord's ends.
        std::vector<Point_2D> inner;
    };
    struct Key_hash
    {
        std::size_t operator()(const Point_2D& p) const;
    };
    // A ring with its runs put back, and whether any was.
    struct Restored_ring
    {
        std::vector<Point_2D> points;
        bool changed;
    };

    // The rings with their runs put back, also against the chord where
    // `backwards`; false when a chord missing from them kept an end.
    bool restore_rings(const Geometry& result, bool backwards, std::vector<Restored_ring>& rings) const;
    // Stably by their first vertices, in the topology's order of vertices.
    static void sort_by_start(std::vector<Restored_ring>::iterator first, std::vector<Restored_ring>::iterator last);
    static std::shared_ptr<Geometry> polygon_of(const std::vector<Restored_ring>& rings);
    // Whether the topology followed an operand's ring from its first vertex
    // to give this one.
    bool follows_an_operand(const std::vector<Point_2D>& ring, double tolerance) const;

    std::vector<Chain> chains_;
    // Each chain by both its ends: the chain, and whether the end is its start.
    std::unordered_multimap<Point_2D, std::pair<int, bool>, Key_hash> by_end_;
    // The first two vertices of every ring of the shortened operands.
    std::unordered_multimap<Point_2D, Point_2D, Key_hash> first_segments_;
};

// How far a ring's run must keep from everything else to go in as its
// chord, or a ring from other operands to be left out of the topology: far
// beyond the reach of the clusters and cracks of an overlay at `tolerance`.
inline double quiet_margin(double tolerance)
{
    return 32.0 * tolerance;
}

// The fewest vertices of an overlay's or a union's polygons worth standing
// chords in for runs: below a few hundred the topology's fixed costs
// outweigh what the chords save, and the search for runs and their
// restoring cost more than the topology spends on the runs themselves.
constexpr int fewest_vertices_for_chords = 256;

} // namespace Vexa_runtimecore::Geometry
