// The archive and cascade jobs of change-tracked tables, timed on their own
// (no peer does these jobs):
// - the three delta queries, stepped to the end, after 10 000 updates on a
//   100 000-row change-tracked table;
// - Table::has_row_changed_since_sync for each of the 100 000 ids;
// - opening a file with 100 change-tracked tables and reading its last
//   write time (every table's newest version);
// - deleting 10 000 parents whose composite relationship class holds 5
//   children each, through the cascade.

#include "Memory_catalog.h"
#include "support/Scratch_folder.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/relationships/Relationship_class.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/schema/stored_schema.h"
#include "geodatabase/tables/Table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

constexpr int row_count = 100000;
// Must stay at most a tenth of row_count: the update touches ids 10, 20, ... 100 000, and ids past
// the last row would match nothing, so the delta check would fail.
constexpr int edit_count = 10000;
constexpr int table_count = 100;
constexpr int parent_count = 10000;
// The child insert writes this number as a literal 5 in its ParentID expression, so change both
// together.
constexpr int children_each = 5;

// Constructed before main, so it is destroyed after the function-local Edited_table, which keeps a
// database in this folder open until the program ends.
const Scratch_folder scratch("archive-bench");

Gdb::Table_definition table_definition(const std::string& name, bool change_tracked, bool with_parent)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.set_change_tracked(change_tracked);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 20), Gdb::Add_field_mode::fail);
    if (with_parent)
        definition.add_field(Gdb::Field_definition("ParentID", Gdb::Value_type::int64, 0), Gdb::Add_field_mode::fail);
    return definition;
}

// Opens a statement with a table n whose column i runs from 1 to count; the caller appends the
// insert or update that reads it. The first row is unconditional, so a count of 0 still gives one
// row.
std::string count_rows(int count)
{
    return "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + std::to_string(count) + ")";
}

// The 100 000-row table, its rows inserted through the view, then 10 000
// of them updated a moment later; answers the moment between.
struct Edited_table
{
    std::shared_ptr<Gdb::Database> database;
    std::shared_ptr<Gdb::Table> table;
    Vexa_runtimecore::Common::Date_time moment;

    Edited_table()
    {
        database = Gdb::Database::create(scratch.path_of("edited.geodatabase"), Gdb::Create_mode::fail_existing);
        auto owned = std::make_unique<geodatabase_test::Memory_catalog>();
        // Ownership moves to the database on the next line; this plain pointer is kept to register
        // definitions afterwards, and is good only while the database keeps that catalog.
        geodatabase_test::Memory_catalog* catalog = owned.get();
        database->set_catalog(std::move(owned));
        const Gdb::Table_definition definition = table_definition("Edited", true, false);
        database->create_table_schema(definition);
        Gdb::install_change_tracking(database->schema_access(), definition);
        catalog->definitions["Edited"] = definition;
        const std::string view = Gdb::editable_view_stored_name(database->schema_access(), "Edited");
        database->connection().execute("begin");
        // No OBJECTID is given, yet the update below and the id loop of the sync benchmark both
        // count on the ids being 1 to row_count.
        database->connection().execute(
            count_rows(row_count) + " insert into \"" + view + "\" (NAME) select 'row ' || i from n");
        database->connection().execute("commit");
        // The pauses on both sides keep the insert times clearly before the moment and the update
        // times clearly after it. Without them a coarse clock could give equal times, and the
        // delta count would no longer be certain.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        moment = Vexa_runtimecore::Common::Date_time(database->connection().now());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        database->connection().execute("begin");
        database->connection().execute(count_rows(edit_count) + " update \"" + view
            + "\" set NAME = 'edited' where OBJECTID in (select i * 10 from n)");
        database->connection().execute("commit");
        table = Gdb::Table::open(database, "Edited");
    }
};

// Built on the first call and shared by the benchmarks that only read it. They call this ahead of
// their timing loops, so the building is never measured.
Edited_table& edited()
{
    static Edited_table instance;
    return instance;
}

// Fetches each row, so the time covers producing the whole result and not just preparing the
// query.
std::int64_t step_to_end(Gdb::Change_cursor cursor)
{
    std::int64_t rows = 0;
    while (cursor.command->next_row())
        ++rows;
    return rows;
}

