#pragma once

#include "Scratch_database.h"
#include "geodatabase/catalog/geodatabase_system_tables.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/schema/Schema_access.h"

#include <gtest/gtest.h>

namespace geodatabase_test {

// A new geodatabase file with its registry tables, a clock the test moves,
// and the definitions of the tables the schema tests create.
class Schema_fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = scratch_path(
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".geodatabase"));
        database = create_database(path);
        clock.install(database->connection());
        Gdb::create_registry_tables(access());
        database->set_date_storage(Gdb::Date_storage::julian_day);
    }

    Gdb::Schema_access access() const { return { database, database->connection() }; }

    std::string query(const std::string& sql) { return query_text(*database, sql); }
    std::vector<std::string> rows(const std::string& sql) { return query_texts(*database, sql); }

    // ObjectID, NAME text (50) and a polygon Shape in WKID 4326.
    static Gdb::Table_definition parcels(bool change_tracked)
    {
        Gdb::Table_definition definition;
        definition.set_name("Parcels");
        definition.set_change_tracked(change_tracked);
        definition.add_field(
            Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 50), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition::geometry("Shape", 27656, 4326), Gdb::Add_field_mode::fail);
        return definition;
    }

    std::filesystem::path path;
    std::shared_ptr<Gdb::Database> database;
    Manual_clock clock;
};

} // namespace geodatabase_test
