// GeometryEngine's operations beside the bare engine calls they wrap (the
// API's overhead: engine time / API time, aimed at 0.91 or more) and beside
// their peers: intersect, buffer and join of generated polygons beside GEOS,
// project of a 1e4-vertex polygon beside PROJ, 1000 geodesic distances beside
// GeographicLib. Then one failing operation with its message read, on 1, 2, 4
// and 8 threads: the time per call stays flat when no lock is shared.

#include "geometry/GeometryEngine.h"
#include "geometry/Geometry_impl.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "geometry/SpatialReference.h"

#include "geometry/geodetic/ellipse_and_sector/geodetic_two_point_distance.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/topology_operators/buffer/Operator_buffer.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <proj.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;
namespace Engine = Vexa_runtimecore::Geometry;

namespace {

constexpr double pi = 3.14159265358979323846;

// A wavy star around (cx, cy) of `n` vertices, clockwise, as x and y lists.
struct Ring
{
    // Two parallel lists: vertex i is (x[i], y[i]), so both must have the same length. The last
    // vertex is not joined back to the first here; each reader closes the ring in its own way.
    std::vector<double> x;
    std::vector<double> y;
};

// The radius swings between 0.8 and 1.2 times the given one, in seven waves per turn. The negative
// angle makes the order clockwise: with radius 10 around (0, 0) and n = 1000, vertex 250 lies at
// angle -pi/2, where the sine term is 1, so it lands at (0, -12) up to rounding.
Ring star(double cx, double cy, double radius, int n)
{
    Ring ring;
    for (int i = 0; i < n; ++i) {
        const double angle = -2 * pi * i / n;
        const double r = radius * (1 + 0.2 * std::sin(7 * angle));
        ring.x.push_back(cx + r * std::cos(angle));
        ring.y.push_back(cy + r * std::sin(angle));
    }
    return ring;
}

// Needs at least one vertex, as the first opens the path and the loop adds the rest from index 1.
// No closing vertex is added.
Polygon polygon_of(const Ring& ring, const SpatialReference& sr)
{
    Polygon p;
    p.setSpatialReference(sr);
    p.startPath(ring.x[0], ring.y[0]);
    for (std::size_t i = 1; i < ring.x.size(); ++i)
        p.lineTo(ring.x[i], ring.y[i]);
    return p;
}

std::string wkt_of(const Ring& ring)
{
    std::ostringstream out;
    // 17 significant digits bring a double back exactly from text, so GEOS works on the same
    // coordinates as the API and the engine.
    out.precision(17);
    out << "POLYGON((";
    for (std::size_t i = 0; i < ring.x.size(); ++i)
        out << ring.x[i] << ' ' << ring.y[i] << ", ";
    // WKT demands a closed ring, so the first vertex is written again at the end; a ring of 1000
    // vertices gives 1001 coordinate pairs.
    out << ring.x[0] << ' ' << ring.y[0] << "))";
    return out.str();
}

// Owns one GEOS context for the length of a benchmark. Geometries read through it must be
// destroyed with the handle before this object goes out of scope, since its destructor finishes
// the context.
struct Geos
{
    GEOSContextHandle_t handle = GEOS_init_r();
    ~Geos() { GEOS_finish_r(handle); }
    // The reader is only a helper and can go once the text is parsed. The geometry returned
    // belongs to the caller, and is null if parsing fails.
    GEOSGeometry* read(const std::string& wkt) const
    {
        GEOSWKTReader* reader = GEOSWKTReader_create_r(handle);
        GEOSGeometry* g = GEOSWKTReader_read_r(handle, reader, wkt.c_str());
        GEOSWKTReader_destroy_r(handle, reader);
        return g;
    }
};

// Takes the engine geometry out of an API value, so that the engine benchmarks run on the very
// inputs of the API ones.
std::shared_ptr<Engine::Geometry> engine_of(const Geometry& g)
{
    return g.get_impl()->get_geometry();
}

// The inputs, made once before anything is timed.
struct Inputs
{
    // Members are initialised in the order they are declared: the references and rings must stay
    // above the polygons built from them, and the constructor body runs after them all.
    SpatialReference wgs84 { 4326 };
    SpatialReference web { 3857 };
    Ring a = star(0, 0, 10, 1000);
    Ring b = star(5, 3, 10, 1000);
    // Spans latitudes of about 39 to 51, well inside the range Web Mercator can represent.
    Ring large = star(10, 45, 5, 10000);
    std::vector<Ring> many;
    Polygon pa = polygon_of(a, wgs84);
    Polygon pb = polygon_of(b, wgs84);
    Polygon plarge = polygon_of(large, wgs84);
    QList<Geometry> pmany;
    std::vector<std::pair<Point, Point>> pairs;

