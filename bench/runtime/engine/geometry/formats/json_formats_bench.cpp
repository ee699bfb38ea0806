// Same work on both sides: the same generated texts and geometries, results checked equal before timing.
//
// Geometry JSON and GeoJSON on generated input: a polygon of 10^6 vertices
// (an exterior ring and ten holes) and 10^5 small polygons and polylines.
// Geometry JSON reading is set beside a RapidJSON parse of the same text (a
// DOM without geometries: the ceiling), GeoJSON reading and writing beside
// OGR's (GDAL) on the same objects. Each run reports MB/s of text and the
// engine's heap allocations per geometry (operator new, counted by
// Heap_counts.cpp).

#include "support/Ratio_reporter.h"

#include "geometry/formats/geojson/Operator_export_to_GeoJSON.h"
#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/json/Operator_export_to_JSON.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "support/Heap_counts.h"

#include "common/json/JSON_parser.h"

#include <benchmark/benchmark.h>
#include <cpl_conv.h>
#include <ogr_api.h>
#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

namespace {

// Builds one large polygon and many small shapes, writes them once as Geometry JSON and GeoJSON,
// and times reading and writing those texts in the engine beside RapidJSON and OGR. The benchmarks
// all draw on one shared set of texts, made on first use and kept until the program ends. The main
// function first compares the vertex counts and written geometries of both sides and exits on a
// difference, so no timing is printed for unequal work. Engine rows also read a global allocation
// counter before and after each pass.
constexpr int small_count = 100000;

// A ring of n vertices around (cx, cy), clockwise or not, with jittered radii.
void add_ring(Polygon& polygon, std::mt19937& random, double cx, double cy, double radius, int n, bool clockwise)
{
    std::uniform_real_distribution<double> jitter(0.9, 1.0);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < n; ++i) {
        // The sign of the angle sets the direction of the ring. Angles advance steadily around the
        // centre while only the radius varies between 0.9 and 1.0 of its value, so the ring does
        // not cross itself. The first vertex is not repeated at the end.
        const double angle = (clockwise ? -2 : 2) * pi * i / n;
        const double r = radius * jitter(random);
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        if (i == 0)
            polygon.start_path(x, y);
        else
            polygon.line_to(x, y);
    }
}

std::shared_ptr<Geometry> big_polygon()
{
    std::mt19937 random(70);
    auto polygon = std::make_shared<Polygon>();
    // The exterior has 500000 vertices and each of the ten holes 50000, together the 1000000 that
    // check_results expects. Changing a count here means changing it there.
    add_ring(*polygon, random, 500000, 5000000, 400000, 500000, true);
    // Hole centres run from x = 200000 to 740000 in steps of 60000 with radii up to 20000, so the
    // holes stay apart. The farthest reaches 320000 from the exterior's centre, inside its
    // smallest radius of 360000.
    for (int h = 0; h < 10; ++h)
        add_ring(*polygon, random, 500000 + 60000 * (h - 5), 5000000, 20000, 50000, false);
    return polygon;
}

std::vector<std::shared_ptr<Geometry>> small_geometries()
{
    std::mt19937 random(71);
    std::uniform_real_distribution<double> place(-180, 180);
    std::vector<std::shared_ptr<Geometry>> geometries;
    for (int i = 0; i < small_count; ++i) {
        // x and y are drawn in separate statements because the order of two draws inside one
        // argument list is not fixed by the language. Halving the second keeps y within -90 to 90.
        const double x = place(random);
        const double y = place(random) / 2;
        // Even indices give polygons of 5 vertices and odd ones polylines of 3, an average of 4,
        // on which the expected total of 4 * small_count rests.
        if (i % 2 == 0) {
            auto polygon = std::make_shared<Polygon>();
            add_ring(*polygon, random, x, y, 0.01, 5, true);
            geometries.push_back(polygon);
        } else {
            auto polyline = std::make_shared<Polyline>();
            polyline->start_path(x, y);
            polyline->line_to(x + 0.001, y + 0.002);
            polyline->line_to(x + 0.003, y - 0.001);
            geometries.push_back(polyline);
        }
    }
    return geometries;
}

