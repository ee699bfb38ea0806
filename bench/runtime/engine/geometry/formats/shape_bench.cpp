// Shape buffers read and written beside GEOS's WKB reader and writer, on the
// same generated geometries: 10^5 polygons of 100 vertices (reported per
// record) and one polygon of 10^6 vertices with Z and M (reported in MB/s of
// the shape record). GEOS reads and writes the same geometries as ISO WKB,
// with Z but without M, which this GEOS does not carry.

#include "support/Geos_wkb.h"
#include "support/Ratio_reporter.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Byte_buffer.h"

#include <benchmark/benchmark.h>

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

// Every polygon is generated once and encoded as a shape record and as WKB, and the cases only
// pick one of the two prepared sets by their argument. A shared template times the passes and
// attaches the byte rate and the time per record, so engine and GEOS cases are measured alike.
// Before any timing, a sample of the records is read back by both sides, and a mismatch ends the
// program. The results are then reported in engine and GEOS pairs matched by case name.
constexpr int small_count = 100000;
constexpr int small_vertices = 100;
constexpr int big_vertices = 1000000;

// A ring of n vertices around (cx, cy), clockwise, the radius varied a
// little; with Z and M when asked.
std::shared_ptr<Polygon> ring(std::mt19937_64& random, double cx, double cy, double radius, int n, bool zm)
{
    // The factor shortens the radius by at most a tenth; with the angle always moving one way, the
    // ring cannot cross itself.
    std::uniform_real_distribution<double> wobble(0.9, 1.0);
    auto polygon = std::make_shared<Polygon>();
    // A full turn of 2 pi split over n vertices, negative for clockwise: -3.6 degrees for n = 100.
    const double step = -2 * std::acos(-1.0) / n;
    // The start point is not added again at the end; the polygon closes its ring itself, as the
    // vertex counts in check_inputs show.
    for (int v = 0; v < n; ++v) {
        const double r = radius * wobble(random);
        Point p(cx + r * std::cos(v * step), cy + r * std::sin(v * step));
        // Z and M travel with the point, so they are set before it is handed to the polygon. The
        // last of 10^6 vertices gets z 249999.75 and m 499999.5.
        if (zm) {
            p.set_z(v * 0.25);
            p.set_m(v * 0.5);
        }
        if (v == 0)
            polygon->start_path(p);
        else
            polygon->line_to(p);
    }
    return polygon;
}

using Records = std::vector<std::vector<std::uint8_t>>;

// The big polygon sits in a vector of one, so that both sizes have the same types and the cases
// need no branch for it. Entry i of a geometry vector matches entry i of its encoded vectors.
struct Inputs
{
    std::vector<std::shared_ptr<Geometry>> small;
    std::vector<std::shared_ptr<Geometry>> big;
    Records small_shape;
    Records big_shape;
    Records small_wkb;
    Records big_wkb;

    Inputs()
    {
        // A fixed seed gives the same draws in each run. The big ring takes its numbers after the
        // small ones, so changing the small set changes the big ring too.
        std::mt19937_64 random(71);
        std::uniform_real_distribution<double> place(0, 1e6);
        for (int i = 0; i < small_count; ++i)
            small.push_back(ring(random, place(random), place(random), 50, small_vertices, false));
        big.push_back(ring(random, 5e5, 5e5, 5e5, big_vertices, true));
        // The encodings are made from the finished vectors and must follow the loops that fill
        // them.
        small_shape = shape(small);
        big_shape = shape(big);
        small_wkb = wkb(small);
        big_wkb = wkb(big);
    }

    static Records shape(const std::vector<std::shared_ptr<Geometry>>& geometries)
    {
        Records all;
        for (const auto& g : geometries) {
            const auto buffer = Operator_export_to_vexa_shape::local()->execute(0, g, nullptr);
            // The bytes are copied out, so the record outlives the exporter's buffer, which goes
            // away at the end of each turn.
            all.emplace_back(buffer->data, buffer->data + buffer->size);
        }
        return all;
    }

    static Records wkb(const std::vector<std::shared_ptr<Geometry>>& geometries)
    {
        Records all;
        for (const auto& g : geometries) {
            // Only M is dropped. The big polygon therefore keeps Z, and the small ones have
            // neither to lose.
            const auto buffer = Operator_export_to_WKB::local()->execute(as_polygon | drop_m, *g, nullptr);
            all.emplace_back(buffer->data, buffer->data + buffer->size);
        }
        return all;
    }
};

const Inputs& inputs()
{
    // Never deleted, so the references the functions below return hold for the rest of the process
    // and exit spends no time on freeing the inputs.
    static const Inputs& made = *new Inputs();
    return made;
}

std::int64_t total_bytes(const Records& records)
{
    std::int64_t bytes = 0;
    for (const auto& r : records)
        bytes += std::int64_t(r.size());
    return bytes;
}

// Sizes: 0 the small polygons, 1 the big one.
const std::vector<std::shared_ptr<Geometry>>& geometries_of(int which)
{
    // Any value other than 0 means the big set; the cases are registered with 0 and 1 only.
    return which == 0 ? inputs().small : inputs().big;
}
const Records& shape_of(int which)
{
    return which == 0 ? inputs().small_shape : inputs().big_shape;
}
const Records& wkb_of(int which)
{
    return which == 0 ? inputs().small_wkb : inputs().big_wkb;
}

