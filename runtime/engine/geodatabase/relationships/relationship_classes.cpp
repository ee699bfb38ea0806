#include "geodatabase/relationships/relationship_classes.h"

#include "geodatabase/catalog/catalog_codes.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/relationships/Relationship_class.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/row_id_generators.h"
#include "geodatabase/schema/stored_schema.h"
#include "geodatabase/tables/table_lookup.h"

#include "geodatabase/names/name_ordering.h"

#include <algorithm>
#include <set>

namespace Vexa_runtimecore::Geodatabase {

namespace {

using namespace catalog_code;

// A key field's type in the relationship table: object ids become 64-bit
// integers and GlobalIDs GUIDs, since the link only refers to them.
Value_type foreign_key_type(Value_type primary)
{
    if (primary == Value_type::object_id)
        return Value_type::int64;
    if (primary == Value_type::global_id)
        return Value_type::guid;
    return primary;
}

Table_definition relationship_table_definition(Database& database, const Relationship_class_definition& definition)
{
    const Table_definition origin = get_table_definition_by_name(database, definition.origin_class_name());
    const Table_definition destination = get_table_definition_by_name(database, definition.destination_class_name());
    // A key that names no field of its table is refused before anything is
    // stored (Field_not_found_exception).
    const Value_type origin_type = origin.field(definition.origin_primary_key()).type();
    const Value_type destination_type = destination.field(definition.destination_primary_key()).type();
    const bool by_global_ids = origin_type == Value_type::global_id && destination_type == Value_type::global_id;

    Table_definition table;
    table.set_name(definition.name());
    if (by_global_ids)
        table.add_field(Field_definition("GlobalID", Value_type::global_id, 0), Add_field_mode::fail);
    table.add_field(Field_definition("RID", Value_type::object_id, 0), Add_field_mode::fail);
    table.add_field(Field_definition(definition.origin_foreign_key(),
                        by_global_ids ? Value_type::guid : foreign_key_type(origin_type), 0),
        Add_field_mode::fail);
    table.add_field(Field_definition(definition.destination_foreign_key(),
                        by_global_ids ? Value_type::guid : foreign_key_type(destination_type), 0),
        Add_field_mode::fail);
    for (const Field_definition& field : definition.fields())
        table.add_field(field, Add_field_mode::fail);
    table.add_index(Index_kind::plain, {}, { definition.origin_foreign_key() });
    table.add_index(Index_kind::plain, {}, { definition.destination_foreign_key() });
    for (const Index_definition& index : definition.indexes())
        table.add_index(index);
    if (definition.is_change_tracked() || origin.is_change_tracked() || destination.is_change_tracked())
        table.set_change_tracked(true);
    return table;
}

// The relationship table's definition as an altered class describes it.
Table_definition altered_table_definition(const Relationship_class_definition& definition)
{
    Table_definition table;
    table.set_name(definition.name());
    for (const Field_definition& field : definition.fields())
        table.add_field(field, Add_field_mode::replace);
    for (const Index_definition& index : definition.indexes())
        table.add_index(index);
    table.set_change_tracked(definition.is_change_tracked());
    return table;
}

bool has_column(const std::vector<Field_definition>& fields, const std::string& name)
{
    return std::any_of(fields.begin(), fields.end(),
        [&](const Field_definition& f) { return compare_text_nocase(f.column_name(), name) == 0; });
}

} // namespace

std::string default_key_field(Database& database, const std::string& table_name)
{
    const Table_definition table = get_table_definition_by_name(database, table_name);
    const std::string global_id = table.field_name_of_type(Value_type::global_id);
    return global_id.empty() ? table.field_name_of_type(Value_type::object_id) : global_id;
}

std::shared_ptr<Relationship_class> open_relationship_class(
    const std::shared_ptr<Database>& database, const std::string& name)
{
    Cache<Relationship_class>& cache = database->relationship_class_cache();
    if (std::shared_ptr<Relationship_class> live = cache.find(name)) {
        if (live->database())
            return live;
        // Deleted meanwhile: a new object replaces the stale one.
        cache.erase(name);
    }
    std::optional<Relationship_class_definition> definition = stored_relationship_class(*database, name);
    if (!definition)
        raise<Item_not_found_exception>(name);
    auto opened = std::make_shared<Relationship_class>(database, std::move(*definition));
    cache.insert(name, opened);
    return opened;
}

std::shared_ptr<Relationship_class> create_relationship_class(
    const std::shared_ptr<Database>& database, Relationship_class_definition definition)
{
    auto transaction = database->begin_transaction();
    transaction->begin();
    for (const Relationship_class_definition& existing :
        related_relationship_classes(*database, definition.origin_class_name()))
        if (existing.destination_class_name() == definition.destination_class_name())
            raise<Item_already_exists_exception>();
    if (definition.origin_primary_key().empty())
        definition.set_origin_keys(
            default_key_field(*database, definition.origin_class_name()), definition.origin_foreign_key());
    std::optional<Table_definition> table;
    if (definition.has_relationship_table()) {
        if (definition.destination_primary_key().empty())
            definition.set_destination_keys(default_key_field(*database, definition.destination_class_name()),
                definition.destination_foreign_key());
        table = relationship_table_definition(*database, definition);
        if (table->is_change_tracked())
            definition.set_change_tracked(true);
        database->create_table_schema(*table);
        definition.adopt_table_schema(
            table->fields(), read_indexes(database->schema_access(), table->name(), table->fields()));
    }
    insert_catalog_item(*database, definition);
    const Item_key relationship_class { relationship_class_item, definition.name() };
    add_catalog_relationship(
        *database, dataset_related_through, { table_item, definition.origin_class_name() }, relationship_class);
    add_catalog_relationship(
        *database, dataset_related_through, { table_item, definition.destination_class_name() }, relationship_class);
    if (table && definition.is_change_tracked())
        install_change_tracking(database->schema_access(), *table);
    transaction->commit();
    definition.clear_previous_name();
    add_catalog_relationship(*database, dataset_in_folder, { folder_item, {} }, relationship_class);
    return open_relationship_class(database, definition.name());
}

void alter_relationship_class(const std::shared_ptr<Database>& database, Relationship_class_definition& definition)
{
    const std::string old_name = definition.stored_name();
    const bool renamed = old_name != definition.name();
    std::optional<Relationship_class_definition> stored = stored_relationship_class(*database, old_name);
    if (!stored)
        raise<Item_not_found_exception>(old_name);

    // A failed rebuild must leave neither a half-renamed schema nor its
    // temporary copy behind.
    auto transaction = database->begin_transaction();
    transaction->begin();
    if (definition.has_relationship_table()) {
        if (renamed)
            database->rename_table_schema(old_name, definition.name());
        std::vector<Field_definition> added;
        for (const Field_definition& field : definition.fields())
            if (!has_column(stored->fields(), field.column_name()))
                added.push_back(field);
        bool removed = false;
        for (const Field_definition& field : stored->fields())
            removed = removed || !has_column(definition.fields(), field.column_name());
        const bool overridden = std::any_of(
            added.begin(), added.end(), [](const Field_definition& f) { return f.column_name() != f.name(); });
        if (removed || overridden || definition.is_change_tracked() != stored->is_change_tracked()) {
            std::set<std::string> not_copied;
            for (const Field_definition& field : added)
                not_copied.insert(field.name());
            database->rebuild_table_schema(definition.name(), definition.fields(), definition.indexes(), not_copied,
                definition.is_change_tracked());
            if (definition.is_change_tracked())
                resync_row_id_base(database->schema_access(), definition.name(), "RID");
        } else {
            const Index_changes indexes = index_changes(stored->indexes(), definition.indexes());
            database->alter_fields_schema(
                definition.name(), added, indexes.to_create, indexes.to_drop, definition.is_change_tracked());
        }
    }
    update_catalog_item(*database, relationship_class_item, old_name, definition);
    if (definition.has_relationship_table()) {
        if (definition.is_change_tracked())
            install_change_tracking(database->schema_access(), altered_table_definition(definition));
        else if (stored->is_change_tracked())
            drop_editable_view(database->schema_access(), definition.name());
    }
    transaction->commit();

    Cache<Relationship_class>& cache = database->relationship_class_cache();
    if (std::shared_ptr<Relationship_class> live = cache.find(old_name)) {
        live->set_definition(definition);
        if (renamed) {
            cache.erase(old_name);
            cache.insert(definition.name(), live);
        }
    }
    definition.clear_previous_name();
}

void delete_relationship_class(const std::shared_ptr<Database>& database, const std::string& name)
{
    Cache<Relationship_class>& cache = database->relationship_class_cache();
    if (std::shared_ptr<Relationship_class> live = cache.find(name))
        live->detach_from_database();
    std::optional<Relationship_class_definition> definition = stored_relationship_class(*database, name);
    if (!definition)
        raise<Item_not_found_exception>(name);
    if (definition->has_relationship_table()) {
        database->delete_table_schema(name);
        cache.erase(name);
    }
    delete_catalog_item(*database, relationship_class_item, name);
}

} // namespace Vexa_runtimecore::Geodatabase
