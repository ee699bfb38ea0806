// The geodatabase catalog, timed on its own (no peer writes this format):
// - Database::create of a new mobile geodatabase;
// - Database::open of a file whose catalog holds 1000 items;
// - 10 000 get_item and update_item round trips of one table item;
// - 100 000 inserts through a change-tracked table's editable view, the ids
//   handed out by Next_RowID in its insert trigger, beside the same inserts
//   with explicit ids (the factor is printed after the table).
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Historical_marker.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/schema/editable_view.h"
#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

constexpr int item_count = 1000;
constexpr int round_trips = 10000;
constexpr int row_count = 100000;

const Scratch_folder scratch("catalog-bench");

Gdb::Table_definition rows_table(bool change_tracked)
{
    Gdb::Table_definition definition;
    definition.set_name("Rows");
    definition.set_change_tracked(change_tracked);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 20), Gdb::Add_field_mode::fail);
    return definition;
}

void BM_create_geodatabase(benchmark::State& state)
{
    const std::string path = scratch.path_of("created.geodatabase");
    for (auto _ : state) {
        auto database = Gdb::Database::create(path, Gdb::Create_mode::overwrite_existing);
        state.PauseTiming();
        database->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_create_geodatabase)->Unit(benchmark::kMillisecond);

void BM_open_1000_items(benchmark::State& state)
{
    const std::string path = scratch.path_of("items.geodatabase");
    {
        auto database = Gdb::Database::create(path, Gdb::Create_mode::overwrite_existing);
        auto transaction = database->begin_transaction();
        transaction->begin();
        for (int i = 0; i < item_count; ++i) {
            Gdb::Historical_marker marker;
            marker.set_name("Marker " + std::to_string(i));
            database->catalog()->insert_item({ 9, marker.name() }, marker, nullptr);
        }
        transaction->commit();
        database->close();
    }
    for (auto _ : state) {
        auto database = Gdb::Database::open(path);
        benchmark::DoNotOptimize(database->catalog());
        state.PauseTiming();
        database->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_open_1000_items)->Unit(benchmark::kMillisecond);

void BM_item_round_trips(benchmark::State& state)
{
    auto database
        = Gdb::Database::create(scratch.path_of("round-trips.geodatabase"), Gdb::Create_mode::overwrite_existing);
    Gdb::Table_definition table = rows_table(false);
    database->create_table_schema(table);
    Gdb::Catalog_dataset_base& catalog = *database->catalog();
    catalog.insert_item({ 2, "Rows" }, table, nullptr);
    for (auto _ : state) {
        auto transaction = database->begin_transaction();
        transaction->begin();
        for (int i = 0; i < round_trips; ++i) {
            Gdb::Table_definition read;
            catalog.get_item({ 2, "rows" }).read_definition(read);
            catalog.update_item({ 2, "Rows" }, read);
        }
        transaction->commit();
    }
    database->close();
}
BENCHMARK(BM_item_round_trips)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows through the view: without ids (Next_RowID) or with their own.
void insert_through_view(benchmark::State& state, bool explicit_ids)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto database
            = Gdb::Database::create(scratch.path_of(explicit_ids ? "explicit.geodatabase" : "generated.geodatabase"),
                Gdb::Create_mode::overwrite_existing);
        const Gdb::Table_definition definition = rows_table(true);
        database->create_table_schema(definition);
        Gdb::install_change_tracking(database->schema_access(), definition);
        auto insert = database->prepare_sql(explicit_ids ? "insert into Rows_evw (OBJECTID, NAME) values (?, 'row')"
                                                         : "insert into Rows_evw (NAME) values ('row')");
        auto transaction = database->begin_transaction();
        transaction->begin();
        state.ResumeTiming();
        for (int i = 1; i <= row_count; ++i) {
            insert->reset();
            if (explicit_ids)
                insert->bind_int64(1, i);
            insert->execute();
        }
        state.PauseTiming();
        transaction->commit();
        insert.reset();
        database->close();
        state.ResumeTiming();
    }
}

void BM_view_inserts_next_rowid(benchmark::State& state)
{
    insert_through_view(state, false);
}
BENCHMARK(BM_view_inserts_next_rowid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_view_inserts_explicit_ids(benchmark::State& state)
{
    insert_through_view(state, true);
}
BENCHMARK(BM_view_inserts_explicit_ids)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The "peer" here is the same inserts with explicit ids: the ratio is the
    // share of the insert time left when Next_RowID has no work.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "BM_view_inserts_next_rowid/iterations:3", "BM_view_inserts_explicit_ids/iterations:3" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
