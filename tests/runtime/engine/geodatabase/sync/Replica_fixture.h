/*
 * Sets up a fresh database whose time stands still until a test calls later() or the engine
 * sleeps, so the order of dates is fixed without real waiting. Tests create tables with make, then
 * a local replica, and only after that call replica() or give_layers(), which read and rewrite the
 * stored replica.
 */
#pragma once

// A real geodatabase with change-tracked tables, a clock the test moves and
// a sleeper that moves it, for the replica and delta tests.

#include "Scratch_database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/Table.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <functional>

namespace geodatabase_test {

namespace fs = std::filesystem;

inline std::string tool(const fs::path& file, const std::string& sql)
{
    return run_sqlite_script(SQLITE3_TOOL, file, sql);
}

// The loosen helper in apply_delta_test.cpp rebuilds delta tables with these four columns in this
// order and copies rows by position, so a change here has to be made there too.
inline Gdb::Table_definition tracked_table(const std::string& name, bool tracked = true)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 40), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("COUNT", Gdb::Value_type::int32, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("GlobalID", Gdb::Value_type::global_id, 0), Gdb::Add_field_mode::fail);
    definition.set_change_tracked(tracked);
    return definition;
}

// Only Kind is caught. Any other exception leaves the function and is reported by GoogleTest as a
// failure of the test.
template <typename Kind>
void expect_raises(const std::function<void()>& action, int code)
{
    try {
        action();
        ADD_FAILURE() << "nothing raised, expected " << code;
    } catch (const Kind& error) {
        EXPECT_EQ(error.code(), code);
    }
}

class Replica_fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = scratch_path("local.geodatabase");
        database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
        // Installed before the first table is made, so no row is dated by the real clock.
        clock.install(database->connection());
        // Waiting for the clock moves it.
        database->set_sleeper([now = clock.now](std::chrono::milliseconds pause) { *now += pause.count(); });
        // Just a name: the file must not exist yet when a delta is created there with
        // fail_existing.
        delta_path = scratch_path("upload.geodatabase");
    }

    std::shared_ptr<Gdb::Table> make(const std::string& name, bool tracked = true)
    {
        Gdb::Table_definition definition = tracked_table(name, tracked);
        return Gdb::create_table(database, definition);
    }

    void later(std::int64_t milliseconds = 1000) { *clock.now += milliseconds; }

    Gdb::Sync_replica_definition replica() { return database->required_replica(); }

    // A local replica's datasets have no layer (-1) and are never exported
    // into a delta: the layers a service would have given them.
    void give_layers()
    {
        // Both the replica and each dataset are copies, so a layer lasts only through set_dataset
        // and then store_replica. Layers count from 0 in dataset order.
        Gdb::Sync_replica_definition stored = replica();
        std::int64_t layer = 0;
        for (Gdb::Sync_dataset_definition dataset : stored.datasets()) {
            dataset.LayerID = layer++;
            stored.set_dataset(dataset);
        }
        database->store_replica(stored);
    }

    fs::path path;
    fs::path delta_path;
    std::shared_ptr<Gdb::Database> database;
    Manual_clock clock;
};

} // namespace geodatabase_test
