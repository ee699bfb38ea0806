/*
 * Places a segment against one side line: classify reduces it to its envelope's range in the
 * side's ordinate, and crossings turns the raw axis intersections into a sorted list without
 * repeats.
 */
#include "geometry/clipping/Envelope_side.h"

#include "geometry/segments/Segment.h"

#include <utility>

namespace Vexa_runtimecore::Geometry::Envelope_side {

int classify(const Segment& segment, int side, double w)
{
    Envelope_2D e;
    segment.query_envelope_2D(e);
    return ordinate(side) == 0 ? classify(e.xmin, e.xmax, side, w) : classify(e.ymin, e.ymax, side, w);
}

int crossings(const Segment& segment, int side, double w, double* others, double* ts)
{
    int n = segment.intersection_with_axis(ordinate(side) == 1, w, others, ts);
    // Keeps the loops within found; a negative count becomes zero.
    n = std::clamp(n, 0, max_crossings);
    // At most nine: an insertion sort.
    std::pair<double, double> found[max_crossings];
    for (int i = 0; i < n; ++i) {
        int j = i;
        for (; j > 0 && ts[i] < found[j - 1].first; --j)
            found[j] = found[j - 1];
        found[j] = { ts[i], others[i] };
    }
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // Equal parameters are neighbours once sorted, so 0.2, 0.5, 0.5 keeps two.
        if (kept > 0 && found[i].first == ts[kept - 1])
            continue;
        ts[kept] = found[i].first;
        others[kept] = found[i].second;
        ++kept;
    }
    return kept;
}

} // namespace Vexa_runtimecore::Geometry::Envelope_side
