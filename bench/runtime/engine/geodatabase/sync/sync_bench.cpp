// Sync through delta files beside SQLite's session extension between the
// same files in the same binary:
// - create_upload_delta of 110 000 changed rows (50 000 updates, 50 000
//   inserts, 10 000 deletes) beside sqlite3session_diff making the
//   equivalent changeset of the archive table;
// - apply_downloaded_delta of that delta to a fresh copy of the local file,
//   per replica (arg 0) and per layer (arg 1), beside
//   sqlite3changeset_apply of the changeset to a fresh copy.
// Each run reports the process's peak resident set as a counter.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/sync/replica_operations.h"

#if TALLYFORM_SQLITE_SESSION
// Defined ahead of sqlite3.h, which declares the session and preupdate functions only under these
// macros.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#endif
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace fs = std::filesystem;

namespace {

// The updates take OBJECTID 1 to 50 000 and the deletes 50 001 to 60 000. Keep update_count +
// delete_count at or below row_count, or the two ranges overlap and the delta no longer holds 110
// 000 separately changed rows.
constexpr int row_count = 60000;
constexpr int update_count = 50000;
constexpr int insert_count = 50000;
constexpr int delete_count = 10000;

const Scratch_folder scratch("sync-bench");

// The head of a statement that yields i = 1 to count: for 3, the row i = 3 fails "i < 3" and ends
// the recursion. The first select is unconditional, so a count of 0 still yields one row.
std::string numbers(int count)
{
    return "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + std::to_string(count) + ")";
}

// SQL text, not a value: spliced into a select, it is evaluated for each row. Each substr drops
// the first of four hex digits, leaving three behind the fixed 4 or 8, so the groups have 8, 4, 4,
// 4 and 12 digits.
const char* random_guid = "printf('{%s-%s-4%s-8%s-%s}', hex(randomblob(4)), hex(randomblob(2)), "
                          "substr(hex(randomblob(2)), 2), substr(hex(randomblob(2)), 2), hex(randomblob(6)))";

// The sql must not begin a transaction of its own, as SQLite does not nest them.
void run(Gdb::Database& database, const std::string& sql)
{
    database.connection().execute("begin");
    database.connection().execute(sql);
    database.connection().execute("commit");
}

void set_model(const std::string& path, std::int32_t model)
{
    const auto database = Gdb::Database::open(path);
    Gdb::Sync_replica_definition replica = database->required_replica();
    replica.SyncModel = model;
    // Per layer the datasets carry the generations; a dataset's document
    // keeps them once the service has given it a generation.
    for (Gdb::Sync_dataset_definition dataset : replica.datasets()) {
        // The loop works on a copy of each dataset, so set_dataset is what carries these values
        // back into the replica.
        dataset.ReplicaServerGen = 1;
        dataset.ReplicaClientUploadGen = replica.ReplicaClientUploadGen;
        dataset.ReplicaClientAcknowledgeUploadGen = replica.ReplicaClientAcknowledgeUploadGen;
        replica.set_dataset(dataset);
    }
    database->store_replica(replica);
    database->close();
}

// The local file (a replica of both models), the service's copy edited on
// its own, the engine's delta of the service's edits and the session
// extension's changeset of the same.
struct Files
{
    // The index is the sync model: 0 per replica, 1 per layer. engine_apply_delta uses its
    // argument as this index.
    std::string local[2] = { scratch.path_of("local0.geodatabase"), scratch.path_of("local1.geodatabase") };
    std::string served = scratch.path_of("served.geodatabase");
    std::string delta = scratch.path_of("delta.geodatabase");
    std::vector<char> changeset;

    // The order matters: the local file is finished and closed, then copied, and only the served
    // copy is edited. Both local files therefore keep the state from before the edits, which the
    // delta and the changeset start from.
    Files()
    {
        {
            const auto database = Gdb::Database::create(local[0], Gdb::Create_mode::fail_existing);
            Gdb::Table_definition definition;
            definition.set_name("Parcels");
            definition.set_change_tracked(true);
            definition.add_field(
                Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
            definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 20), Gdb::Add_field_mode::fail);
            definition.add_field(
                Gdb::Field_definition("GlobalID", Gdb::Value_type::global_id, 0), Gdb::Add_field_mode::fail);
            Gdb::create_table(database, definition);
            // Inserted before the replica exists, so these rows are the common base and not part
            // of the delta.
            run(*database,
                numbers(row_count) + " insert into Parcels_evw (NAME, GlobalID) select 'row ' || i, " + random_guid
                    + " from n");
            // With the pause after this block, keeps the base inserts, the replica's creation and
            // the served edits at least 20 ms apart on the clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Gdb::create_local_replica(database, "Service", 0);
            Gdb::Sync_replica_definition replica = database->required_replica();
            Gdb::Sync_dataset_definition dataset = replica.dataset_list().front();
            dataset.LayerID = 0;
            replica.set_dataset(dataset);
            database->store_replica(replica);
            // Closed before the copies below, so that they are taken from a file no connection is
            // still writing.
            database->close();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fs::copy_file(local[0], local[1]);
        set_model(local[1], 1);
        // Copied from the per-replica file; the one delta made from it is applied to both models.
        fs::copy_file(local[0], served);
        {
            const auto database = Gdb::Database::open(served);
            run(*database, "update Parcels_evw set NAME = 'served' where OBJECTID <= " + std::to_string(update_count));
            run(*database,
                numbers(insert_count) + " insert into Parcels_evw (NAME, GlobalID) select 'new ' || i, " + random_guid
                    + " from n");
            // The upper bound spares the rows just inserted, whose ids follow the first 60 000.
            run(*database,
                "delete from Parcels_evw where OBJECTID > " + std::to_string(row_count - delete_count)
                    + " and OBJECTID <= " + std::to_string(row_count));
            Gdb::create_upload_delta(database, delta, Gdb::Create_mode::fail_existing)->close();
            database->close();
        }
#if TALLYFORM_SQLITE_SESSION
        // Comes last: it compares the edited served file with local[0], and both must be complete
        // and closed.
        changeset = session_changeset();
#endif
    }

#if TALLYFORM_SQLITE_SESSION
    // The archive table's changes from the local file to the service's copy.
    std::vector<char> session_changeset() const
    {
        sqlite3* db = nullptr;
        sqlite3_open(served.c_str(), &db);
        sqlite3_exec(db, ("attach '" + local[0] + "' as original").c_str(), nullptr, nullptr, nullptr);
        sqlite3_session* session = nullptr;
        sqlite3session_create(db, "main", &session);
        sqlite3session_attach(session, "Parcels");
        // The direction counts: the changeset turns the table in "original" into the one in
        // "main", so the served file is opened as main and the local one attached.
        sqlite3session_diff(session, "original", "Parcels", nullptr);
        int size = 0;
        void* bytes = nullptr;
        sqlite3session_changeset(session, &size, &bytes);
        // Copied out because the buffer is SQLite's and is freed next. The session has to be
        // deleted before its connection closes.
        std::vector<char> result(static_cast<char*>(bytes), static_cast<char*>(bytes) + size);
        sqlite3_free(bytes);
        sqlite3session_delete(session);
        sqlite3_close(db);
        return result;
    }
#endif
};