// Every case reports the shape records' bytes (MB/s) and the microseconds a
// record takes.
template <typename Pass>
void run(benchmark::State& state, Pass pass)
{
    const int which = int(state.range(0));
    for (auto _ : state)
        pass(which);
    // The shape records' size is used for the GEOS cases as well, so that MB/s differs between
    // peers only by their time.
    state.SetBytesProcessed(state.iterations() * total_bytes(shape_of(which)));
    // The rate flag multiplies by the iterations and divides by the seconds, and the inversion
    // turns records per time into time per record. With 100000 records in a pass of 0.05 s: 100000
    // * 1e-6 / 0.05 = 2, inverted 0.5 microseconds.
    state.counters["us_per_record"] = benchmark::Counter(double(shape_of(which).size()) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}


void engine_shape_read(benchmark::State& state)
{
    // A copy, because the buffer takes a mutable pointer and the shared inputs are const. It is
    // made before run starts timing.
    Records all = shape_of(int(state.range(0)));
    const auto reader = Operator_import_from_vexa_shape::local();
    run(state, [&](int) {
        for (auto& bytes : all) {
            // The size is narrowed to 32 bits, so one record has to stay below 2^31 bytes. Making
            // this buffer is part of the timed pass.
            Byte_buffer buffer(std::int32_t(bytes.size()), bytes.data());
            benchmark::DoNotOptimize(reader->execute(0, 0, buffer, nullptr));
        }
    });
}

void geos_wkb_read(benchmark::State& state)
{
    const Geos_wkb geos;
    // A reference is enough here, since the GEOS side takes the records as const.
    const Records& all = wkb_of(int(state.range(0)));
    run(state, [&](int) {
        geos.read_each(all);
    });
}

void engine_shape_write(benchmark::State& state)
{
    const auto writer = Operator_export_to_vexa_shape::local();
    const auto& geometries = geometries_of(int(state.range(0)));
    run(state, [&](int) {
        // The exported buffer is a temporary, so each pass pays for making it and for letting it
        // go.
        for (const auto& g : geometries)
            benchmark::DoNotOptimize(writer->execute(0, g, nullptr));
    });
}

void geos_wkb_write(benchmark::State& state)
{
    const Geos_wkb geos;
    // Read from the WKB before run, so the timed pass contains writing alone.
    std::vector<GEOSGeometry*> geometries;
    for (const auto& bytes : wkb_of(int(state.range(0))))
        geometries.push_back(geos.read(bytes));
    run(state, [&](int) { geos.write_each(geometries); });
    // Destroyed only after run has finished, because every pass writes the same geometries again.
    for (GEOSGeometry* g : geometries)
        geos.destroy(g);
}

// Before timing: every shape record reads back to a polygon of its vertex
// count, and GEOS reads the WKB of the same geometries.
void check_inputs()
{
    const Geos_wkb geos;
    for (int which : { 0, 1 }) {
        const auto& records = shape_of(which);
        // A stride of 997 checks 101 of the 100000 small records, from 0 to 99700, and the one big
        // record.
        for (std::size_t i = 0; i < records.size(); i += 997) {
            auto copy = records[i];
            Byte_buffer buffer(std::int32_t(copy.size()), copy.data());
            const auto g = Operator_import_from_vexa_shape::local()->execute(0, 0, buffer, nullptr);
            GEOSGeometry* peer = geos.read(wkb_of(which)[i]);
            const int vertices = which == 0 ? small_vertices : big_vertices;
            // The null tests come first so that neither result is used when its read failed. GEOS
            // counts one more vertex because a WKB ring repeats its first point: 101 for 100.
            if (!g || g->get_impl()->get_point_count() != vertices || !peer
                || GEOSGetNumCoordinates_r(geos.handle(), peer) != vertices + 1) {
                std::fprintf(stderr, "input %d, geometry %zu does not read back\n", which, i);
                // Leaving here means that no figures are printed for input that one side cannot
                // read.
                std::exit(1);
            }
            geos.destroy(peer);
        }
    }
}

} // namespace

// The arguments become the suffixes "/0" and "/1" of the case names, which main spells out again
// for the pairs.
#define SHAPE_CASE(name) BENCHMARK(name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
SHAPE_CASE(engine_shape_read);
SHAPE_CASE(geos_wkb_read);
SHAPE_CASE(engine_shape_write);
SHAPE_CASE(geos_wkb_write);

int main(int argc, char** argv)
{
    // This first use also builds the inputs, so their generation falls outside every case.
    check_inputs();
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Each size adds a read pair and a write pair, four in all. The strings must equal the
    // registered names, such as engine_shape_read/0.
    for (const char* size : { "/0", "/1" }) {
        pairs.emplace_back(std::string("engine_shape_read") + size, std::string("geos_wkb_read") + size);
        pairs.emplace_back(std::string("engine_shape_write") + size, std::string("geos_wkb_write") + size);
    }
    // The engine and its peer are compared by CPU time, not by elapsed time.
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
