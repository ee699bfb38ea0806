#pragma once

#include "Memory_catalog.h"
#include "Scratch_database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"

#include <gtest/gtest.h>

namespace geodatabase_test {

// A new geodatabase with the test's catalog, a clock the test moves and a
// sleeper that moves it (recording each sleep).
class Tables_fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = scratch_path(
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".geodatabase"));
        database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
        attach(std::make_unique<Memory_catalog>());
        clock.install(database->connection());
        database->set_sleeper([this](std::chrono::milliseconds step) {
            sleeps.push_back(step.count());
            *clock.now += step.count() * clock_direction;
        });
    }

    // The test keeps a view of the catalog the database owns.
    template <typename Catalog>
    Catalog* attach(std::unique_ptr<Catalog> owned)
    {
        Catalog* attached = owned.get();
        catalog = attached;
        database->set_catalog(std::move(owned));
        return attached;
    }

    // Creates the table in the file and records its definition in the
    // catalog.
    void create(const Gdb::Table_definition& definition)
    {
        database->create_table_schema(definition);
        if (definition.is_change_tracked())
            Gdb::install_change_tracking(database->schema_access(), definition);
        catalog->definitions[definition.name()] = definition;
    }

    std::shared_ptr<Gdb::Table> open(const std::string& name) { return Gdb::Table::open(database, name); }

    std::string query(const std::string& sql) { return query_text(*database, sql); }
    std::vector<std::string> rows(const std::string& sql) { return query_texts(*database, sql); }

    static std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> shape(const std::string& wkt)
    {
        return Vexa_runtimecore::Geometry::Operator_import_from_WKT::local()->execute(0, 0, wkt, nullptr);
    }

    static Vexa_runtimecore::Geometry::Envelope_2D box(const Vexa_runtimecore::Geometry::Envelope& envelope)
    {
        Vexa_runtimecore::Geometry::Envelope_2D rectangle;
        envelope.query_envelope_2D(rectangle);
        return rectangle;
    }

    // A table of the name with OBJECTID, GlobalID and NAME text(50), the
    // fields the test tables start with.
    static Gdb::Table_definition named_table(const std::string& name, bool change_tracked)
    {
        Gdb::Table_definition definition;
        definition.set_name(name);
        definition.set_change_tracked(change_tracked);
        definition.add_field(
            Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
        definition.add_field(
            Gdb::Field_definition("GlobalID", Gdb::Value_type::global_id, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 50), Gdb::Add_field_mode::fail);
        return definition;
    }

    // OBJECTID, GlobalID, NAME text(50), AREA double, Notes xml and a polygon
    // Shape in WKID 4326; with editor tracking when asked.
    static Gdb::Table_definition parcels(bool editor_tracking, bool change_tracked = false)
    {
        Gdb::Table_definition definition = named_table("Parcels", change_tracked);
        definition.add_field(Gdb::Field_definition("AREA", Gdb::Value_type::float64, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition("Notes", Gdb::Value_type::xml, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition::geometry("Shape", 27656, 4326), Gdb::Add_field_mode::fail);
        if (editor_tracking)
            definition.set_editor_tracking("Creator", "CreatedAt", "Editor", "EditedAt");
        return definition;
    }

    std::filesystem::path path;
    std::shared_ptr<Gdb::Database> database;
    Memory_catalog* catalog = nullptr;
    Manual_clock clock;
    int clock_direction = 1;
    std::vector<std::int64_t> sleeps;
};

} // namespace geodatabase_test
