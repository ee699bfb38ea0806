// The transformations between NAD27 and WGS 84 over the conterminous United
// States beside PROJ's proj_create_operations with that area of interest.

#include "support/Ratio_reporter.h"

#include "projection/database/pe_factory.h"
#include "projection/database/pe_geogtran_list.h"
#include "projection/objects/pe_geogcs.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double degree = 0.017453292519943295;
// West, south, east and north limits in degrees, the same four numbers the peer gets as its area
// of interest. The last element is the size of a degree in radians.
constexpr double conus[6] = { -124.79, 24.41, -66.91, 49.38, 0.0, degree };

PJ_CONTEXT* context()
{
    // One PROJ context serves every peer call. main destroys it at the very end, and nothing may
    // call this function after that, since the static pointer would still hold the old address.
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

void engine_list(benchmark::State& state)
{
    // Both systems are made before the loop and freed after it, so only building and freeing the
    // list is timed.
    pe_geogcs* wgs84 = pe_factory_geogcs(4326);
    pe_geogcs* nad27 = pe_factory_geogcs(4267);
    for (auto _ : state) {
        int count = 0;
        pe_geogtran_path* list = pe_geogtran_list_for_area(wgs84, nad27, conus, &count);
        benchmark::DoNotOptimize(count);
        // Each call hands over a new list, so it is released within the iteration.
        pe_geogtran_list_free(list);
    }
    pe_geogcs_free(wgs84);
    pe_geogcs_free(nad27);
}

void peer_list(benchmark::State& state)
{
    // Source and target follow the engine's order, from WGS 84 to NAD27.
    PJ* source = proj_create(context(), "EPSG:4326");
    PJ* target = proj_create(context(), "EPSG:4267");
    for (auto _ : state) {
        // The factory context carries the area of interest and is made anew in each iteration, so
        // its setup counts towards the peer's time, as passing the area does in the engine's call.
        PJ_OPERATION_FACTORY_CONTEXT* factory = proj_create_operation_factory_context(context(), nullptr);
        proj_operation_factory_context_set_area_of_interest(context(), factory, -124.79, 24.41, -66.91, 49.38);
        PJ_OBJ_LIST* operations = proj_create_operations(context(), source, target, factory);
        benchmark::DoNotOptimize(proj_list_get_count(operations));
        proj_list_destroy(operations);
        proj_operation_factory_context_destroy(factory);
    }
    proj_destroy(source);
    proj_destroy(target);
}

// Confirms that the engine finds at least one path, then prints both sides' totals. The totals are
// shown and not compared, so a different number of paths does not stop the run.
void check_lists()
{
    pe_geogcs* wgs84 = pe_factory_geogcs(4326);
    pe_geogcs* nad27 = pe_factory_geogcs(4267);
    int count = 0;
    pe_geogtran_path* list = pe_geogtran_list_for_area(wgs84, nad27, conus, &count);
    int two_step = 0;
    // The paths of two steps are counted before the list is freed, because the message further
    // down needs the number.
    for (int i = 0; i < count; ++i)
        two_step += list[i].steps == 2 ? 1 : 0;
    pe_geogtran_list_free(list);
    pe_geogcs_free(wgs84);
    pe_geogcs_free(nad27);
    if (count == 0) {
        std::fprintf(stderr, "no transformation between NAD27 and WGS 84\n");
        std::exit(1);
    }
    PJ* source = proj_create(context(), "EPSG:4326");
    PJ* target = proj_create(context(), "EPSG:4267");
    PJ_OPERATION_FACTORY_CONTEXT* factory = proj_create_operation_factory_context(context(), nullptr);
    proj_operation_factory_context_set_area_of_interest(context(), factory, -124.79, 24.41, -66.91, 49.38);
    PJ_OBJ_LIST* operations = proj_create_operations(context(), source, target, factory);
    // Goes to stderr, which keeps it apart from anything written to standard output.
    std::fprintf(stderr, "paths: engine %d (%d of two steps), peer %d operations\n", count, two_step,
        proj_list_get_count(operations));
    proj_list_destroy(operations);
    proj_operation_factory_context_destroy(factory);
    proj_destroy(source);
    proj_destroy(target);
}

} // namespace

BENCHMARK(engine_list);
BENCHMARK(peer_list);

int main(int argc, char** argv)
{
    check_lists();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "engine_list", "peer_list" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Comes after the last benchmark, as the peer's objects and lists were all made in this
    // context.
    proj_context_destroy(context());
    return 0;
}
