#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Runs of a union's rings that nothing else comes near, stood in for by
// their chords while the topology works, and put back after. A run of a
// simple ring qualifies when the box of its vertices, grown by the margin,
// meets no segment but its own and its two neighbours, and neither
// neighbour comes near the chord: then nothing can crack or cluster the
// chord, nothing lies between it and the run, and the union either keeps
// the chord whole, where the run belongs, or covers both.
class Quiet_chains
{
public:
    // Replaces the runs in those operands flagged simple (polygons); the
    // others only count as what may come near.
    Quiet_chains(std::vector<std::shared_ptr<Geometry>>& operands, const std::vector<char>& simple, double margin);

    bool empty() const { return chains_.empty(); }
    // The dissolved polygon with each chord it kept turned back into its
    // run, its rings started at their lowest vertex as the topology starts
    // them. Null when a chord's end is kept without the chord, which the
    // qualification rules out: the caller then dissolves the operands as
    // they were.
    std::shared_ptr<Geometry> restore(const Geometry& dissolved) const;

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

    std::vector<Chain> chains_;
    std::unordered_multimap<Point_2D, int, Key_hash> by_start_;
};

} // namespace Vexa_runtimecore::Geometry
