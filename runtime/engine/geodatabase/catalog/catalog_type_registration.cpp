#include "geodatabase/catalog/catalog_type_registration.h"

#include "geodatabase/catalog/catalog_type_tables.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr char absent_parent[] = "{00000000-0000-0000-0000-000000000000}";

std::string text(std::string_view view)
{
    return std::string(view);
}

// The registry stores table names as they were declared and compares them
// exactly, so the published upper-case names find their rows only without
// regard to case.
void move_generator_past_rows(const Schema_access& database, const std::string& table)
{
    database.connection.execute("update GDB_RowIDGenerators set base_id = 1 + (select max(rowid) from " + table
        + ") where registration_id = (select registration_id from GDB_TableRegistry where table_name = '" + table
        + "' collate nocase)");
}

} // namespace

void insert_item_type_rows(const Schema_access& database)
{
    const auto command = database.prepare_sql("INSERT INTO GDB_ItemTypes (UUID,ParentTypeID,Name) VALUES (?, ?, ?)");
    bool first = true;
    for (const Catalog_item_type& type : catalog_item_types) {
        if (!first)
            command->reset();
        first = false;
        command->bind_string(1, text(type.uuid));
        command->bind_string(
            2, type.parent < 0 ? std::string(absent_parent) : text(catalog_item_types[type.parent].uuid));
        command->bind_string(3, text(type.name));
        command->execute();
    }
    move_generator_past_rows(database, "GDB_ItemTypes");
}

void insert_relationship_type_rows(const Schema_access& database)
{
    const auto command
        = database.prepare_sql("INSERT INTO GDB_ItemRelationshipTypes "
                               "(UUID,OrigItemTypeID,DestItemTypeID,Name,ForwardLabel,BackwardLabel,IsContainment) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)");
    bool first = true;
    for (const Catalog_relationship_type& type : catalog_relationship_types) {
        if (!first)
            command->reset();
        first = false;
        command->bind_string(1, text(type.uuid));
        command->bind_string(2, text(catalog_item_types[type.origin].uuid));
        command->bind_string(3, text(catalog_item_types[type.destination].uuid));
        command->bind_string(4, text(type.name));
        command->bind_string(5, std::string());
        command->bind_string(6, std::string());
        command->bind_int32(7, type.is_containment);
        command->execute();
    }
    move_generator_past_rows(database, "GDB_ItemRelationshipTypes");
}

} // namespace Vexa_runtimecore::Geodatabase
