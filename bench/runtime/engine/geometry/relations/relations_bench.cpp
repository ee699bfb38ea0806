// Same work on both sides: the same inputs, every answer checked equal before
// timing, and both sides warm when timed (the check has cached every
// envelope on both sides and built GEOS's prepared indexes; the engine's
// large polygon is accelerated before it). The relational operators beside
// GEOS:
// - 1e4 pairs of 10-vertex polygons scattered so that a third of them meet:
//   every named relation and a general relate pattern per pair (the cost of
//   one call), beside GEOSIntersects_r, GEOSTouches_r, ... and GEOSRelate_r
//   matched with GEOSRelatePatternMatch_r;
// - one 1e5-vertex polygon accelerated at degree 2 (GEOS: prepared) against
//   1e6 points (contains) and 1e4 small polygons (intersects), beside
//   GEOSPreparedContains_r and GEOSPreparedIntersects_r;
// - the full matrix of two overlapping 1e4-vertex polygons beside
//   GEOSRelate_r (reported, no aim).

#include "support/Ratio_reporter.h"
#include "support/ring_polygon.h"

#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/topology_operators/relational/Operator_contains.h"
#include "geometry/topology_operators/relational/Operator_crosses.h"
#include "geometry/topology_operators/relational/Operator_disjoint.h"
#include "geometry/topology_operators/relational/Operator_equals.h"
#include "geometry/topology_operators/relational/Operator_intersects.h"
#include "geometry/topology_operators/relational/Operator_overlaps.h"
#include "geometry/topology_operators/relational/Operator_relate.h"
#include "geometry/topology_operators/relational/Operator_touches.h"
#include "geometry/topology_operators/relational/Operator_within.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr double pi = 3.14159265358979323846;
// No named relation's signature, and every cell constrained: the whole matrix.
constexpr const char* general_pattern = "212101212";

// A star around (cx, cy) whose radius waves seven times round, clockwise.
std::vector<Point_2D> wavy_star(int vertices, double cx, double cy, double radius, double phase, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-1e-3, 1e-3);
    std::vector<Point_2D> ring;
    ring.reserve(std::size_t(vertices));
    for (int i = 0; i < vertices; ++i) {
        const double angle = -2 * pi * i / vertices;
        const double r = radius * (1 + 0.2 * std::sin(7 * angle + phase) + jitter(random));
        ring.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return ring;
}

// The inputs, made once, on both sides.
struct Inputs
{
    GEOSContextHandle_t context = GEOS_init_r();
    // 1e4 pairs of small polygons.
    std::vector<std::pair<std::shared_ptr<Polygon>, std::shared_ptr<Polygon>>> pairs;
    std::vector<std::pair<GEOSGeometry*, GEOSGeometry*>> geos_pairs;
    // The large accelerated polygon and what is tested against it.
    std::shared_ptr<Polygon> large;
    GEOSGeometry* geos_large = nullptr;
    const GEOSPreparedGeometry* prepared = nullptr;
    std::vector<Point> points;
    std::vector<GEOSGeometry*> geos_points;
    std::vector<std::shared_ptr<Polygon>> small;
    std::vector<GEOSGeometry*> geos_small;
    // Two overlapping 1e4-vertex polygons.
    std::shared_ptr<Polygon> matrix_a;
    std::shared_ptr<Polygon> matrix_b;
    GEOSGeometry* geos_matrix_a = nullptr;
    GEOSGeometry* geos_matrix_b = nullptr;
    std::string matrix;

    Inputs()
    {
        std::mt19937 random(76);
        std::uniform_real_distribution<double> position(0, 100);
        std::vector<std::pair<std::vector<Point_2D>, std::vector<Point_2D>>> rings;
        for (unsigned i = 0; i < 10000; ++i) {
            const double x = position(random), y = position(random);
            auto a = wavy_star(10, x, y, 2.0, 0.0, 2 * i);
            auto b = wavy_star(10, x + position(random) / 12, y + position(random) / 12, 2.0, 1.0, 2 * i + 1);
            rings.emplace_back(std::move(a), std::move(b));
        }
        // Each side builds its pairs in a loop of its own, as a program using
        // one library would; built in turns, the objects of one side would
        // lie between those of the other, and how far apart each side's
        // objects lie (and so its cache and TLB misses) would depend on the
        // other side's sizes.
        for (const auto& [a, b] : rings)
            pairs.emplace_back(engine_polygon(a), engine_polygon(b));
        for (const auto& [a, b] : rings)
            geos_pairs.emplace_back(geos_polygon(context, a), geos_polygon(context, b));
        const auto ring = wavy_star(100000, 0, 0, 100, 0.0, 7);
        large = engine_polygon(ring);
        Operator_contains::local()->accelerate_geometry(*large, nullptr, 2);
        geos_large = geos_polygon(context, ring);
        prepared = GEOSPrepare_r(context, geos_large);
        std::uniform_real_distribution<double> spot(-130, 130);
        for (int i = 0; i < 1000000; ++i) {
            const double x = spot(random), y = spot(random);
            points.emplace_back(x, y);
            geos_points.push_back(GEOSGeom_createPointFromXY_r(context, x, y));
        }
        for (unsigned i = 0; i < 10000; ++i) {
            const auto star = wavy_star(10, spot(random), spot(random), 1.0, 0.0, 100 + i);
            small.push_back(engine_polygon(star));
            geos_small.push_back(geos_polygon(context, star));
        }
        const auto ma = wavy_star(10000, 0, 0, 100, 0.0, 11);
        const auto mb = wavy_star(10000, 30, 20, 100, 1.0, 12);
        matrix_a = engine_polygon(ma);
        matrix_b = engine_polygon(mb);
        geos_matrix_a = geos_polygon(context, ma);
        geos_matrix_b = geos_polygon(context, mb);
        char* text = GEOSRelate_r(context, geos_matrix_a, geos_matrix_b);
        matrix = text;
        GEOSFree_r(context, text);
    }
};

