// Generalize against GEOS's Douglas-Peucker simplification (GEOSSimplify_r,
// libgeos-dev, linked into this test only) on open random walks: the same
// method with the same rules (the first of equally far vertices splits, a
// vertex no farther than the deviation goes), so both keep exactly the same
// vertices. Polygons are not compared: GEOS repairs its polygon results.
// Walks on an integer grid are not compared either: there equal distances
// are common, and GEOS's rounding decides between them (of two vertices
// sqrt(2) from a segment it finds one 1.4142135623730949 away and the other
// 1.4142135623730951), where the engine finds both equally far and keeps the
// first.

#include "geometry/operators/generalize/Operator_generalize.h"

#include "generalize_test_paths.h"

#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace Operator_generalize_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace generalize_test;

class Geos
{
public:
    std::vector<Point_2D> simplify(const std::vector<Point_2D>& line, double tolerance)
    {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_.get(), unsigned(line.size()), 2);
        for (unsigned i = 0; i < line.size(); ++i)
            GEOSCoordSeq_setXY_r(context_.get(), sequence, i, line[i].x, line[i].y);
        GEOSGeometry* input = GEOSGeom_createLineString_r(context_.get(), sequence);
        GEOSGeometry* simplified = GEOSSimplify_r(context_.get(), input, tolerance);
        std::vector<Point_2D> kept;
        const GEOSCoordSequence* result = GEOSGeom_getCoordSeq_r(context_.get(), simplified);
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(context_.get(), result, &size);
        for (unsigned i = 0; i < size; ++i) {
            Point_2D v;
            GEOSCoordSeq_getXY_r(context_.get(), result, i, &v.x, &v.y);
            kept.push_back(v);
        }
        GEOSGeom_destroy_r(context_.get(), simplified);
        GEOSGeom_destroy_r(context_.get(), input);
        return kept;
    }

private:
    Testing::Geos_context context_;
};

std::vector<Point_2D> random_walk(std::mt19937_64& random, int n)
{
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    std::vector<Point_2D> walk;
    Point_2D at(100.0, -50.0);
    for (int i = 0; i < n; ++i) {
        walk.push_back(at);
        // One draw per statement, so every compiler makes the same shapes.
        const double dy = step(random);
        const double dx = step(random);
        at = at + Point_2D(dx, dy);
    }
    return walk;
}

TEST(Operator_generalize_oracle, keeps_the_vertices_geos_keeps_on_open_lines)
{
    Geos geos;
    const auto op = Operator_generalize::local();
    std::mt19937_64 random(10204);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const int n = 2 + int(random() % (round % 10 == 0 ? 20000 : 400));
        const std::vector<Point_2D> walk = random_walk(random, n);
        const auto polyline = make_multi_path(false, { { walk } });
        for (double d : { 0.0, 0.25, 1.0, 3.0, 20.0 }) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " n " << n << " d " << d);
            const auto ours = op->execute(polyline, d, false, nullptr);
            const std::vector<Path> paths = paths_of(*ours);
            ASSERT_EQ(paths.size(), 1u);
            ASSERT_EQ(paths[0].vertices, geos.simplify(walk, d));
            ++compared;
        }
    }
    EXPECT_EQ(compared, 2000);
}

// Long lines whose vertices lie equally far from the chords many times
// over: a zig-zag on the integers and a gentle wave of unit steps. The first
// of equally far vertices splits each stretch, so most of a stretch lies far
// from the vertex that wins. On the higher wave, thinned finely, the crests
// are split off the far end one at a time, so stretches end anywhere within
// the boxes the scan passes over.
TEST(Operator_generalize_oracle, keeps_the_vertices_geos_keeps_on_long_periodic_lines)
{
    Geos geos;
    const auto op = Operator_generalize::local();
    for (const int n : { 200, 5000, 30000 }) {
        std::vector<Point_2D> zigzag;
        std::vector<Point_2D> wave;
        std::vector<Point_2D> high_wave;
        for (int i = 0; i < n; ++i) {
            zigzag.emplace_back(double(i), double((i % 8 < 4 ? i % 8 : 8 - i % 8) - 2));
            wave.emplace_back(double(i), 0.3 * std::sin(0.05 * i));
            high_wave.emplace_back(double(i), 10.0 * std::sin(0.05 * i));
        }
        for (const auto& line : { zigzag, wave, high_wave })
            for (double d : { 0.0, 0.0012, 0.1, 1.0, 2.5 }) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " d " << d);
                const std::vector<Path> paths
                    = paths_of(*op->execute(make_multi_path(false, { { line } }), d, false, nullptr));
                ASSERT_EQ(paths.size(), 1u);
                EXPECT_EQ(paths[0].vertices, geos.simplify(line, d));
            }
    }
}

} // namespace Operator_generalize_geos_oracle_test