void BM_delta_queries_after_10k_edits(benchmark::State& state)
{
    Edited_table& e = edited();
    for (auto _ : state) {
        std::int64_t rows = step_to_end(e.table->query_added_since(Gdb::Moment_kind::given, e.moment));
        rows += step_to_end(e.table->query_updated_since(Gdb::Moment_kind::given, e.moment));
        rows += step_to_end(e.table->query_deleted_since(Gdb::Moment_kind::given, e.moment));
        // Nothing is inserted or deleted after the moment, so the sum should be 0 added + 10 000
        // updated + 0 deleted.
        if (rows != edit_count)
            state.SkipWithError("unexpected delta");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_delta_queries_after_10k_edits)->Unit(benchmark::kMillisecond);

void BM_has_row_changed_since_sync_100k_ids(benchmark::State& state)
{
    Edited_table& e = edited();
    for (auto _ : state) {
        int changed = 0;
        // One iteration makes 100 000 calls, so a reported 1 ms means 10 ns per id.
        for (std::int64_t id = 1; id <= row_count; ++id)
            changed += e.table->has_row_changed_since_sync(id) ? 1 : 0;
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_has_row_changed_since_sync_100k_ids)->Unit(benchmark::kMillisecond);

void BM_open_100_change_tracked_tables(benchmark::State& state)
{
    const std::string path = scratch.path_of("hundred.geodatabase");
    // Made once, however often the benchmark is started.
    static bool made = false;
    if (!made) {
        made = true;
        // The library may call this function several times while it settles the iteration count; a
        // second create in fail_existing mode would meet the file already there.
        auto database = Gdb::Database::create(path, Gdb::Create_mode::fail_existing);
        for (int i = 0; i < table_count; ++i) {
            const Gdb::Table_definition definition = table_definition("T" + std::to_string(i), true, false);
            database->create_table_schema(definition);
            Gdb::install_change_tracking(database->schema_access(), definition);
            const std::string view = Gdb::editable_view_stored_name(database->schema_access(), definition.name());
            // This 100 is rows per table and independent of table_count: 100 tables x 100 rows
            // make 10 000 rows in the file.
            database->connection().execute(count_rows(100) + " insert into \"" + view + "\" (NAME) select i from n");
        }
        database->close();
    }
    // Each pass opens the file afresh and closes it again, so the closing is part of the measured
    // time.
    for (auto _ : state) {
        auto database = Gdb::Database::open(path);
        benchmark::DoNotOptimize(Gdb::database_last_write_time(database->schema_access()));
        database->close();
    }
}
BENCHMARK(BM_open_100_change_tracked_tables)->Unit(benchmark::kMillisecond);

void BM_cascade_delete_10k_parents_5_children(benchmark::State& state)
{
    // Numbers the files, since the delete uses up its rows and each iteration needs a newly filled
    // database.
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto database = Gdb::Database::create(
            scratch.path_of("cascade-" + std::to_string(++round) + ".geodatabase"), Gdb::Create_mode::fail_existing);
        auto owned = std::make_unique<geodatabase_test::Memory_catalog>();
        geodatabase_test::Memory_catalog* catalog = owned.get();
        database->set_catalog(std::move(owned));
        for (const auto& definition :
            { table_definition("Parents", false, false), table_definition("Children", false, true) }) {
            database->create_table_schema(definition);
            catalog->definitions[definition.name()] = definition;
        }
        database->connection().execute(
            count_rows(parent_count) + " insert into Parents (OBJECTID, NAME) select i, 'p' from n");
        // Integer division gives each parent five consecutive children: i = 1 to 5 yield parent 1,
        // i = 6 yields 2, and i = 50 000 yields 10 000.
        database->connection().execute(count_rows(parent_count * children_each)
            + " insert into Children (OBJECTID, NAME, ParentID) select i, 'c', (i - 1) / 5 + 1 from n");
        Gdb::Relationship_class_definition composite;
        composite.set_name("Family");
        composite.set_origin_class_name("Parents");
        composite.set_destination_class_name("Children");
        composite.set_origin_keys("OBJECTID", "ParentID");
        composite.set_composite(true);
        Gdb::create_relationship_class(database, composite);
        auto parents = Gdb::Table::open(database, "Parents");
        std::vector<std::int64_t> ids;
        for (int i = 1; i <= parent_count; ++i)
            ids.push_back(i);
        state.ResumeTiming();
        // The only work timed: one call with all 10 000 parent ids, whose cascade reaches 50 000
        // children.
        parents->delete_rows(ids);
        state.PauseTiming();
        // The table handle is let go before its database is closed, both off the clock.
        parents.reset();
        database->close();
        // The timer must be running again when the iteration ends, because the next one starts by
        // pausing it.
        state.ResumeTiming();
    }
}
// With a fixed count the library makes no trial runs. Each would restart round at 1 and collide
// with the files already created.
BENCHMARK(BM_cascade_delete_10k_parents_5_children)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
