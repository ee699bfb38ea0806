// A projected coordinate system beside PROJ: reading and writing a state
// plane text of about 600 characters (proj_create, proj_as_wkt), and a million points
// forward and inverse through a plate carrée (proj_trans_generic with
// +proj=eqc). The engine's method is a stand-in of the benchmark's own, so
// the comparison measures the core's cost around the method.

#include "support/Ratio_reporter.h"

#include "projection/core/pe_memory.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_projcs_points.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The same text goes to both readers. check also requires at least 590 characters, so a shortened
// text stops the program.
const std::string projcs_text
    = "PROJCS[\"NAD_1983_StatePlane_California_VI_FIPS_0406_Feet\",GEOGCS[\"GCS_North_American_1983\",DATUM"
      "[\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0]"
      ",UNIT[\"Degree\",0.0174532925199433],AUTHORITY[\"EPSG\",4269]],PROJECTION[\"Lambert_Conformal_Conic\""
      "],PARAMETER[\"False_Easting\",6561666.666666666],PARAMETER[\"False_Northing\",1640416.666666667],PAR"
      "AMETER[\"Central_Meridian\",-116.25],PARAMETER[\"Standard_Parallel_1\",32.78333333333333],PARAMETER["
      "\"Standard_Parallel_2\",33.88333333333333],PARAMETER[\"Latitude_Of_Origin\",32.16666666666666],UNIT["
      "\"Foot_US\",0.3048006096012192],AUTHORITY[\"EPSG\",2230]]";

constexpr int point_count = 1000000;

// One context for the whole run, made on first use. The shared object from peer_plate_carree is
// created in it too, which fixes the order of destruction at the end of main.
PJ_CONTEXT* context()
{
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

// The plate carrée on the sphere of the semi-major axis.
int forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    // Angles arrive in radians and leave as lengths in the unit of spheroid[0]. For longitude 10
    // and latitude 20 degrees, with the meridian at 0, x is 6378137 * 0.1745329 = about 1113194.9
    // and y is about 2226389.8. Index 2 is the slot where plate_carree puts Central_Meridian.
    for (int i = 0; i < count; ++i) {
        points[2 * i] = spheroid[0] * (points[2 * i] - values[2]);
        points[2 * i + 1] = spheroid[0] * points[2 * i + 1];
    }
    return count;
}

int inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    // Undoes forward in reverse order: the division by the radius comes first, then the meridian
    // is added back. Swapping the two would divide the meridian as well.
    for (int i = 0; i < count; ++i) {
        points[2 * i] = points[2 * i] / spheroid[0] + values[2];
        points[2 * i + 1] = points[2 * i + 1] / spheroid[0];
    }
    return count;
}

// Builds the engine's side of the comparison. Its radius, meridian and offsets must stay equal to
// those in the peer_plate_carree string, or check stops the program. The pieces are handed to
// pe_projcs_new_errext, and callers free only the finished system.
pe_projcs* plate_carree()
{
    pe_geogcs* geogcs = pe_geogcs_from_string_errext(
        "GEOGCS[\"GCS_Sphere\",DATUM[\"D_Sphere\",SPHEROID[\"Sphere\",6378137.0,0.0]],PRIMEM[\"Greenwich\",0.0],"
        "UNIT[\"Degree\",0.0174532925199433]]",
        nullptr, nullptr);
    // The empty initializer sets the slots to null, so those after the first three stay marked as
    // unused. The positions matter, because forward and inverse read their meridian by index.
    pe_parameter* parameters[PE_PARM_MAX] = {};
    parameters[0] = pe_parameter_new_errext("False_Easting", 0.0, nullptr);
    parameters[1] = pe_parameter_new_errext("False_Northing", 0.0, nullptr);
    parameters[2] = pe_parameter_new_errext("Central_Meridian", 0.0, nullptr);
    pe_projection* projection
        = pe_projection_new_extended("Bench_Plate_Carree", forward, inverse, nullptr, nullptr, nullptr, 0, nullptr);
    // A factor of 1.0 keeps the engine's output in metres, the unit that PROJ gives for this +R
    // value, so the two results can be compared directly.
    pe_unit* metre = pe_linunit_new_errext("Meter", nullptr, nullptr, nullptr, 1.0, nullptr);
    return pe_projcs_new_errext("Bench", geogcs, projection, parameters, metre, nullptr);
}

// Created once and kept for the whole run, so peer_points does not measure its construction.
// Callers borrow the pointer and must not destroy it; main does that.
PJ* peer_plate_carree()
{
    static PJ* made = proj_create(context(), "+proj=eqc +R=6378137 +lon_0=0 +lat_ts=0 +x_0=0 +y_0=0");
    return made;
}

// Filled once, on the first call, and then handed out as a constant reference that callers copy
// before changing. The fixed seed gives the same points on each run with the same standard
// library.
const std::vector<double>& degrees()
{
    static const std::vector<double> points = [] {
        std::vector<double> made(2 * point_count);
        std::mt19937_64 random(1);
        // The ranges stop a degree short of 180 and 90, which keeps points away from the
        // antimeridian, where a longitude can come back with the opposite sign, and from the
        // poles.
        std::uniform_real_distribution<double> lon(-179.0, 179.0);
        std::uniform_real_distribution<double> lat(-89.0, 89.0);
        for (int i = 0; i < point_count; ++i) {
            made[2 * i] = lon(random);
            made[2 * i + 1] = lat(random);
        }
        return made;
    }();
    return points;
}

void engine_read(benchmark::State& state)
{
    for (auto _ : state) {
        pe_projcs* projcs = pe_projcs_from_string_errext(projcs_text.c_str(), nullptr, nullptr);
        benchmark::DoNotOptimize(projcs);
        pe_projcs_free(projcs);
    }
}