struct Texts
{
    std::string json_big;
    std::string geojson_big;
    // All small objects in one array, and each alone.
    std::string json_small;
    // One text an object, since OGR_G_CreateGeometryFromJson takes a single geometry a call.
    std::vector<std::string> geojson_small;
    // Sum of the lengths in geojson_small, kept so that the read benchmarks need not add them up.
    std::size_t geojson_small_bytes = 0;
};

const Texts& texts()
{
    // The object is allocated and never deleted, so references to it stay valid until the program
    // exits.
    static const Texts& made = *[] {
        auto* t = new Texts();
        const auto json = Operator_export_to_JSON::local();
        const auto geojson = Operator_export_to_GeoJSON::local();
        const auto big = big_polygon();
        t->json_big = json->execute(0, big, nullptr, nullptr);
        t->geojson_big = geojson->execute(0, *big, nullptr, nullptr);
        t->json_small = "[";
        for (const auto& g : small_geometries()) {
            // A size above 1 means that something already follows the opening bracket: the first
            // object finds size 1 and gets no comma, the later ones do.
            t->json_small += (t->json_small.size() > 1 ? "," : "") + json->execute(0, g, nullptr, nullptr);
            t->geojson_small.push_back(geojson->execute(0, *g, nullptr, nullptr));
            t->geojson_small_bytes += t->geojson_small.back().size();
        }
        t->json_small += "]";
        return t;
    }();
    return made;
}

// Throughput and the allocations of the last iteration per geometry.
void report(benchmark::State& state, std::size_t bytes, int geometries, int allocations)
{
    // Both factors are widened before the multiplication, so that many iterations over a large
    // text do not overflow a 32-bit integer.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["allocs_per_geometry"] = double(allocations) / geometries;
}

int engine_json_read_all(const std::string& array_text)
{
    JSON_parser parser(array_text);
    // Steps onto the opening bracket of the array, so that the loop's first token is the start of
    // the first object.
    parser.next_token();
    int vertices = 0;
    const auto reader = Operator_import_from_JSON::local();
    // The loop relies on the reader leaving the parser at the end of the object it has read. The
    // closing bracket is not a start_object and ends it; an early stop would show as a low vertex
    // count in check_results.
    while (parser.next_token() == JSON_token::start_object)
        vertices += reader->execute(0, 0, parser, nullptr)->get_impl()->get_point_count();
    return vertices;
}

void engine_json_read_big(benchmark::State& state)
{
    const auto& text = texts().json_big;
    int allocations = 0;
    for (auto _ : state) {
        // The counter only has meaning as a difference. The one taken in the last iteration is
        // reported, after any first-use allocations of earlier iterations.
        const int before = heap_allocations;
        auto map = Operator_import_from_JSON::local()->execute_map_geometry(0, 0, text, nullptr);
        allocations = heap_allocations - before;
        benchmark::DoNotOptimize(map);
    }
    report(state, text.size(), 1, allocations);
}

void rapidjson_parse_big(benchmark::State& state)
{
    const auto& text = texts().json_big;
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document);
    }
    // The zero means that allocations are not measured for the peer, not that it makes none. The
    // OGR rows pass it for the same reason.
    report(state, text.size(), 1, 0);
}

void engine_json_read_small(benchmark::State& state)
{
    const auto& text = texts().json_small;
    int allocations = 0;
    for (auto _ : state) {
        const int before = heap_allocations;
        // The count covers the whole array; report divides it by small_count to get the figure for
        // one geometry.
        benchmark::DoNotOptimize(engine_json_read_all(text));
        allocations = heap_allocations - before;
    }
    report(state, text.size(), small_count, allocations);
}

void rapidjson_parse_small(benchmark::State& state)
{
    const auto& text = texts().json_small;
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document);
    }
    report(state, text.size(), small_count, 0);
}

