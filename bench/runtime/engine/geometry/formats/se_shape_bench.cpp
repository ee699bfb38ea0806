// Se-shape records written and read, on the same generated input as GEOS's
// WKB writer and reader beside them: 10^5 polygons of 100 vertices (time per
// record) and one polygon of 10^6 vertices with Z and M (MB/s of the
// record). Se-shape has no peer; GEOS's WKB, the nearest binary record it
// has, is the yardstick. GEOS 3.11 has no M: its big polygon is XYZ.

#include "support/Geos_wkb.h"
#include "support/Ratio_reporter.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"
#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Byte_buffer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// The small polygons and the one big polygon are generated once and encoded once, both as se-shape
// and as WKB, and every case then borrows them by pointer. Arg 0 selects the small set and arg 1
// the big one. An engine case and its GEOS peer walk the same geometries in the same order and
// report the same byte total, so their rates compare directly. The main function builds the inputs
// first, then pairs the cases by name for the ratio report.
constexpr int small_count = 100000;
constexpr int small_vertices = 100;
constexpr int big_vertices = 1000000;

// Millimetres over a 1000 km square, z and m in centimetres.
const Shape_storage_parameters grid { -1000, -1000, 1000, -100000, 100, -1000, 100 };

// A clockwise ring of n vertices around (cx, cy), its radius varied a
// little; z and m along it when the polygon has them.
void add_ring(Polygon& polygon, std::mt19937_64& random, double cx, double cy, double radius, int n)
{
    // The radius stays between 90 and 100 percent of the nominal one while the angle only
    // advances, so the ring never crosses itself.
    std::uniform_real_distribution<double> wobble(0.9, 1.0);
    // acos(-1) is pi, and the minus sign makes the ring clockwise: 100 vertices give -3.6 degrees
    // a step.
    const double step = -2 * std::acos(-1.0) / n;
    // Taken before any vertex is added, so that the attribute loop below writes to this ring even
    // if the polygon already holds others.
    const int first = polygon.get_impl()->get_point_count();
    for (int v = 0; v < n; ++v) {
        const double r = radius * wobble(random);
        const double x = cx + r * std::cos(v * step);
        const double y = cy + r * std::sin(v * step);
        if (v == 0)
            polygon.start_path(x, y);
        else
            polygon.line_to(x, y);
    }
    // A second pass, because the attributes are set by vertex index and the vertices must exist
    // first. A polygon without z and m passes through it unchanged.
    Multi_vertex_geometry_impl& impl = *polygon.get_impl();
    for (int v = 0; v < n; ++v) {
        if (impl.has_attribute(Semantics::z))
            impl.set_attribute(Semantics::z, first + v, 0, 100 + 10 * std::sin(v * 1e-3));
        // m rises by a quarter per vertex, up to 249999.75 at the last vertex of the big ring.
        if (impl.has_attribute(Semantics::m))
            impl.set_attribute(Semantics::m, first + v, 0, v * 0.25);
    }
}

// Entry i of small, small_records and small_wkb describes the same polygon; the big members hold
// the single large one.
struct Inputs
{
    std::vector<std::shared_ptr<Geometry>> small;
    std::shared_ptr<Geometry> big;
    std::vector<std::shared_ptr<Byte_buffer>> small_records;
    std::shared_ptr<Byte_buffer> big_record;
    std::vector<std::vector<unsigned char>> small_wkb;
    std::vector<unsigned char> big_wkb;

    Inputs()
    {
        // The fixed seed repeats the same sequence of draws in each run, so timings from different
        // runs cover the same shapes.
        std::mt19937_64 random(71);
        std::uniform_real_distribution<double> place(0, 1e6);
        for (int i = 0; i < small_count; ++i) {
            auto polygon = std::make_shared<Polygon>();
            add_ring(*polygon, random, place(random), place(random), 50, small_vertices);
            small.push_back(polygon);
            small_records.push_back(write(*polygon));
            small_wkb.push_back(wkb(*polygon, false));
        }
        auto polygon = std::make_shared<Polygon>();
        // Both attributes must be added before add_ring, which fills only those it finds on the
        // polygon.
        polygon->add_attribute(Semantics::z);
        polygon->add_attribute(Semantics::m);
        // With the centre at 500 km and a radius of at most 500 km, the ring stays inside the
        // square the grid covers.
        add_ring(*polygon, random, 5e5, 5e5, 5e5, big_vertices);
        big = polygon;
        big_record = write(*polygon);
        big_wkb = wkb(*polygon, true);
    }

    static std::shared_ptr<Byte_buffer> write(const Geometry& g)
    {
        return Operator_export_to_se_shape::local()->execute(g, 0, grid, nullptr, nullptr);
    }

    // The engine's ISO WKB, with Z but without M: the form GEOS reads.
    static std::vector<unsigned char> wkb(const Geometry& g, bool z)
    {
        // M is dropped in both cases. The small polygons pass false and lose Z as well; the big
        // one passes true and keeps it.
        const auto bytes = Operator_export_to_WKB::local()->execute(drop_m | (z ? 0 : drop_z), g, nullptr);
        // The bytes are copied into a vector of their own, which does not depend on the exported
        // buffer after the return.
        return std::vector<unsigned char>(bytes->data, bytes->data + bytes->size);
    }
};