Inputs& inputs()
{
    static Inputs& made = *new Inputs();
    return made;
}

using Geos_predicate = char (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);

struct Named
{
    const char* name;
    std::shared_ptr<Operator_simple_relation> engine;
    Geos_predicate geos;
};

std::vector<Named> named()
{
    return {
        { "equals", Operator_equals::local(), GEOSEquals_r },
        { "disjoint", Operator_disjoint::local(), GEOSDisjoint_r },
        { "intersects", Operator_intersects::local(), GEOSIntersects_r },
        { "touches", Operator_touches::local(), GEOSTouches_r },
        { "crosses", Operator_crosses::local(), GEOSCrosses_r },
        { "within", Operator_within::local(), GEOSWithin_r },
        { "contains", Operator_contains::local(), GEOSContains_r },
        { "overlaps", Operator_overlaps::local(), GEOSOverlaps_r },
    };
}

int engine_count(const Named& relation)
{
    int count = 0;
    for (const auto& [a, b] : inputs().pairs)
        count += relation.engine->execute(*a, *b, nullptr, nullptr) ? 1 : 0;
    return count;
}

int geos_count(const Named& relation)
{
    int count = 0;
    for (const auto& [a, b] : inputs().geos_pairs)
        count += relation.geos(inputs().context, a, b) == 1 ? 1 : 0;
    return count;
}

int engine_relate_count()
{
    int count = 0;
    for (const auto& [a, b] : inputs().pairs)
        count += Operator_relate::local()->execute(*a, *b, nullptr, general_pattern, nullptr) ? 1 : 0;
    return count;
}

int geos_relate_count()
{
    int count = 0;
    for (const auto& [a, b] : inputs().geos_pairs) {
        char* matrix = GEOSRelate_r(inputs().context, a, b);
        count += GEOSRelatePatternMatch_r(inputs().context, matrix, general_pattern) == 1 ? 1 : 0;
        GEOSFree_r(inputs().context, matrix);
    }
    return count;
}

int engine_points_inside()
{
    int count = 0;
    const auto contains = Operator_contains::local();
    for (const Point& p : inputs().points)
        count += contains->execute(*inputs().large, p, nullptr, nullptr) ? 1 : 0;
    return count;
}

int geos_points_inside()
{
    int count = 0;
    for (GEOSGeometry* p : inputs().geos_points)
        count += GEOSPreparedContains_r(inputs().context, inputs().prepared, p) == 1 ? 1 : 0;
    return count;
}

int engine_small_meeting()
{
    int count = 0;
    const auto intersects = Operator_intersects::local();
    for (const auto& polygon : inputs().small)
        count += intersects->execute(*inputs().large, *polygon, nullptr, nullptr) ? 1 : 0;
    return count;
}

int geos_small_meeting()
{
    int count = 0;
    for (GEOSGeometry* polygon : inputs().geos_small)
        count += GEOSPreparedIntersects_r(inputs().context, inputs().prepared, polygon) == 1 ? 1 : 0;
    return count;
}

bool engine_matrix()
{
    return Operator_relate::local()->execute(*inputs().matrix_a, *inputs().matrix_b, nullptr, inputs().matrix, nullptr);
}

std::string geos_matrix()
{
    char* text = GEOSRelate_r(inputs().context, inputs().geos_matrix_a, inputs().geos_matrix_b);
    std::string matrix(text);
    GEOSFree_r(inputs().context, text);
    return matrix;
}

template <typename F>
void run(benchmark::State& state, F f)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(f());
}

void check_results()
{
    bool same = true;
    const auto report = [&](const char* what, long ours, long theirs) {
        if (ours != theirs) {
            std::fprintf(stderr, "%s: %ld here, %ld by GEOS\n", what, ours, theirs);
            same = false;
        }
    };
    for (const Named& relation : named())
        report(relation.name, engine_count(relation), geos_count(relation));
    report("relate", engine_relate_count(), geos_relate_count());
    report("points inside", engine_points_inside(), geos_points_inside());
    report("small polygons meeting", engine_small_meeting(), geos_small_meeting());
    report("matrix", engine_matrix() ? 1 : 0, 1);
    if (!same)
        std::exit(1);
    std::printf("same work: every answer equal on both sides, both warm (envelopes cached, the large polygon "
                "accelerated here and prepared with its indexes built by GEOS)\n");
}

} // namespace

int main(int argc, char** argv)
{
    check_results();
    std::vector<std::pair<std::string, std::string>> ratios;
    const auto add = [&](const std::string& name, auto engine, auto geos) {
        benchmark::RegisterBenchmark(("engine_" + name).c_str(), [engine](benchmark::State& s) {
            run(s, engine);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("geos_" + name).c_str(), [geos](benchmark::State& s) {
            run(s, geos);
        })->Unit(benchmark::kMillisecond);
        ratios.emplace_back("engine_" + name, "geos_" + name);
    };
    for (const Named& relation : named())
        add(
            std::string("1e4_pairs_") + relation.name, [relation] { return engine_count(relation); },
            [relation] { return geos_count(relation); });
    add("1e4_pairs_relate", engine_relate_count, geos_relate_count);
    add("prepared_contains_1e6_points", engine_points_inside, geos_points_inside);
    add("prepared_intersects_1e4_polygons", engine_small_meeting, geos_small_meeting);
    add("matrix_1e4_vertices", engine_matrix, geos_matrix);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(ratios, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