void engine_geojson_read_big(benchmark::State& state)
{
    const auto& text = texts().geojson_big;
    int allocations = 0;
    for (auto _ : state) {
        const int before = heap_allocations;
        auto map = Operator_import_from_GeoJSON::local()->execute_map_geometry(0, 0, text, nullptr);
        allocations = heap_allocations - before;
        benchmark::DoNotOptimize(map);
    }
    report(state, text.size(), 1, allocations);
}

void ogr_geojson_read_big(benchmark::State& state)
{
    const auto& text = texts().geojson_big;
    for (auto _ : state) {
        OGRGeometryH geometry = OGR_G_CreateGeometryFromJson(text.c_str());
        benchmark::DoNotOptimize(geometry);
        // The C interface hands over ownership, so the geometry is destroyed in each iteration.
        // This belongs to the time, as the engine's result is also released inside its loop.
        OGR_G_DestroyGeometry(geometry);
    }
    report(state, text.size(), 1, 0);
}

void engine_geojson_read_small(benchmark::State& state)
{
    const auto& t = texts();
    const auto reader = Operator_import_from_GeoJSON::local();
    int allocations = 0;
    for (auto _ : state) {
        const int before = heap_allocations;
        for (const std::string& text : t.geojson_small)
            benchmark::DoNotOptimize(reader->execute_map_geometry(0, 0, text, nullptr));
        allocations = heap_allocations - before;
    }
    report(state, t.geojson_small_bytes, small_count, allocations);
}

void ogr_geojson_read_small(benchmark::State& state)
{
    const auto& t = texts();
    for (auto _ : state) {
        for (const std::string& text : t.geojson_small) {
            OGRGeometryH geometry = OGR_G_CreateGeometryFromJson(text.c_str());
            benchmark::DoNotOptimize(geometry);
            OGR_G_DestroyGeometry(geometry);
        }
    }
    report(state, t.geojson_small_bytes, small_count, 0);
}

void engine_geojson_write_big(benchmark::State& state)
{
    // The geometry is read back from the same text that OGR's write benchmark starts from, so both
    // writers hold the same coordinates. Reading is done before the loop and is not timed.
    const auto big = Operator_import_from_GeoJSON::local()->execute_map_geometry(0, 0, texts().geojson_big, nullptr);
    const auto writer = Operator_export_to_GeoJSON::local();
    // Declared outside the loop so that the string's memory can serve again in the next iteration,
    // and so that its size is still known for the report.
    std::string text;
    int allocations = 0;
    for (auto _ : state) {
        const int before = heap_allocations;
        writer->execute(0, *big->geometry, nullptr, text, nullptr);
        allocations = heap_allocations - before;
        benchmark::DoNotOptimize(text.data());
    }
    report(state, text.size(), 1, allocations);
}

void ogr_geojson_write_big(benchmark::State& state)
{
    OGRGeometryH geometry = OGR_G_CreateGeometryFromJson(texts().geojson_big.c_str());
    std::size_t bytes = 0;
    for (auto _ : state) {
        char* text = OGR_G_ExportToJson(geometry);
        // Bytes are those of this writer's own output. OGR writes fewer digits than the engine, so
        // the texts differ in length and MB/s does not compare the two directly; the times for the
        // same geometry do.
        bytes = std::char_traits<char>::length(text);
        benchmark::DoNotOptimize(text);
        // The string was allocated by GDAL and has to be released with GDAL's own function.
        CPLFree(text);
    }
    OGR_G_DestroyGeometry(geometry);
    report(state, bytes, 1, 0);
}

void engine_geojson_write_small(benchmark::State& state)
{
    const auto reader = Operator_import_from_GeoJSON::local();
    std::vector<std::shared_ptr<Geometry>> geometries;
    for (const std::string& text : texts().geojson_small)
        geometries.push_back(reader->execute_map_geometry(0, 0, text, nullptr)->geometry);
    const auto writer = Operator_export_to_GeoJSON::local();
    std::string text;
    std::size_t bytes = 0;
    int allocations = 0;
    for (auto _ : state) {
        // Reset in each iteration, so that after the loop it holds the bytes of one pass; report
        // multiplies by the iterations itself.
        bytes = 0;
        const int before = heap_allocations;
        for (const auto& geometry : geometries) {
            writer->execute(0, *geometry, nullptr, text, nullptr);
            // Adding the size after each call counts correctly because the writer replaces the
            // contents of the string; check_results compares the writers' geometries, not this
            // sum.
            bytes += text.size();
        }
        allocations = heap_allocations - before;
        benchmark::DoNotOptimize(text.data());
    }
    report(state, bytes, small_count, allocations);
}