    Inputs()
    {
        // A grid of five columns and four rows, 6 apart: i = 7 is centred at (12, 6). The radius
        // never falls below 3.2, so neighbours in a row or column overlap (3.2 + 3.2 > 6) and the
        // union has real crossings to resolve.
        for (int i = 0; i < 20; ++i) {
            many.push_back(star((i % 5) * 6.0, (i / 5) * 6.0, 4, 200));
            pmany.append(polygon_of(many.back(), wgs84));
        }
        // The constant seed gives the same pairs on each run of a build, and the three distance
        // benchmarks share them.
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180);
        for (int i = 0; i < 1000; ++i)
            pairs.push_back({ Point(lon(random), lat(random), wgs84), Point(lon(random), lat(random), wgs84) });
    }
};

const Inputs& inputs()
{
    // Built on the first call and shared read-only from then on.
    static const Inputs made;
    return made;
}

// The cast is not checked at run time, so the type passed must be the one that belongs to
// Operator.
template <typename Operator>
std::shared_ptr<Operator> engine_operator(Engine::Operator_type type)
{
    return std::static_pointer_cast<Operator>(Engine::Operator_factory_local::get_instance()->get_operator(type));
}

void intersect_api(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GeometryEngine::intersect(inputs().pa, inputs().pb).get_impl());
}

// Operator, geometries and spatial reference are fetched before the loop, which leaves only the
// execute call and the release of its result in the timing.
void intersect_engine(benchmark::State& state)
{
    const auto op = engine_operator<Engine::Operator_intersection>(Engine::Operator_type::Intersection);
    const auto a = engine_of(inputs().pa), b = engine_of(inputs().pb);
    const auto sr = inputs().wgs84.get_spatial_reference();
    for (auto _ : state)
        benchmark::DoNotOptimize(op->execute(a, b, sr, nullptr));
}

void intersect_geos(benchmark::State& state)
{
    const Geos geos;
    GEOSGeometry* a = geos.read(wkt_of(inputs().a));
    GEOSGeometry* b = geos.read(wkt_of(inputs().b));
    for (auto _ : state) {
        GEOSGeometry* result = GEOSIntersection_r(geos.handle, a, b);
        benchmark::DoNotOptimize(result);
        // Releasing the result is timed too, as it is on the API and engine sides, where the
        // temporary dies within the iteration. Without it each iteration would also leak a
        // geometry.
        GEOSGeom_destroy_r(geos.handle, result);
    }
    GEOSGeom_destroy_r(geos.handle, a);
    GEOSGeom_destroy_r(geos.handle, b);
}

void buffer_api(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GeometryEngine::buffer(inputs().pa, 0.5).get_impl());
}

void buffer_engine(benchmark::State& state)
{
    const auto op = engine_operator<Engine::Operator_buffer>(Engine::Operator_type::Buffer);
    const auto a = engine_of(inputs().pa);
    const auto sr = inputs().wgs84.get_spatial_reference();
    for (auto _ : state)
        benchmark::DoNotOptimize(op->execute(a, sr, 0.5, nullptr));
}

