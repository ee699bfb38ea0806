#include "geometry/topology/crack_and_cluster.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/topology/Clusterer.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Segment_cracker.h"
#include "geometry/topology/segment_separation.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

int crack_and_cluster_iteration_cap(int point_count)
{
    const std::int64_t n = std::int64_t(point_count) + 10;
    return n > 30 ? 1000 : int(n * n);
}

bool crack_and_cluster(
    Edit_shape& shape, Progress_tracker* progress, double tolerance, std::vector<int>* sorted_vertices)
{
    const double sqrt_2 = std::sqrt(2.0);
    const double cluster_tolerance = 2.0 * sqrt_2 * tolerance;
    // The crack reaches slightly further than the test, so a pair the test
    // still sees is always one the crack splits.
    const double test_tolerance = sqrt_2 * tolerance * 1.000001;
    const double crack_tolerance = sqrt_2 * tolerance * 1.00001;
    const int cap = crack_and_cluster_iteration_cap(shape.get_total_point_count());
    bool has_points = false;
    for (int g = shape.get_first_geometry(); g != -1; g = shape.get_next_geometry(g))
        has_points = has_points || (shape.get_geometry_type(g) & Geometry_kind::multi_path) == 0;

    // After a crack the clustering's sort also serves the simplicity proof.
    std::vector<int> own_sort;
    bool changed = false;
    for (int pass = 0; pass <= cap; ++pass) {
        std::vector<int>* sorted = sorted_vertices || pass == 0 ? sorted_vertices : &own_sort;
        changed = Clusterer::execute(shape, cluster_tolerance, sorted) || changed;
        // The clustering's sort holds until a vertex goes or a crack splits.
        if (shape.filter_close_points(cluster_tolerance, true) != 0) {
            changed = true;
            if (sorted)
                sorted->clear();
        }
        // The first pass always cracks; a point near a segment is no crossing
        // the test can see, so with points every pass cracks. After a crack
        // that split crossings apart cleanly, the segments usually stand
        // plainly apart, which answers the test without its two sweeps.
        if (pass != 0 && !has_points
            && (crack_test_ruled_out(shape, test_tolerance, sorted)
                || !Segment_cracker::test_non_simple(true, shape, nullptr, progress, test_tolerance)))
            return changed;
        if (!Segment_cracker::crack(shape, progress, crack_tolerance))
            return changed;
        changed = true;
        report_progress(progress);
    }
    throw_internal_error("crack_and_cluster_iteration_exceeded");
}

} // namespace Vexa_runtimecore::Geometry
