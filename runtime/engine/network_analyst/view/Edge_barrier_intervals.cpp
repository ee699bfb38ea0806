/*
 * Keeps the blocked parts of an edge as a sorted list without overlaps, merging on insertion so
 * that a query needs just one forward pass to find the free stretch around a position.
 */
#include "network_analyst/view/Edge_barrier_intervals.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

void Edge_barrier_intervals::add(double from_position, double to_position)
{
    // Intervals ending before the new one stay untouched. Adding 0.2 to 0.4 to {0.1 to 0.2, 0.4 to
    // 0.5} starts at the first, swallows both and leaves 0.1 to 0.5.
    auto first = std::find_if(intervals_.begin(), intervals_.end(),
        [&](const Interval& interval) { return interval.to_position >= from_position; });
    if (first == intervals_.end() || first->from_position > to_position) {
        intervals_.insert(first, { from_position, to_position });
        return;
    }
    Interval merged { std::min(from_position, first->from_position), to_position };
    auto last = first;
    for (; last != intervals_.end() && last->from_position <= to_position; ++last)
        merged.to_position = std::max(merged.to_position, last->to_position);
    *first = merged;
    intervals_.erase(first + 1, last);
}

Edge_barrier_intervals::Stretch Edge_barrier_intervals::stretch_around(double p) const
{
    if (intervals_.empty())
        return { 0, 1, true, true, false };
    if (p < intervals_.front().from_position)
        return { 0, intervals_.front().from_position, true, false, false };
    if (p > intervals_.back().to_position)
        return { intervals_.back().to_position, 1, false, true, false };
    // Here p lies between the outermost barrier ends, so it is either in a gap, bounded by before
    // and the next interval, or on a barrier.
    double before = 0;
    for (const Interval& interval : intervals_) {
        if (interval.to_position < p) {
            before = interval.to_position;
            continue;
        }
        if (p < interval.from_position)
            return { before, interval.from_position, false, false, false };
        break;
    }
    return { p, p, false, false, true };
}

} // namespace Vexa_runtimecore::Geodatabase
