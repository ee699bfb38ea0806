#pragma once

#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The barriers of one edge eid: disjoint closed intervals ordered by
// position; touching intervals merge.
class Edge_barrier_intervals
{
public:
    struct Interval
    {
        double from_position;
        double to_position;
    };

    // The interval is checked by the caller.
    void add(double from_position, double to_position);

    // The open stretch around position p: (from, to, reaches start, reaches
    // end); from = to = p when p lies on a barrier, ends included.
    struct Stretch
    {
        double from_position;
        double to_position;
        bool reaches_start;
        bool reaches_end;
        bool blocked;
    };
    Stretch stretch_around(double p) const;

    const std::vector<Interval>& intervals() const noexcept { return intervals_; }

private:
    std::vector<Interval> intervals_;
};

} // namespace Vexa_runtimecore::Geodatabase