// Built once, on the first call. The benchmarks call it ahead of their loops, so the setup is not
// timed.
const Files& files()
{
    static const Files made;
    return made;
}

// ru_maxrss is the high-water mark of the whole process and never falls, so a figure also covers
// files() and the benchmarks run earlier. Linux gives it in KiB: 204 800 becomes 200 MiB.
void report_peak_memory(benchmark::State& state)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void engine_upload_delta(benchmark::State& state)
{
    const Files& f = files();
    const std::string path = scratch.path_of("upload.geodatabase");
    for (auto _ : state) {
        const auto database = Gdb::Database::open(f.served);
        // fail_existing refuses a file left by the previous iteration, hence the untimed remove
        // below.
        Gdb::create_upload_delta(database, path, Gdb::Create_mode::fail_existing)->close();
        state.PauseTiming();
        database->close();
        fs::remove(path);
        state.ResumeTiming();
    }
    report_peak_memory(state);
}

void engine_apply_delta(benchmark::State& state)
{
    const Files& f = files();
    const std::string path = scratch.path_of("applied.geodatabase");
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a copy without the changes. The remove comes first because
        // copy_file fails on an existing target; on the first pass there is nothing to remove,
        // which is no error.
        fs::remove(path);
        fs::copy_file(f.local[state.range(0)], path);
        state.ResumeTiming();
        // Opening both files and closing them is timed too, as session_apply times its open and
        // close.
        const auto database = Gdb::Database::open(path);
        const auto delta = Gdb::Database::open(f.delta);
        const std::vector<Gdb::Sync_edit_error> errors = Gdb::apply_downloaded_delta(database, delta);
        delta->close();
        // Nothing is pending locally: every change must land.
        if (!errors.empty()) {
            std::fprintf(stderr, "%zu refused, first: %lld %s\n", errors.size(),
                static_cast<long long>(errors.front().code), errors.front().description.c_str());
            state.SkipWithError("the apply refused rows");
            break;
        }
        database->close();
    }
    report_peak_memory(state);
}

#if TALLYFORM_SQLITE_SESSION
void session_diff(benchmark::State& state)
{
    const Files& f = files();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.session_changeset());
    report_peak_memory(state);
}

void session_apply(benchmark::State& state)
{
    const Files& f = files();
    const std::string path = scratch.path_of("session.geodatabase");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(path);
        fs::copy_file(f.local[0], path);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The null filter lets every table through. Any conflict aborts, which rolls back the
        // whole changeset and makes rc differ from SQLITE_OK, so a partial apply is not measured
        // as a success.
        const int rc = sqlite3changeset_apply(
            db, static_cast<int>(f.changeset.size()), const_cast<char*>(f.changeset.data()), nullptr,
            [](void*, int, sqlite3_changeset_iter*) { return SQLITE_CHANGESET_ABORT; }, nullptr);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            state.SkipWithError("the changeset did not apply");
    }
    report_peak_memory(state);
}
BENCHMARK(session_diff)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(session_apply)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

BENCHMARK(engine_upload_delta)->Unit(benchmark::kMillisecond)->Iterations(3);
// Arg and Iterations become part of the reported name, as in "engine_apply_delta/0/iterations:3".
// The pairs in main spell these names out, so change both together.
BENCHMARK(engine_apply_delta)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
#if !TALLYFORM_SQLITE_SESSION
    std::printf("SQLite's session extension: peer not available\n");
#endif
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({
        { "engine_upload_delta/iterations:3", "session_diff/iterations:3" },
        { "engine_apply_delta/0/iterations:3", "session_apply/iterations:3" },
        { "engine_apply_delta/1/iterations:3", "session_apply/iterations:3" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
