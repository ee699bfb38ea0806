// The sub-curve's first and last vertices against GEOS's GEOSInterpolate_r
// (libgeos-dev, linked into this test only) at the two distances, on random
// polylines of one to four paths in the unit square.

#include "geometry/operators/sub_curve/Operator_sub_curve.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"

#include "support/Geos_context.h"
#include "support/Geos_geometry.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace Operator_sub_curve_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;

using Paths = std::vector<std::vector<Point_2D>>;

// Draws one to four paths of 2 to 40 vertices. At least two vertices per path matter, because
// polyline_of and geos_lines both read path[0] and need a segment to follow it. The generator
// comes in by reference, so each call moves it on and the cases differ while the whole run stays
// repeatable.
Paths random_paths(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> path_count(1, 4);
    std::uniform_int_distribution<int> vertex_count(2, 40);
    std::uniform_real_distribution<double> coordinate(0.0, 1.0);
    Paths paths(std::size_t(path_count(random)));
    for (auto& path : paths) {
        path.resize(std::size_t(vertex_count(random)));
        for (auto& xy : path)
            xy = { coordinate(random), coordinate(random) };
    }
    return paths;
}

// Builds the engine's polyline with the same vertices in the same order as geos_lines, so one
// distance means the same place in both. Reads path[0] unchecked, so no path may be empty.
std::shared_ptr<Polyline> polyline_of(const Paths& paths)
{
    auto polyline = std::make_shared<Polyline>();
    for (const auto& path : paths) {
        polyline->start_path(path[0].x, path[0].y);
        for (std::size_t i = 1; i < path.size(); ++i)
            polyline->line_to(path[i].x, path[i].y);
    }
    return polyline;
}

using Testing::Geos_geometry;

// Builds the GEOS twin of polyline_of. Ownership moves up at each step: the line string takes over
// its sequence, the collection takes over the line strings, and the caller must destroy the
// collection. The vector lends only its pointer array.
GEOSGeometry* geos_lines(GEOSContextHandle_t context, const Paths& paths)
{
    std::vector<GEOSGeometry*> lines;
    for (const auto& path : paths) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(path.size()), 2);
        for (std::size_t i = 0; i < path.size(); ++i)
            GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), path[i].x, path[i].y);
        lines.push_back(GEOSGeom_createLineString_r(context, sequence));
    }
    return GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, lines.data(), unsigned(lines.size()));
}

TEST(Operator_sub_curve_geos_oracle, ends_are_where_geos_interpolates_the_distances)
{
    const Testing::Geos_context geos_context;
    GEOSContextHandle_t context = geos_context.get();
    const auto op = Operator_sub_curve::local();
    std::mt19937_64 random(124);
    int failures = 0;
    // Stops after five disagreements, so that a systematic error does not print 2000 messages.
    for (int i = 0; i < 2000 && failures < 5; ++i) {
        const Paths paths = random_paths(random);
        const auto polyline = polyline_of(paths);
        const Geos_geometry lines(context, geos_lines(context, paths));
        double length = 0;
        GEOSLength_r(context, lines.get(), &length);
        std::uniform_real_distribution<double> along(0.0, length);
        double from = along(random);
        double to = along(random);
        // The operator refuses a from greater than to, so the two draws are put in order first.
        if (from > to)
            std::swap(from, to);

        const auto result = op->execute(polyline, from, to, false);
        const auto& pieces = static_cast<const Multi_path_impl&>(*result->get_impl());
        // Fatal, because the index get_point_count() - 1 below needs a vertex to exist.
        ASSERT_GT(pieces.get_point_count(), 1);
        const Point_2D first = pieces.get_xy(0);
        const Point_2D last = pieces.get_xy(pieces.get_point_count() - 1);
        const Point_2D expected_first = lines.interpolate(from);
        const Point_2D expected_last = lines.interpolate(to);
        // The tolerance is absolute, which suits coordinates within the unit square. It leaves
        // room for rounding in distances summed over as many as 4 * 39 = 156 segments.
        const bool agree = std::abs(first.x - expected_first.x) <= 1e-12
            && std::abs(first.y - expected_first.y) <= 1e-12 && std::abs(last.x - expected_last.x) <= 1e-12
            && std::abs(last.y - expected_last.y) <= 1e-12;
        if (!agree) {
            ++failures;
            ADD_FAILURE() << "case " << i << ": from " << from << " to " << to << " of " << length << ": start ("
                          << first.x << ", " << first.y << ") against (" << expected_first.x << ", " << expected_first.y
                          << "), end (" << last.x << ", " << last.y << ") against (" << expected_last.x << ", "
                          << expected_last.y << ")";
        }
    }
}

} // namespace Operator_sub_curve_geos_oracle_test