const Inputs& inputs()
{
    // Built on the first call and never deleted, so the raw pointers handed out below stay valid
    // until the process ends.
    static const Inputs& made = *new Inputs();
    return made;
}


// 0: the small polygons, 1: the big one.
std::vector<const Geometry*> geometries_of(int which)
{
    if (which == 1)
        return { inputs().big.get() };
    std::vector<const Geometry*> all;
    for (const auto& g : inputs().small)
        all.push_back(g.get());
    return all;
}

// The pointers are not const although the inputs are: constness does not reach through a
// shared_ptr, and the reader is given a mutable buffer.
std::vector<Byte_buffer*> records_of(int which)
{
    if (which == 1)
        return { inputs().big_record.get() };
    std::vector<Byte_buffer*> all;
    for (const auto& r : inputs().small_records)
        all.push_back(r.get());
    return all;
}

std::vector<const std::vector<unsigned char>*> wkb_of(int which)
{
    if (which == 1)
        return { &inputs().big_wkb };
    std::vector<const std::vector<unsigned char>*> all;
    for (const auto& bytes : inputs().small_wkb)
        all.push_back(&bytes);
    return all;
}

// Per pass: the records' bytes, and the records as items (time per record).
void count(benchmark::State& state, std::int64_t bytes, std::int64_t records)
{
    // Both arguments are totals for one pass, so they are multiplied by the number of passes: ten
    // passes over the small set make 1000000 items.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * records);
}

// The GEOS cases use this sum too, although their own WKB has another size. MB/s then has one
// common basis and its ratio is the ratio of the times.
std::int64_t record_bytes(int which)
{
    std::int64_t bytes = 0;
    for (const Byte_buffer* r : records_of(which))
        bytes += r->size;
    return bytes;
}

void engine_se_shape_write(benchmark::State& state)
{
    // The list is gathered before the loop, so only the exports are timed.
    const auto geometries = geometries_of(int(state.range(0)));
    const auto writer = Operator_export_to_se_shape::local();
    // One iteration covers the whole set, so the time shown for arg 0 is that of 100000 records.
    // Each result is a temporary, and its release is timed as well.
    for (auto _ : state)
        for (const Geometry* g : geometries)
            benchmark::DoNotOptimize(writer->execute(*g, 0, grid, nullptr, nullptr));
    count(state, record_bytes(int(state.range(0))), std::int64_t(geometries.size()));
}

void engine_se_shape_read(benchmark::State& state)
{
    const auto records = records_of(int(state.range(0)));
    const auto reader = Operator_import_from_se_shape::local();
    // The temporary that each read returns ends within the loop, so letting go of the result
    // belongs to the measured cost.
    for (auto _ : state)
        for (Byte_buffer* r : records)
            benchmark::DoNotOptimize(reader->execute(grid, *r, nullptr));
    count(state, record_bytes(int(state.range(0))), std::int64_t(records.size()));
}

void geos_wkb_write(benchmark::State& state)
{
    const Geos_wkb geos;
    // GEOS gets its geometries by reading the engine's WKB before the loop; the parsing is not
    // timed.
    std::vector<GEOSGeometry*> geometries;
    for (const auto* bytes : wkb_of(int(state.range(0))))
        geometries.push_back(geos.read(*bytes));
    for (auto _ : state)
        geos.write_each(geometries);
    // The geometries live through all passes and are destroyed here, while geos still exists.
    for (GEOSGeometry* g : geometries)
        geos.destroy(g);
    count(state, record_bytes(int(state.range(0))), std::int64_t(geometries.size()));
}

void geos_wkb_read(benchmark::State& state)
{
    const Geos_wkb geos;
    const auto all = wkb_of(int(state.range(0)));
    for (auto _ : state)
        for (const auto* bytes : all)
            geos.destroy(geos.read(*bytes));
    count(state, record_bytes(int(state.range(0))), std::int64_t(all.size()));
}

} // namespace

// The two Arg calls add "/0" and "/1" to the case's name, and main relies on exactly these names
// to form its pairs.
#define SE_SHAPE_CASE(name) BENCHMARK(name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
SE_SHAPE_CASE(engine_se_shape_write);
SE_SHAPE_CASE(geos_wkb_write);
SE_SHAPE_CASE(engine_se_shape_read);
SE_SHAPE_CASE(geos_wkb_read);

int main(int argc, char** argv)
{
    // Generating the inputs here keeps that long step out of the setup of whichever case runs
    // first.
    inputs();
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Two operations by two sizes make four pairs, for example engine_se_shape_write/0 with
    // geos_wkb_write/0. A renamed case must be renamed here too.
    for (const char* operation : { "write", "read" })
        for (const char* size : { "/0", "/1" })
            pairs.emplace_back(
                std::string("engine_se_shape_") + operation + size, std::string("geos_wkb_") + operation + size);
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
