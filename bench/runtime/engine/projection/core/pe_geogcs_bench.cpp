// Reading and writing the WGS 84 geographic coordinate system's text beside
// PROJ's proj_create and proj_as_wkt on the same text.

#include "support/Ratio_reporter.h"

#include "projection/objects/pe_geogcs.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The spelling counts as much as the values: check_texts compares the engine's output with this
// text byte for byte, so a number written as 6378137 instead of 6378137.0 passes only if
// pe_geogcs_to_string writes it that way too.
constexpr const char* wgs84_text = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                                   "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// Made on the first call and shared by the check and the peer benchmarks. The static pointer keeps
// its value after main destroys the context, so nothing may use it after that.
PJ_CONTEXT* context()
{
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

void engine_read(benchmark::State& state)
{
    for (auto _ : state) {
        pe_geogcs* geogcs = pe_geogcs_from_string_errext(wgs84_text, nullptr, nullptr);
        benchmark::DoNotOptimize(geogcs);
        // Freeing inside the loop keeps memory from growing with the iteration count and puts the
        // release into the measured time, as proj_destroy does in peer_read.
        pe_geogcs_free(geogcs);
    }
}

void peer_read(benchmark::State& state)
{
    for (auto _ : state) {
        PJ* crs = proj_create(context(), wgs84_text);
        benchmark::DoNotOptimize(crs);
        proj_destroy(crs);
    }
}

void engine_write(benchmark::State& state)
{
    // Parsed once before the loop, so the timed part is the writing alone.
    pe_geogcs* geogcs = pe_geogcs_from_string_errext(wgs84_text, nullptr, nullptr);
    char buffer[PE_BUFFER_MAX];
    for (auto _ : state) {
        benchmark::DoNotOptimize(pe_geogcs_to_string(geogcs, nullptr, 0, sizeof buffer, buffer));
        benchmark::ClobberMemory();
    }
    pe_geogcs_free(geogcs);
}

void peer_write(benchmark::State& state)
{
    PJ* crs = proj_create(context(), wgs84_text);
    for (auto _ : state)
        benchmark::DoNotOptimize(proj_as_wkt(context(), crs, PJ_WKT1_GDAL, nullptr));
    proj_destroy(crs);
}

// Both sides read the text, and the engine writes it back unchanged.
void check_texts()
{
    pe_geogcs* geogcs = pe_geogcs_from_string_errext(wgs84_text, nullptr, nullptr);
    char buffer[PE_BUFFER_MAX];
    // The order of the tests matters: a null object is not written, and the buffer is compared
    // only after the writer has returned 0.
    const bool same = geogcs != nullptr && pe_geogcs_to_string(geogcs, nullptr, 0, sizeof buffer, buffer) == 0
        && std::strcmp(buffer, wgs84_text) == 0;
    pe_geogcs_free(geogcs);
    PJ* crs = proj_create(context(), wgs84_text);
    const bool peer_read_it = crs != nullptr && proj_as_wkt(context(), crs, PJ_WKT1_GDAL, nullptr) != nullptr;
    proj_destroy(crs);
    if (!same || !peer_read_it) {
        std::fprintf(stderr, "the text does not round-trip on both sides\n");
        std::exit(1);
    }
}

} // namespace

BENCHMARK(engine_read);
BENCHMARK(peer_read);
BENCHMARK(engine_write);
BENCHMARK(peer_write);

int main(int argc, char** argv)
{
    check_texts();
    benchmark::Initialize(&argc, argv);
    // The strings are the function names that BENCHMARK registers, so renaming a function means
    // changing its pair here.
    Ratio_reporter reporter({ { "engine_read", "peer_read" }, { "engine_write", "peer_write" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    proj_context_destroy(context());
    return 0;
}
