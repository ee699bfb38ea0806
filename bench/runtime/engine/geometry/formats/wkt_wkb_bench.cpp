// WKT and WKB read and written beside GEOS's readers and writers, on the same
// generated input: one polygon of 10^6 vertices with holes, and 10^5 small
// polygons. Each case reports its MB/s (the text or the bytes of the format)
// and the heap allocations a geometry costs, counted by the malloc of this
// program, which every allocation of either side goes through.

#include "support/Ratio_reporter.h"

#include "geometry/formats/format_flags.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Byte_buffer.h"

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

extern "C" {
// The program replaces the C allocation functions with counting ones that forward to glibc, then
// runs the same WKT and WKB work through the engine and through GEOS. Inputs are generated once
// and encoded by the engine; each case hands a pass over one input set to a shared template. That
// template runs the pass once with counting on and then times it with counting off. A check that
// GEOS reproduces the engine's WKB comes before all timing, and the cases are finally reported in
// engine and GEOS pairs.
void* __libc_malloc(std::size_t size);
// These are glibc's own entry points. The replacements below need them because calling malloc from
// within malloc would recurse without end, and they tie the program to glibc.
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
// Counted only in the pass that measures them, so that the timed passes pay
// nothing for the count. The benchmarks run on one thread.
bool counting = false;
// A plain counter without atomics suffices on one thread. It is constant-initialized, so
// allocations made before main already find it valid.
long allocations = 0;
} // namespace

// Defined in the executable, this takes the place of the library's malloc, also for the usual
// operator new built on it. The memory still comes from glibc's heap, so free needs no
// replacement. The body must not allocate.
extern "C" void* malloc(std::size_t size)
{
    allocations += counting ? 1 : 0;
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    // One call counts once, however many elements it asks for.
    allocations += counting ? 1 : 0;
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* p, std::size_t size)
{
    // A resize counts as one allocation even if the block grows in place, so a buffer that grows
    // step by step shows up in the figure.
    allocations += counting ? 1 : 0;
    return __libc_realloc(p, size);
}

using namespace Vexa_runtimecore::Geometry;

namespace {

// The holes take 1000 * 400 = 400000 of the vertices, which leaves 600000 for the exterior ring.
constexpr int big_vertices = 1000000;
constexpr int hole_count = 1000;
constexpr int hole_vertices = 400;
constexpr int small_count = 100000;
// With only 8 vertices a polygon, the fixed cost of each geometry weighs far more here than in the
// big one.
constexpr int small_vertices = 8;

// A ring of n vertices around (cx, cy), clockwise (the engine's exterior
// orientation) or counter-clockwise (a hole), the radius varied a little.
void add_ring(Polygon& polygon, std::mt19937_64& random, double cx, double cy, double radius, int n, bool clockwise)
{
    // At least 90 percent of the radius remains, a bound that the placing of the holes in
    // big_polygon depends on.
    std::uniform_real_distribution<double> wobble(0.9, 1.0);
    // The sign alone sets the orientation. A hole of 400 vertices turns by +0.9 degrees a step.
    const double step = 2 * std::acos(-1.0) / n * (clockwise ? -1 : 1);
    for (int v = 0; v < n; ++v) {
        const double r = radius * wobble(random);
        const double x = cx + r * std::cos(v * step);
        const double y = cy + r * std::sin(v * step);
        // Every ring begins a path of its own, so repeated calls add holes to the same polygon.
        if (v == 0)
            polygon.start_path(x, y);
        else
            polygon.line_to(x, y);
    }
}

// 10^6 vertices: an exterior ring and a grid of holes well inside it.
std::shared_ptr<Polygon> big_polygon()
{
    std::mt19937_64 random(70);
    auto polygon = std::make_shared<Polygon>();
    add_ring(*polygon, random, 5e5, 5e5, 5e5, big_vertices - hole_count * hole_vertices, true);
    // Holes stand 32 to a row, 19000 apart; h = 999 is column 7 of row 31, at (333000, 789000).
    // With a radius of at most 8000, neighbours keep a gap of 3000. The farthest centre, (200000,
    // 200000), lies about 424300 from the middle, so its hole ends near 432300, inside the
    // exterior's least radius of 450000.
    for (int h = 0; h < hole_count; ++h)
        add_ring(*polygon, random, 2e5 + (h % 32) * 19e3, 2e5 + (h / 32) * 19e3, 8e3, hole_vertices, false);
    return polygon;
}

std::vector<std::shared_ptr<Geometry>> small_polygons()
{
    // A generator of its own, so the small polygons do not change when the big one does.
    std::mt19937_64 random(71);
    std::uniform_real_distribution<double> place(0, 1e6);
    std::vector<std::shared_ptr<Geometry>> polygons;
    for (int i = 0; i < small_count; ++i) {
        auto polygon = std::make_shared<Polygon>();
        add_ring(*polygon, random, place(random), place(random), 50, small_vertices, true);
        polygons.push_back(polygon);
    }
    return polygons;
}

// The inputs of every case, each format written once by the engine.
struct Inputs
{
    // A vector of one polygon, so that both sizes pass through the same functions.
    std::vector<std::shared_ptr<Geometry>> big { big_polygon() };
    std::vector<std::shared_ptr<Geometry>> small = small_polygons();
    // Members are initialized in the order of their declaration, so the encoded forms have to stay
    // below the geometries they are made from.
    std::vector<std::string> big_wkt = wkt(big);
    std::vector<std::string> small_wkt = wkt(small);
    std::vector<std::vector<std::uint8_t>> big_wkb = wkb(big);
    std::vector<std::vector<std::uint8_t>> small_wkb = wkb(small);

