// Objects by factory code beside PROJ: 1000 geographic and projected EPSG
// codes made with pe_factory_by_type_errext and with PROJ's
// proj_create_from_database (each object pulls its datum, spheroid, prime
// meridian, units and projection in turn); and the same objects found by
// their EPSG names (through the synonyms) beside the search by code (PROJ's
// proj_create_from_name takes tens of milliseconds a name, too slow to run
// beside them).

#include "support/Ratio_reporter.h"

#include "projection/database/pe_builtin_tables.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_object_ops.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int code_count = 1000;

PJ_CONTEXT* context()
{
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

struct Code
{
    int kind;
    int code;
    std::string text; // the code in decimal, as PROJ takes it
    std::string name; // the EPSG name
};

// Every geographic system of the built-in tables, and projected systems
// spread evenly over theirs, up to 1000 codes that PROJ knows as well.
const std::vector<Code>& codes()
{
    static const std::vector<Code> made = [] {
        std::vector<Code> list;
        const pe_builtin_object_table* geographic = pe_builtin_object_table_of(PE_TYPE_GEOGCS);
        const pe_builtin_object_table* projected = pe_builtin_object_table_of(PE_TYPE_PROJCS);
        auto add = [&list](int kind, int code) {
            std::string text = std::to_string(code);
            PJ* crs = proj_create_from_database(context(), "EPSG", text.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
            if (crs == nullptr)
                return;
            list.push_back({ kind, code, text, proj_get_name(crs) });
            proj_destroy(crs);
        };
        for (int i = 0; i < geographic->count && static_cast<int>(list.size()) < code_count / 2; ++i)
            add(PE_TYPE_GEOGCS, geographic->code_at(i));
        const int wanted = code_count - static_cast<int>(list.size());
        for (int i = 0; i < wanted; ++i)
            add(PE_TYPE_PROJCS, projected->code_at(i * (projected->count - 1) / wanted));
        return list;
    }();
    return made;
}

void engine_factory(benchmark::State& state)
{
    for (auto _ : state)
        for (const Code& code : codes()) {
            pe_object* object = pe_factory_by_type_errext(code.kind, code.code, nullptr);
            benchmark::DoNotOptimize(object);
            pe_object_free(object);
        }
    state.SetItemsProcessed(state.iterations() * codes().size());
}

void peer_factory(benchmark::State& state)
{
    for (auto _ : state)
        for (const Code& code : codes()) {
            PJ* crs = proj_create_from_database(context(), "EPSG", code.text.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
            benchmark::DoNotOptimize(crs);
            proj_destroy(crs);
        }
    state.SetItemsProcessed(state.iterations() * codes().size());
}

void engine_code_search(benchmark::State& state)
{
    pe_factory_record record;
    for (auto _ : state)
        for (const Code& code : codes())
            benchmark::DoNotOptimize(pe_factory_find_by_code(code.kind, code.code, &record));
    state.SetItemsProcessed(state.iterations() * codes().size());
}

void engine_name_search(benchmark::State& state)
{
    pe_factory_record record;
    for (auto _ : state)
        for (const Code& code : codes())
            benchmark::DoNotOptimize(pe_factory_find_by_name(code.kind, code.name.c_str(), &record));
    state.SetItemsProcessed(state.iterations() * codes().size());
}

// Both sides make every object, and the name search finds each code.
void check()
{
    if (codes().size() != code_count) {
        std::fprintf(stderr, "only %zu codes known on both sides\n", codes().size());
        std::exit(1);
    }
    pe_factory_record record;
    for (const Code& code : codes()) {
        pe_object* object = pe_factory_by_type_errext(code.kind, code.code, nullptr);
        const bool made = object != nullptr;
        pe_object_free(object);
        const bool named = pe_factory_find_by_name(code.kind, code.name.c_str(), &record) == code.kind;
        if (!made || !named) {
            std::fprintf(
                stderr, "code %d (%s): %s\n", code.code, code.name.c_str(), made ? "not found by name" : "not made");
            std::exit(1);
        }
    }
}

} // namespace

BENCHMARK(engine_factory)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_factory)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_code_search)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_name_search)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    check();
    benchmark::Initialize(&argc, argv);
    // The second pair reads as the search by code's time over the search by
    // name's (below 1: names cost more).
    Ratio_reporter reporter({ { "engine_factory", "peer_factory" }, { "engine_name_search", "engine_code_search" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    proj_context_destroy(context());
    return 0;
}