void ogr_geojson_write_small(benchmark::State& state)
{
    // The handles own their geometries and must outlive the loop; they are destroyed after it,
    // outside the timing.
    std::vector<OGRGeometryH> geometries;
    for (const std::string& text : texts().geojson_small)
        geometries.push_back(OGR_G_CreateGeometryFromJson(text.c_str()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (OGRGeometryH geometry : geometries) {
            char* text = OGR_G_ExportToJson(geometry);
            bytes += std::char_traits<char>::length(text);
            CPLFree(text);
        }
    }
    for (OGRGeometryH geometry : geometries)
        OGR_G_DestroyGeometry(geometry);
    report(state, bytes, small_count, 0);
}

// Two OGR geometries of the same shape whose coordinates agree within 1e-14
// relative (OGR writes 15 significant digits, the engine 17).
bool same_ogr_geometry(OGRGeometryH a, OGRGeometryH b)
{
    // The counts are compared before any child or point is visited, so the loops below can use the
    // indices of a for b as well.
    if (OGR_G_GetGeometryType(a) != OGR_G_GetGeometryType(b) || OGR_G_GetGeometryCount(a) != OGR_G_GetGeometryCount(b)
        || OGR_G_GetPointCount(a) != OGR_G_GetPointCount(b))
        return false;
    // Polygons keep their coordinates in child rings, so the recursion reaches them there.
    // Children are compared in order: the same rings in another order, or started at another
    // vertex, count as different.
    for (int i = 0; i < OGR_G_GetGeometryCount(a); ++i)
        if (!same_ogr_geometry(OGR_G_GetGeometryRef(a, i), OGR_G_GetGeometryRef(b, i)))
            return false;
    // The tolerance is relative above 1 and absolute below it: for 5000000 it is 5e-8, above the
    // 5e-9 lost by rounding to 15 digits, and for 0.5 it is 1e-14. A NaN fails the comparison and
    // so counts as a difference.
    const auto near = [](double u, double v) { return std::fabs(u - v) <= 1e-14 * std::fmax(std::fabs(v), 1.0); };
    for (int i = 0; i < OGR_G_GetPointCount(a); ++i)
        if (!near(OGR_G_GetX(a, i), OGR_G_GetX(b, i)) || !near(OGR_G_GetY(a, i), OGR_G_GetY(b, i)))
            return false;
    return true;
}

// The engine's GeoJSON of the geometry read from the text, and OGR's of the
// same text, read back by OGR: the same geometry.
bool same_geojson_written(const std::string& source)
{
    const auto engine = Operator_import_from_GeoJSON::local()->execute_map_geometry(0, 0, source, nullptr)->geometry;
    std::string ours;
    Operator_export_to_GeoJSON::local()->execute(0, *engine, nullptr, ours, nullptr);
    OGRGeometryH original = OGR_G_CreateGeometryFromJson(source.c_str());
    char* theirs = OGR_G_ExportToJson(original);
    // Both texts go through the same reader, so number format and spacing do not matter and only
    // the geometry is compared.
    OGRGeometryH from_ours = OGR_G_CreateGeometryFromJson(ours.c_str());
    OGRGeometryH from_theirs = OGR_G_CreateGeometryFromJson(theirs);
    // A text that OGR cannot read gives a null handle and so a false result; the loop below skips
    // such handles.
    const bool same = from_ours && from_theirs && same_ogr_geometry(from_ours, from_theirs);
    for (OGRGeometryH g : { original, from_ours, from_theirs })
        if (g)
            OGR_G_DestroyGeometry(g);
    CPLFree(theirs);
    return same;
}

// Before timing: both readers find the same vertices in the same texts, and
// both writers write the same geometries.
void check_results()
{
    const Texts& t = texts();
    const int json_vertices = Operator_import_from_JSON::local()
                                  ->execute_map_geometry(0, 0, t.json_big, nullptr)
                                  ->geometry->get_impl()
                                  ->get_point_count();
    const auto geojson = Operator_import_from_GeoJSON::local()->execute_map_geometry(0, 0, t.geojson_big, nullptr);
    const int geojson_vertices = geojson->geometry->get_impl()->get_point_count();
    OGRGeometryH ogr = OGR_G_CreateGeometryFromJson(t.geojson_big.c_str());
    // OGR keeps each ring's closing vertex.
    int ogr_vertices = 0;
    // The two levels expect a MultiPolygon: its children are polygons and theirs are rings. A
    // plain Polygon would have rings at the first level, which have no children, and the count of
    // 0 would fail the check.
    for (int polygon = 0; polygon < OGR_G_GetGeometryCount(ogr); ++polygon) {
        OGRGeometryH part = OGR_G_GetGeometryRef(ogr, polygon);
        for (int ring = 0; ring < OGR_G_GetGeometryCount(part); ++ring)
            ogr_vertices += OGR_G_GetPointCount(OGR_G_GetGeometryRef(part, ring)) - 1;
    }
    OGR_G_DestroyGeometry(ogr);
    const int small_vertices = engine_json_read_all(t.json_small);
    // The counts are tested against the numbers the generators were asked for, not only against
    // each other, so a loss common to all readers is noticed too. For the small objects that is
    // 50000 * 5 + 50000 * 3 = 400000.
    if (json_vertices != 1000000 || geojson_vertices != json_vertices || ogr_vertices != json_vertices
        || small_vertices != 4 * small_count) {
        std::fprintf(stderr, "vertices: JSON %d, GeoJSON %d, OGR %d, small %d\n", json_vertices, geojson_vertices,
            ogr_vertices, small_vertices);
        // Leaving with a non-zero status before any benchmark has run lets a calling script see
        // the failure.
        std::exit(1);
    }
    if (!same_geojson_written(t.geojson_big)) {
        std::fprintf(stderr, "GeoJSON writers: the big polygons differ\n");
        std::exit(1);
    }
    // Each object is checked alone, so the index printed names the one that differs: an even index
    // is a polygon, an odd one a polyline.
    for (std::size_t i = 0; i < t.geojson_small.size(); ++i)
        if (!same_geojson_written(t.geojson_small[i])) {
            std::fprintf(stderr, "GeoJSON writers: small geometry %zu differs\n", i);
            std::exit(1);
        }
}

} // namespace