void buffer_geos(benchmark::State& state)
{
    const Geos geos;
    GEOSGeometry* a = geos.read(wkt_of(inputs().a));
    for (auto _ : state) {
        // 24 segments a quadrant: the engine's 96 a circle.
        GEOSGeometry* result = GEOSBuffer_r(geos.handle, a, 0.5, 24);
        benchmark::DoNotOptimize(result);
        GEOSGeom_destroy_r(geos.handle, result);
    }
    GEOSGeom_destroy_r(geos.handle, a);
}

void join_api(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GeometryEngine::join(inputs().pmany).get_impl());
}

void join_engine(benchmark::State& state)
{
    const auto op = engine_operator<Engine::Operator_union>(Engine::Operator_type::Union);
    Engine::Simple_geometry_cursor::Geometry_vector geometries;
    for (const Geometry& g : inputs().pmany)
        geometries.push_back(engine_of(g));
    const auto sr = inputs().wgs84.get_spatial_reference();
    for (auto _ : state) {
        // Reading a cursor uses it up, so each iteration makes a new one over a copy of the list,
        // keeping the original for the next. Calling next() asks for the joined geometry itself,
        // not just for the cursor that execute returns.
        auto cursor = std::make_shared<Engine::Simple_geometry_cursor>(
            Engine::Simple_geometry_cursor::Geometry_vector(geometries));
        benchmark::DoNotOptimize(op->execute(cursor, sr, nullptr)->next());
    }
}

void join_geos(benchmark::State& state)
{
    const Geos geos;
    std::vector<GEOSGeometry*> parts;
    for (const Ring& ring : inputs().many)
        parts.push_back(geos.read(wkt_of(ring)));
    // The collection takes ownership of the parts, so destroying it frees them as well; destroying
    // them one by one would free them twice.
    GEOSGeometry* collection
        = GEOSGeom_createCollection_r(geos.handle, GEOS_MULTIPOLYGON, parts.data(), unsigned(parts.size()));
    for (auto _ : state) {
        GEOSGeometry* result = GEOSUnaryUnion_r(geos.handle, collection);
        benchmark::DoNotOptimize(result);
        GEOSGeom_destroy_r(geos.handle, result);
    }
    GEOSGeom_destroy_r(geos.handle, collection);
}

void project_api(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GeometryEngine::project(inputs().plarge, inputs().web).get_impl());
}

// The transformation is asked for on every call, as the API must.
void project_engine(benchmark::State& state)
{
    const auto op = engine_operator<Engine::Operator_project>(Engine::Operator_type::Project);
    const auto g = engine_of(inputs().plarge);
    const auto from = inputs().wgs84.get_spatial_reference();
    const auto to = inputs().web.get_spatial_reference();
    for (auto _ : state)
        benchmark::DoNotOptimize(op->execute(g, Engine::Projection_transformation::create(from, to), nullptr));
}

void project_proj(benchmark::State& state)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:3857", nullptr);
    // EPSG:4326 puts latitude first, while the rings hold longitude in x. Normalizing returns a
    // new transformation in x, y order, after which the raw one can go.
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);
    std::vector<double> x, y;
    for (auto _ : state) {
        // PROJ overwrites the arrays in place, so they are refilled each time; otherwise the
        // second iteration would take projected metres for degrees. The copy is part of the
        // timing, but the vectors keep their memory after the first iteration.
        x = inputs().large.x;
        y = inputs().large.y;
        proj_trans_generic(transformation, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double),
            y.size(), nullptr, 0, 0, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
    proj_destroy(transformation);
    proj_context_destroy(context);
}

void geodesic_distance_api(benchmark::State& state)
{
    for (auto _ : state) {
        // One iteration covers all 1000 pairs, here and in the two peers below, so the reported
        // time is per thousand distances.
        for (const auto& [p, q] : inputs().pairs)
            benchmark::DoNotOptimize(GeometryEngine::geodesicDistanceBetweenPoints(p, q).distance());
    }
}