    static std::vector<std::string> wkt(const std::vector<std::shared_ptr<Geometry>>& geometries)
    {
        std::vector<std::string> texts;
        for (const auto& g : geometries)
            texts.push_back(Operator_export_to_WKT::local()->execute(as_polygon, *g, nullptr));
        return texts;
    }

    static std::vector<std::vector<std::uint8_t>> wkb(const std::vector<std::shared_ptr<Geometry>>& geometries)
    {
        std::vector<std::vector<std::uint8_t>> all;
        for (const auto& g : geometries) {
            const auto buffer = Operator_export_to_WKB::local()->execute(as_polygon, *g, nullptr);
            // Copied into a vector, since the exporter's buffer is released at the end of the
            // turn.
            all.emplace_back(buffer->data, buffer->data + buffer->size);
        }
        return all;
    }
};

const Inputs& inputs()
{
    // Kept until the process ends without being destroyed; the cases hold references into it.
    static const Inputs& made = *new Inputs();
    return made;
}

// Serves texts and binary records alike, as size() counts bytes for both.
template <typename T>
std::int64_t total_bytes(const std::vector<T>& items)
{
    std::int64_t bytes = 0;
    for (const auto& item : items)
        bytes += std::int64_t(item.size());
    return bytes;
}

// Runs one pass outside the timing to count its allocations, then times the
// passes, and reports the format's bytes and the allocations per geometry.
template <typename Pass>
void run(benchmark::State& state, std::int64_t bytes, int geometries, Pass pass)
{
    // Reset for each run, because the counter is shared by all cases.
    allocations = 0;
    counting = true;
    // Only this call is counted. Setup done by the case before run, such as copying records or
    // parsing GEOS geometries, stays out of the figure.
    pass();
    counting = false;
    // Divided as a double, so fractions survive: 250000 allocations over 100000 polygons give 2.5.
    const double per_geometry = double(allocations) / geometries;
    for (auto _ : state)
        pass();
    // The caller supplies the bytes of one pass in the format under test, so WKT rates count text
    // and WKB rates count binary.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["allocs_per_geometry"] = per_geometry;
}

// Owns one GEOS context with a reader and a writer for each format, which a case reuses for all
// its geometries.
class Geos
{
public:
    // The context is the first member declared and thus the first initialized; the four others are
    // created with it.
    Geos()
        : handle(GEOS_init_r())
        , wkt_reader(GEOSWKTReader_create_r(handle))
        , wkt_writer(GEOSWKTWriter_create_r(handle))
        , wkb_reader(GEOSWKBReader_create_r(handle))
        , wkb_writer(GEOSWKBWriter_create_r(handle))
    {
        // Trimming drops trailing zeros from the numbers, and the output is held to two
        // dimensions, as the generated polygons have only x and y.
        GEOSWKTWriter_setTrim_r(handle, wkt_writer, 1);
        GEOSWKTWriter_setOutputDimension_r(handle, wkt_writer, 2);
        // Sets the ISO form for the bytes that check_inputs compares with the engine's.
        GEOSWKBWriter_setFlavor_r(handle, wkb_writer, GEOS_WKB_ISO);
    }
    // The readers and writers go first and the context last, since each destroy call still needs
    // the handle.
    ~Geos()
    {
        GEOSWKBWriter_destroy_r(handle, wkb_writer);
        GEOSWKBReader_destroy_r(handle, wkb_reader);
        GEOSWKTWriter_destroy_r(handle, wkt_writer);
        GEOSWKTReader_destroy_r(handle, wkt_reader);
        GEOS_finish_r(handle);
    }
    // A copy would hold the same handles and destroy them a second time.
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    // The caller owns the geometries and gives them back through destroy_all. They keep the order
    // of the texts.
    std::vector<GEOSGeometry*> read_all(const std::vector<std::string>& texts) const
    {
        std::vector<GEOSGeometry*> all;
        for (const auto& text : texts)
            all.push_back(GEOSWKTReader_read_r(handle, wkt_reader, text.c_str()));
        return all;
    }

