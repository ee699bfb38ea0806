/*
 * Brings a catalog into use, either by making the system tables and first items of a new file or
 * by checking and upgrading an existing one. Both paths attach the database before calling any
 * method that looks items up or inserts them, because those reach it through the attached
 * reference. Each does its writes in one transaction committed last, and the transactions of
 * insert_item nest inside it.
 */
#include "geodatabase/catalog/Catalog_dataset.h"

#include "geodatabase/catalog/geodatabase_system_tables.h"
#include "geodatabase/definitions/Historical_marker.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/row_id_generators.h"

#include <chrono>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr char root_folder_type[] = "{F3783E6F-65CA-4514-8315-CE3985DAD3B1}";

Common::Date_time current_time()
{
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops fractions of a millisecond: 1999.7 ms since the epoch gives 1999.
    return Common::Date_time(std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

} // namespace

void Catalog_dataset::create(const Schema_access& database)
{
    const auto transaction = Catalog_database::begin_operation(database);
    create_system_tables(database);
    database_.attach(database);
    insert_initial_items(database);
    transaction->commit();
}

void Catalog_dataset::insert_initial_items(const Schema_access& database)
{
    auto root = database.prepare_sql(
        "INSERT INTO GDB_Items (UUID,Type,Name,PhysicalName,Path,Properties) VALUES (?, ?, ?, ?, ?, ?);");
    root->bind_guid(1, database.owner->new_guid());
    root->bind_string(2, root_folder_type);
    root->bind_string(3, std::string());
    root->bind_string(4, std::string());
    root->bind_string(5, "\\");
    root->bind_int32(6, 1);
    root->execute();
    root.reset();
    // insert_item does this for the items below; the root row goes in by direct SQL, so it is done
    // here.
    increment_row_id_base(database, "GDB_Items");

    insert_item({ 1, "Workspace" }, Workspace_definition(), nullptr);
    Historical_marker marker;
    marker.set_name("DEFAULT");
    marker.set_time_stamp(current_time());
    insert_item({ 9, "DEFAULT" }, marker, nullptr);
}

void Catalog_dataset::open(const Schema_access& database)
{
    database_.attach(database);
    // Called for its exception: a missing workspace item stops the open before anything is
    // written.
    get_item({ 1, "Workspace" });
    const auto transaction = Catalog_database::begin_operation(database);
    const auto read_table = [this](const std::string& name) {
        Table_definition definition;
        get_item({ 2, name }).read_definition(definition);
        return definition;
    };
    upgrade_update_triggers_of_old_release(database, get_item_names({ 2, {} }), read_table);
    transaction->commit();
}

} // namespace Vexa_runtimecore::Geodatabase