void peer_read(benchmark::State& state)
{
    for (auto _ : state) {
        PJ* crs = proj_create(context(), projcs_text.c_str());
        benchmark::DoNotOptimize(crs);
        proj_destroy(crs);
    }
}

void engine_write(benchmark::State& state)
{
    pe_projcs* projcs = pe_projcs_from_string_errext(projcs_text.c_str(), nullptr, nullptr);
    char buffer[PE_BUFFER_MAX];
    for (auto _ : state) {
        benchmark::DoNotOptimize(pe_projcs_to_string(projcs, nullptr, 0, sizeof buffer, buffer));
        benchmark::ClobberMemory();
    }
    pe_projcs_free(projcs);
}

void peer_write(benchmark::State& state)
{
    // The object is read once outside the loop and also owns the strings that proj_as_wkt returns,
    // so it is destroyed only after the last call.
    PJ* crs = proj_create(context(), projcs_text.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(proj_as_wkt(context(), crs, PJ_WKT1_ESRI, nullptr));
    proj_destroy(crs);
}

void engine_points(benchmark::State& state)
{
    pe_projcs* projcs = plate_carree();
    std::vector<double> points;
    for (auto _ : state) {
        // The transforms overwrite their input, so each iteration starts from a fresh copy and
        // rounding does not build up. The copy is made with the clock stopped. After the first
        // iteration the vector already has the capacity and the assignment needs no new
        // allocation.
        state.PauseTiming();
        points = degrees();
        state.ResumeTiming();
        benchmark::DoNotOptimize(pe_projcs_forward_points(projcs, point_count, points.data()));
        // Works on the metres that the forward call has just left in the same array, so the two
        // calls must stay in this order.
        benchmark::DoNotOptimize(pe_projcs_inverse_points(projcs, point_count, 0.0, points.data()));
        benchmark::ClobberMemory();
    }
    pe_projcs_free(projcs);
}

void peer_points(benchmark::State& state)
{
    PJ* pj = peer_plate_carree();
    std::vector<double> points;
    // The stride is in bytes, not in elements. With 8-byte doubles it is 16: x values lie at bytes
    // 0, 16, 32 and y values, which start one double later, at 8, 24, 40.
    const std::size_t stride = 2 * sizeof(double);
    for (auto _ : state) {
        state.PauseTiming();
        points = degrees();
        state.ResumeTiming();
        // PROJ's own entry takes radians: the caller's degrees are converted,
        // as the engine converts its angular unit.
        for (double& value : points)
            value = proj_torad(value);
        // Null pointers with zero counts tell PROJ that there are no heights or times. Input and
        // output share the array, so the inverse call below starts from the projected metres.
        proj_trans_generic(pj, PJ_FWD, points.data(), stride, point_count, points.data() + 1, stride, point_count,
            nullptr, 0, 0, nullptr, 0, 0);
        proj_trans_generic(pj, PJ_INV, points.data(), stride, point_count, points.data() + 1, stride, point_count,
            nullptr, 0, 0, nullptr, 0, 0);
        // Converting back to degrees inside the timed part makes the peer cover the same round
        // trip, from degrees to degrees, as the engine.
        for (double& value : points)
            value = proj_todeg(value);
        benchmark::ClobberMemory();
    }
}

// Both sides read the text and agree on the projected points.
void check()
{
    pe_projcs* projcs = pe_projcs_from_string_errext(projcs_text.c_str(), nullptr, nullptr);
    char buffer[PE_BUFFER_MAX];
    // A write that returns 0 is enough here; the output is not compared with the source text.
    const bool written = projcs != nullptr && pe_projcs_to_string(projcs, nullptr, 0, sizeof buffer, buffer) == 0;
    pe_projcs_free(projcs);
    PJ* crs = proj_create(context(), projcs_text.c_str());
    const bool peer_read_it = crs != nullptr && proj_as_wkt(context(), crs, PJ_WKT1_ESRI, nullptr) != nullptr;
    proj_destroy(crs);
    pe_projcs* sphere = plate_carree();
    double engine_point[] = { 10.0, 20.0 };
    pe_projcs_forward_points(sphere, 1, engine_point);
    pe_projcs_free(sphere);
    // PROJ takes longitude first and in radians, while the engine call above was given the same
    // point in degrees.
    PJ_COORD peer_point = proj_coord(proj_torad(10.0), proj_torad(20.0), 0, 0);
    peer_point = proj_trans(peer_plate_carree(), PJ_FWD, peer_point);
    // The limit is a micrometre on coordinates of about 1.1 and 2.2 million metres. Doubles near
    // the larger one are about 5e-10 apart, so rounding fits well within it, while a wrong unit or
    // radius does not. A NaN fails too, since its comparison is false.
    const bool same_points
        = std::fabs(engine_point[0] - peer_point.xy.x) < 1e-6 && std::fabs(engine_point[1] - peer_point.xy.y) < 1e-6;
    if (!written || !peer_read_it || !same_points || projcs_text.size() < 590) {
        std::fprintf(stderr, "the inputs do not work on both sides\n");
        std::exit(1);
    }
}

} // namespace

BENCHMARK(engine_read);
BENCHMARK(peer_read);
BENCHMARK(engine_write);
BENCHMARK(peer_write);
BENCHMARK(engine_points)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_points)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    check();
    benchmark::Initialize(&argc, argv);
    // Each pair must repeat the registered function names exactly, with the engine's benchmark
    // first and its peer second.
    Ratio_reporter reporter(
        { { "engine_read", "peer_read" }, { "engine_write", "peer_write" }, { "engine_points", "peer_points" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The projection object was created in the shared context, so it has to be destroyed before
    // the context is.
    proj_destroy(peer_plate_carree());
    proj_context_destroy(context());
    return 0;
}