void geodesic_distance_engine(benchmark::State& state)
{
    const auto sr = inputs().wgs84.get_spatial_reference();
    for (auto _ : state) {
        for (const auto& [p, q] : inputs().pairs) {
            double a12 = 0, a21 = 0;
            benchmark::DoNotOptimize(
                Engine::geodetic_two_point_distance(sr, { p.x(), p.y() }, { q.x(), q.y() }, 0, &a12, &a21));
        }
    }
}

void geodesic_distance_geographiclib(benchmark::State& state)
{
    const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
    for (auto _ : state) {
        for (const auto& [p, q] : inputs().pairs) {
            double s12 = 0, azi1 = 0, azi2 = 0;
            // Inverse takes latitude before longitude, hence y before x. Swapped, a longitude such
            // as 170 would be read as a latitude beyond 90 and give NaN.
            geodesic.Inverse(p.y(), p.x(), q.y(), q.x(), s12, azi1, azi2);
            benchmark::DoNotOptimize(s12);
        }
    }
}

// Every call fails and writes its message; the message is then read.
void failing_calls(benchmark::State& state)
{
    // Each thread runs this function with its own empty geometry, so the benchmark itself shares
    // no value between threads.
    const Geometry empty;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GeometryEngine::contains(empty, empty));
        benchmark::DoNotOptimize(GeometryEngine::lastError().size());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(intersect_api)->Name("intersect_api")->Unit(benchmark::kMicrosecond);
BENCHMARK(intersect_engine)->Name("intersect_engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(intersect_geos)->Name("intersect_geos")->Unit(benchmark::kMicrosecond);
BENCHMARK(buffer_api)->Name("buffer_api")->Unit(benchmark::kMicrosecond);
BENCHMARK(buffer_engine)->Name("buffer_engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(buffer_geos)->Name("buffer_geos")->Unit(benchmark::kMicrosecond);
BENCHMARK(join_api)->Name("join_api")->Unit(benchmark::kMicrosecond);
BENCHMARK(join_engine)->Name("join_engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(join_geos)->Name("join_geos")->Unit(benchmark::kMicrosecond);
BENCHMARK(project_api)->Name("project_api")->Unit(benchmark::kMicrosecond);
BENCHMARK(project_engine)->Name("project_engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(project_proj)->Name("project_proj")->Unit(benchmark::kMicrosecond);
BENCHMARK(geodesic_distance_api)->Name("geodesic_distance_api")->Unit(benchmark::kMicrosecond);
BENCHMARK(geodesic_distance_engine)->Name("geodesic_distance_engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(geodesic_distance_geographiclib)->Name("geodesic_distance_geographiclib")->Unit(benchmark::kMicrosecond);
// Wall-clock time is used because a thread waiting for a lock burns no CPU time, and CPU time
// would hide the wait.
BENCHMARK(failing_calls)->Name("failing_calls")->ThreadRange(1, 8)->UseRealTime();

int main(int argc, char** argv)
{
    // Made here so that the first benchmark to run does not pay for building the inputs inside its
    // timed loop.
    inputs();
    benchmark::Initialize(&argc, argv);
    // The pairs refer to benchmarks by their registered names, so a renamed benchmark must be
    // renamed here too. failing_calls has no peer and is in no pair.
    Ratio_reporter reporter(
        {
            { "intersect_api", "intersect_engine" },
            { "intersect_api", "intersect_geos" },
            { "buffer_api", "buffer_engine" },
            { "buffer_api", "buffer_geos" },
            { "join_api", "join_engine" },
            { "join_api", "join_geos" },
            { "project_api", "project_engine" },
            { "project_api", "project_proj" },
            { "geodesic_distance_api", "geodesic_distance_engine" },
            { "geodesic_distance_api", "geodesic_distance_geographiclib" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
