#include "geodatabase/relationships/table_operations.h"

#include "geodatabase/catalog/catalog_codes.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/relationships/Attachment_manager.h"
#include "geodatabase/relationships/Relationship_class.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/row_id_generators.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"

#include <algorithm>
#include <set>

namespace Vexa_runtimecore::Geodatabase {

namespace {

using namespace catalog_code;

void check_subtypes(const Table_definition& definition)
{
    definition.validate_subtype_codes();
}

void add_object_id_when_missing(Table_definition& definition)
{
    if (definition.field_name_of_type(Value_type::object_id).empty())
        definition.add_field(Field_definition("ObjectID", Value_type::object_id, 0), Add_field_mode::fail);
}

// The pending changes as added and deleted field names: a name that finds
// no field, or finds one already taken as added, was deleted.
void sort_pending_changes(const Table_definition& definition, std::vector<Field_definition>& added, bool& any_deleted)
{
    std::set<std::string, Identifier_less> taken;
    for (const std::string& name : definition.pending_field_changes()) {
        if (!definition.has_field(name) || taken.count(name) != 0) {
            any_deleted = true;
            continue;
        }
        taken.insert(name);
        added.push_back(definition.field(name));
    }
}

// SQLite leaves a column it adds empty in the rows already there, and the
// engine writes no column defaults: a field that may not be null cannot be
// added to a table that has rows. Object ids and GlobalIDs are the exception,
// as the alter fills them itself. Checked before anything is written.
void check_added_fields_can_be_filled(Database& database, const std::string& stored_name, const std::string& new_name,
    bool was_tracked, const std::vector<Field_definition>& added)
{
    const auto unfilled = std::find_if(added.begin(), added.end(), [](const Field_definition& field) {
        return !field.is_nullable() && field.type() != Value_type::object_id && field.type() != Value_type::global_id;
    });
    if (unfilled == added.end())
        return;
    // The rows of a change-tracked table are its current versions.
    const std::string rows
        = was_tracked ? editable_view_stored_name(database.schema_access(), stored_name) : stored_name;
    if (database.create_command("select 1 from " + quote_identifier(rows) + " limit 1")->next_row())
        raise<Geodatabase_exception>(
            new_name + "." + unfilled->name() + " may not be null: it cannot be added to a table that has rows");
}

// A relationship class with a table of its own keeps its links the way the
// tables it relates keep their rows.
void follow_change_tracking(const std::shared_ptr<Database>& database, const std::string& table_name, bool tracked)
{
    for (Relationship_class_definition relationship : related_relationship_classes(*database, table_name))
        if (relationship.has_relationship_table()) {
            relationship.set_change_tracked(tracked);
            alter_relationship_class(database, relationship);
        }
}

} // namespace

std::shared_ptr<Table> create_table(const std::shared_ptr<Database>& database, Table_definition& definition)
{
    check_subtypes(definition);
    const std::string spatial_index = definition.spatial_index_name();
    if (!spatial_index.empty() && table_or_view_exists(*database, spatial_index))
        raise<Invalid_spatial_index_name_exception>();
    add_object_id_when_missing(definition);
    // The table, its geometry column, indexes, views and catalog entries
    // stand or fall together.
    auto transaction = database->begin_transaction();
    transaction->begin();
    insert_catalog_item(*database, definition);
    database->create_table_schema(definition);
    if (definition.is_change_tracked())
        install_change_tracking(database->schema_access(), definition);
    if (definition.has_attachments())
        create_attachment_schema(database, definition);
    definition.clear_pending_changes();
    update_domain_links(*database, definition.name(), {}, referenced_domain_names(definition));
    add_catalog_relationship(*database, dataset_in_folder, { folder_item, {} }, { table_item, definition.name() });
    if (definition.is_change_tracked())
        database->add_to_local_replica(definition, table_item);
    transaction->commit();
    return Table::open(database, definition.name());
}

void alter_table(const std::shared_ptr<Database>& database, Table_definition& definition)
{
    definition.check_editable();
    check_subtypes(definition);
    const std::string old_name = definition.previous_name().empty() ? definition.name() : definition.previous_name();
    const std::string new_name = definition.name();
    const bool renamed = old_name != new_name;
    const Table_definition stored = get_table_definition_by_name(*database, old_name);
    const bool was_tracked = stored.is_change_tracked();
    const bool tracked = definition.is_change_tracked();
    std::vector<Field_definition> added;
    bool any_deleted = false;
    sort_pending_changes(definition, added, any_deleted);
    // A table that stays change tracked takes no new field at all.
    if (!(tracked && was_tracked))
        check_added_fields_can_be_filled(*database, old_name, new_name, was_tracked, added);

    auto transaction = database->begin_transaction();
    transaction->begin();
    update_domain_links(*database, old_name, referenced_domain_names(stored), referenced_domain_names(definition));
    if (renamed) {
        database->rename_table_schema(old_name, new_name);
        for (Relationship_class_definition relationship : related_relationship_classes(*database, old_name)) {
            relationship.rename_class(old_name, new_name);
            update_catalog_item(*database, relationship_class_item, relationship.name(), relationship);
        }
    }

    // SQLite cannot add a unique column to a table: a new GlobalID field
    // goes through the rebuild, which gives the rows their ids.
    const bool global_id_added = std::any_of(added.begin(), added.end(),
        [](const Field_definition& field) { return field.type() == Value_type::global_id; });
    if (!any_deleted && tracked == was_tracked && !global_id_added) {
        const Index_changes indexes = index_changes(stored.indexes(), definition.indexes());
        database->alter_fields_schema(new_name, added, indexes.to_create, indexes.to_drop, tracked);
    } else if (any_deleted && tracked && was_tracked) {
        raise<Cannot_update_schema_if_change_tracking_exception>();
    } else {
        const std::string table_name = renamed ? new_name : old_name;
        for (Relationship_class_definition relationship : related_relationship_classes(*database, table_name)) {
            bool changed = false;
            for (const Field_definition& field : definition.fields())
                if (field.column_name() != field.name())
                    changed = relationship.rename_key_field(new_name, field.column_name(), field.name()) || changed;
            if (changed)
                update_catalog_item(*database, relationship_class_item, relationship.name(), relationship);
        }
        // The rebuild gives a copy without object ids an "ObjectID" column
        // holding the old row ids: the field the definition gains here is
        // that column, not one to fill.
        const std::vector<Field_definition> rebuilt_fields = definition.fields();
        if (tracked && !was_tracked)
            add_object_id_when_missing(definition);
        for (const Field_definition& field : stored.fields())
            if (!definition.has_field(field.name()))
                for (const Relationship_class_definition& relationship :
                    related_relationship_classes(*database, table_name))
                    relationship.check_key_field_deletion(new_name, field.name());
        std::set<std::string> not_copied;
        for (const Field_definition& field : added)
            not_copied.insert(field.name());
        database->rebuild_table_schema(new_name, rebuilt_fields, definition.indexes(), not_copied, tracked);
        if (tracked)
            resync_row_id_base(
                database->schema_access(), new_name, definition.field_name_of_type(Value_type::object_id));
    }

    if (definition.has_attachments() && !stored.has_attachments())
        create_attachment_schema(database, definition);
    else if (!definition.has_attachments() && stored.has_attachments())
        Attachment_manager::create(database, new_name)->drop_attachment_schema();
    else if (definition.has_attachments() && tracked != was_tracked)
        Attachment_manager::create(database, new_name)->set_change_tracked(tracked);
    update_catalog_item(*database, table_item, old_name, definition);
    if (tracked)
        install_change_tracking(database->schema_access(), definition);
    if (tracked != was_tracked)
        follow_change_tracking(database, new_name, tracked);
    // A table whose history is gone has nothing left to sync.
    if (was_tracked && !tracked)
        database->remove_from_local_replica(old_name);
    transaction->commit();

    Cache<Table>& tables = database->table_cache();
    if (std::shared_ptr<Table> open = tables.find(old_name)) {
        open->set_definition(definition, renamed);
        if (renamed) {
            tables.erase(old_name);
            tables.insert(new_name, open);
        }
    }
    for (const Relationship_class_definition& relationship : related_relationship_classes(*database, new_name))
        if (std::shared_ptr<Relationship_class> live = database->relationship_class_cache().find(relationship.name())) {
            live->set_definition(relationship);
            live->set_key_field_names(new_name, definition.field_name_of_type(Value_type::object_id),
                definition.field_name_of_type(Value_type::global_id));
        }
    definition.clear_pending_changes();
}

void drop_table(const std::shared_ptr<Database>& database, const std::string& name)
{
    const std::optional<Table_definition> stored = stored_table_definition(*database, name);
    std::string attachment_table;
    if (stored) {
        stored->check_editable();
        for (const Relationship_class_definition& relationship : related_relationship_classes(*database, name)) {
            if (relationship.is_attachment_relationship())
                attachment_table = relationship.destination_class_name();
            delete_relationship_class(database, relationship.name());
        }
        if (!attachment_table.empty())
            drop_table(database, attachment_table);
    }
    database->delete_table_schema(name);
    if (std::shared_ptr<Table> open = database->table_cache().find(name)) {
        open->detach_from_database();
        database->table_cache().erase(name);
    }
    if (stored)
        delete_catalog_item(*database, table_item, name);
}

} // namespace Vexa_runtimecore::Geodatabase