BENCHMARK(engine_json_read_big)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_parse_big)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_json_read_small)->Unit(benchmark::kMillisecond);
BENCHMARK(rapidjson_parse_small)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_geojson_read_big)->Unit(benchmark::kMillisecond);
BENCHMARK(ogr_geojson_read_big)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_geojson_read_small)->Unit(benchmark::kMillisecond);
BENCHMARK(ogr_geojson_read_small)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_geojson_write_big)->Unit(benchmark::kMillisecond);
BENCHMARK(ogr_geojson_write_big)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_geojson_write_small)->Unit(benchmark::kMillisecond);
BENCHMARK(ogr_geojson_write_small)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // This runs whatever benchmark filter is given, since the arguments are read only afterwards.
    // It also builds the shared texts, which keeps their making out of the first timed loop.
    check_results();
    benchmark::Initialize(&argc, argv);
    // Each entry names an engine row and its peer by the registered function names. For reading
    // Geometry JSON the peer builds only a DOM, so that ratio compares unequal work, unlike the
    // OGR ones.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_json_read_big", "rapidjson_parse_big" },
        { "engine_json_read_small", "rapidjson_parse_small" },
        { "engine_geojson_read_big", "ogr_geojson_read_big" },
        { "engine_geojson_read_small", "ogr_geojson_read_small" },
        { "engine_geojson_write_big", "ogr_geojson_write_big" },
        { "engine_geojson_write_small", "ogr_geojson_write_small" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