    void destroy_all(std::vector<GEOSGeometry*>& all) const
    {
        for (GEOSGeometry* g : all)
            GEOSGeom_destroy_r(handle, g);
        // Emptied so that no destroyed pointer remains in the caller's vector.
        all.clear();
    }

    // Must stay the first member, because the initialization of those below uses it.
    GEOSContextHandle_t handle;
    GEOSWKTReader* wkt_reader;
    GEOSWKTWriter* wkt_writer;
    GEOSWKBReader* wkb_reader;
    GEOSWKBWriter* wkb_writer;
};

// Sizes: 0 the big polygon, 1 the small ones.
const std::vector<std::string>& wkt_of(int which)
{
    return which == 0 ? inputs().big_wkt : inputs().small_wkt;
}

const std::vector<std::vector<std::uint8_t>>& wkb_of(int which)
{
    return which == 0 ? inputs().big_wkb : inputs().small_wkb;
}

const std::vector<std::shared_ptr<Geometry>>& geometries_of(int which)
{
    return which == 0 ? inputs().big : inputs().small;
}

void engine_wkt_read(benchmark::State& state)
{
    const auto& texts = wkt_of(int(state.range(0)));
    const auto reader = Operator_import_from_WKT::local();
    run(state, total_bytes(texts), int(texts.size()), [&] {
        // Each geometry is dropped as soon as it is read, so its release is timed as in the GEOS
        // case.
        for (const auto& text : texts)
            benchmark::DoNotOptimize(reader->execute(0, 0, text, nullptr));
    });
}

void geos_wkt_read(benchmark::State& state)
{
    const auto& texts = wkt_of(int(state.range(0)));
    const Geos geos;
    run(state, total_bytes(texts), int(texts.size()), [&] {
        // The result is destroyed in the same expression, which keeps one geometry alive at a time
        // and leaves nothing behind between passes.
        for (const auto& text : texts)
            GEOSGeom_destroy_r(geos.handle, GEOSWKTReader_read_r(geos.handle, geos.wkt_reader, text.c_str()));
    });
}

void engine_wkt_write(benchmark::State& state)
{
    const auto& geometries = geometries_of(int(state.range(0)));
    const auto writer = Operator_export_to_WKT::local();
    // Lives outside the pass and holds the latest text until the next one replaces it.
    std::string text;
    run(state, total_bytes(wkt_of(int(state.range(0)))), int(geometries.size()), [&] {
        for (const auto& g : geometries) {
            text = writer->execute(as_polygon, *g, nullptr);
            benchmark::DoNotOptimize(text.data());
        }
    });
}

void geos_wkt_write(benchmark::State& state)
{
    const Geos geos;
    // Parsed before run, so the reading is neither counted nor timed. The same list serves every
    // pass.
    auto geometries = geos.read_all(wkt_of(int(state.range(0))));
    run(state, total_bytes(wkt_of(int(state.range(0)))), int(geometries.size()), [&] {
        for (const GEOSGeometry* g : geometries) {
            char* text = GEOSWKTWriter_write_r(geos.handle, geos.wkt_writer, g);
            benchmark::DoNotOptimize(text);
            // GEOS hands the text to the caller, who must return it through the context; doing so
            // in the loop makes the release part of the cost.
            GEOSFree_r(geos.handle, text);
        }
    });
    geos.destroy_all(geometries);
}

void engine_wkb_read(benchmark::State& state)
{
    // A copy, as the buffer asks for mutable bytes and the inputs are const. It is finished before
    // run counts anything.
    auto all = wkb_of(int(state.range(0)));
    const auto reader = Operator_import_from_WKB::local();
    run(state, total_bytes(all), int(all.size()), [&] {
        for (auto& bytes : all) {
            // The length is passed as 32 bits, which limits a single record to less than 2^31
            // bytes.
            Byte_buffer buffer(std::int32_t(bytes.size()), bytes.data());
            benchmark::DoNotOptimize(reader->execute(0, 0, buffer, nullptr));
        }
    });
}

void geos_wkb_read(benchmark::State& state)
{
    const auto& all = wkb_of(int(state.range(0)));
    const Geos geos;
    run(state, total_bytes(all), int(all.size()), [&] {
        for (const auto& bytes : all)
            GEOSGeom_destroy_r(
                geos.handle, GEOSWKBReader_read_r(geos.handle, geos.wkb_reader, bytes.data(), bytes.size()));
    });
}

void engine_wkb_write(benchmark::State& state)
{
    const auto& geometries = geometries_of(int(state.range(0)));
    const auto writer = Operator_export_to_WKB::local();
    run(state, total_bytes(wkb_of(int(state.range(0)))), int(geometries.size()), [&] {
        // The returned buffer is a temporary and is let go before the next polygon is written.
        for (const auto& g : geometries)
            benchmark::DoNotOptimize(writer->execute(as_polygon, *g, nullptr));
    });
}

void geos_wkb_write(benchmark::State& state)
{
    const Geos geos;
    // The geometries come from the WKT, since only their writing is measured here and read_all
    // takes texts.
    auto geometries = geos.read_all(wkt_of(int(state.range(0))));
    run(state, total_bytes(wkb_of(int(state.range(0)))), int(geometries.size()), [&] {
        for (const GEOSGeometry* g : geometries) {
            // Filled in by the writer, which returns the bytes separately from their length.
            std::size_t size = 0;
            unsigned char* bytes = GEOSWKBWriter_write_r(geos.handle, geos.wkb_writer, g, &size);
            benchmark::DoNotOptimize(bytes);
            GEOSFree_r(geos.handle, bytes);
        }
    });
    geos.destroy_all(geometries);
}

// Before timing: GEOS reads the engine's texts and bytes into geometries of
// the same vertex counts, and writes the same WKB the engine writes.
void check_inputs()
{
    const Geos geos;
    for (int which : { 0, 1 }) {
        const auto& texts = wkt_of(which);
        const auto& bytes = wkb_of(which);
        // The stride of 997 takes 101 of the small polygons, indices 0 to 99700, and the single
        // big one.
        for (std::size_t i = 0; i < texts.size(); i += 997) {
            // Going from the engine's text to GEOS's WKB tests both formats at once: the bytes
            // match only if the text kept every coordinate exactly.
            GEOSGeometry* g = GEOSWKTReader_read_r(geos.handle, geos.wkt_reader, texts[i].c_str());
            std::size_t size = 0;
            unsigned char* written = GEOSWKBWriter_write_r(geos.handle, geos.wkb_writer, g, &size);
            // The sizes are compared first, so that std::equal never reads past the end of the
            // shorter record.
            const bool same = size == bytes[i].size() && std::equal(written, written + size, bytes[i].begin());
            // Both are released before the result is judged, as the comparison no longer needs
            // them.
            GEOSFree_r(geos.handle, written);
            GEOSGeom_destroy_r(geos.handle, g);
            if (!same) {
                std::fprintf(stderr, "GEOS writes other WKB for geometry %zu of input %d\n", i, which);
                std::exit(1);
            }
        }
    }
}

} // namespace

// Registers a case for both sizes under the names "name/0" and "name/1", which main repeats when
// it builds the pairs.
#define FORMAT_CASE(name) BENCHMARK(name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
FORMAT_CASE(engine_wkt_read);
FORMAT_CASE(geos_wkt_read);
FORMAT_CASE(engine_wkt_write);
FORMAT_CASE(geos_wkt_write);
FORMAT_CASE(engine_wkb_read);
FORMAT_CASE(geos_wkb_read);
FORMAT_CASE(engine_wkb_write);
FORMAT_CASE(geos_wkb_write);

int main(int argc, char** argv)
{
    // Comes before the benchmarks start and builds the inputs on the way; a mismatch exits with 1
    // and no figures.
    check_inputs();
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Four operations by two sizes make eight pairs, such as engine_wkt_read/0 with
    // geos_wkt_read/0. Here "/0" is the big polygon.
    for (const char* operation : { "wkt_read", "wkt_write", "wkb_read", "wkb_write" })
        for (const char* size : { "/0", "/1" })
            pairs.emplace_back(std::string("engine_") + operation + size, std::string("geos_") + operation + size);
    // The ratios rest on CPU time, which leaves out time spent waiting.
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
