// Deleting rows of an origin table reaches into the tables related to it:
// links in relationship tables are deleted, composite children are deleted
// with their own cascade, and simple children lose their foreign key.
#include "geodatabase/tables/Table.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// "1,2,3)" style lists: each id in decimal followed by ",", the last ","
// becoming the closing parenthesis.
std::string closed_id_list(const std::vector<std::int64_t>& ids)
{
    std::string list;
    for (std::int64_t id : ids)
        list += std::to_string(id) + ",";
    list.back() = ')';
    return list;
}

// A simple class without a relationship table unlinks the destination's
// rows by setting their foreign key to NULL; one that names the
// destination's object-id field as that key cannot, and would fail after
// the classes before it had changed their rows.
void check_unlinkable(
    Database& database, const std::vector<Relationship_class_definition>& classes, const std::string& origin_name)
{
    for (const Relationship_class_definition& r : classes) {
        if (r.origin_class_name() != origin_name || r.is_composite() || r.has_relationship_table())
            continue;
        const Table_definition destination = get_table_definition_by_name(database, r.destination_class_name());
        const std::string object_id = destination.field_name_of_type(Value_type::object_id);
        if (!object_id.empty() && compare_text_nocase(object_id, r.origin_foreign_key()) == 0)
            raise<Id_field_not_nullable_exception>("Relationship class " + r.name() + " unlinks "
                + r.destination_class_name() + " rows by setting their object-id field " + object_id
                + " to null; no rows of " + origin_name + " were deleted.");
    }
}

} // namespace

void Table::cascade_delete(const std::vector<std::int64_t>& object_ids, bool through_editable_view)
{
    Database& database = live_database();
    const std::vector<Relationship_class_definition> classes
        = related_relationship_classes(database, definition_.name());
    if (classes.empty() || object_ids.empty())
        return;
    check_unlinkable(database, classes, definition_.name());
    // Quoted as SQL strings: SQLite's affinity compares them with the
    // integer key column. Ids the service replaced are looked up stored.
    std::string L;
    for (std::int64_t id : object_ids) {
        const auto replaced = id < 0 ? id_replacements_.find(id) : id_replacements_.end();
        L += "'" + std::to_string(replaced != id_replacements_.end() ? replaced->second : id) + "',";
    }
    L.back() = ' ';

    std::vector<Cascade_entry> composite_deletes;
    std::vector<Cascade_entry> link_deletes;
    for (const Relationship_class_definition& r : classes) {
        if (r.origin_class_name() != definition_.name())
            continue;
        const bool own_table = r.has_relationship_table();
        const Table_definition destination = get_table_definition_by_name(database, r.destination_class_name());
        const Table_definition origin = get_table_definition_by_name(database, r.origin_class_name());
        const std::string DS = destination.is_change_tracked()
            ? editable_view_stored_name(database.schema_access(), r.destination_class_name())
            : r.destination_class_name();
        const std::string OS = origin.is_change_tracked()
            ? editable_view_stored_name(database.schema_access(), r.origin_class_name())
            : r.origin_class_name();
        const std::string DK = destination.field_name_of_type(Value_type::object_id);
        const std::string RT
            = r.is_change_tracked() ? editable_view_stored_name(database.schema_access(), r.name()) : r.name();
        std::string RK;
        for (const Field_definition& field : r.fields())
            if (RK.empty() && field.type() == Value_type::object_id)
                RK = field.name();
        const std::string FT = own_table ? RT : DS;

        std::string sql = "select ";
        if (own_table)
            sql += qualified_name(RT, RK) + " as RelID, ";
        sql += qualified_name(DS, DK) + " as DestID " + "from " + quote_identifier(DS);
        if (own_table)
            sql += " join " + quote_identifier(RT) + " on (" + qualified_name(DS, r.destination_primary_key()) + " = "
                + qualified_name(RT, r.destination_foreign_key()) + ")";
        sql += " where " + qualified_name(FT, r.origin_foreign_key()) + " in (select "
            + quote_identifier(r.origin_primary_key()) + " from " + quote_identifier(OS) + " where "
            + quote_identifier(object_id_field_name()) + " in (" + L + "))";

        std::vector<std::int64_t> composite_ids;
        std::vector<std::int64_t> link_ids;
        std::vector<std::int64_t> unlinked_ids;
        auto select = database.create_command(sql);
        while (select->next_row()) {
            if (r.is_composite())
                composite_ids.push_back(select->bound_value("DestID").get_int64());
            if (own_table)
                link_ids.push_back(select->bound_value("RelID").get_int64());
            if (!r.is_composite() && !own_table)
                unlinked_ids.push_back(select->bound_value("DestID").get_int64());
        }
        select.reset();
        if (!composite_ids.empty())
            composite_deletes.push_back({ r.destination_class_name(), DK, std::move(composite_ids) });
        if (!link_ids.empty())
            link_deletes.push_back({ RT, RK, std::move(link_ids) });
        if (!unlinked_ids.empty())
            database.connection().execute("update " + quote_identifier(DS) + " set "
                + quote_identifier(r.origin_foreign_key()) + " = null where " + quote_identifier(DK) + " in("
                + closed_id_list(unlinked_ids));
    }
    for (const Cascade_entry& entry : composite_deletes)
        open_table_by_name(database, entry.table_name)->delete_rows_unchecked(entry.ids, through_editable_view);
    for (const Cascade_entry& entry : link_deletes)
        delete_where_in(entry);
}

void Table::set_definition(const Table_definition& definition, bool renamed)
{
    insert_command_.reset();
    // Change tracking moves the current rows into the editable view.
    has_row_command_.reset();
    const bool attachments_switched = definition.has_attachments() != definition_.has_attachments();
    if (renamed || attachments_switched)
        changed_since_command_.reset();
    {
        // A new manager is made on first use for a table that gained them.
        const std::lock_guard lock(attachment_manager_mutex_);
        if (attachments_switched)
            attachment_manager_.reset();
        if (renamed && attachment_manager_)
            attachment_manager_->set_table_name(definition.name());
    }
    definition_ = definition;
    build_system_columns();
}

void Table::refresh_owner_name()
{
    user_name_ = live_database().owner_name();
}

void Table::delete_where_in(const Cascade_entry& entry)
{
    live_database()
        .prepare_sql("DELETE FROM " + quote_identifier(entry.table_name) + " WHERE "
            + quote_identifier(entry.key_column) + " IN (" + closed_id_list(entry.ids))
        ->execute();
}

} // namespace Vexa_runtimecore::Geodatabase
