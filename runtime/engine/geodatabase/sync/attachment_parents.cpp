/*
 * Completes the error records of attachment rows with the parent row each belongs to. The errors
 * are first grouped by table; then each attachment relationship of a table gets one Parent_lookup,
 * whose prepared join runs once for each object id and whose answer is written into the matching
 * errors. The database is only read, and the error list is changed in place.
 */
#include "geodatabase/sync/attachment_parents.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"

#include <map>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// An error without an object id names no row to start from, and one with both parent ids known is
// left out, so a second call looks up only what is still open.
bool needs_parent(const Sync_edit_error& error)
{
    return error.is_attachment && error.object_id != -1
        && (error.parent_global_id == Guid {} || error.parent_object_id == -1);
}

// Where a table's current rows are read: its editable view when it has one.
std::string current_rows(Database& database, const std::string& table_name)
{
    // The table name may come in quotes, so they are taken off before quoting; otherwise they
    // would become part of the name.
    const std::string view = editable_view_stored_name(database.schema_access(), table_name);
    return quote_identifier(view.empty() ? unquote_identifier(table_name) : view);
}

// The parent row of one attachment through the relationship's keys:
// the origin's primary key equals the attachment's foreign key (the
// origin foreign key of a one-to-many class).
class Parent_lookup
{
public:
    Parent_lookup(Database& database, const Relationship_class_definition& relationship)
        : parent_table_(relationship.origin_class_name())
    {
        const Table_definition parent = get_table_definition_by_name(database, relationship.origin_class_name());
        const Table_definition child = get_table_definition_by_name(database, relationship.destination_class_name());
        parent_object_id_ = parent.field_name_of_type(Value_type::object_id);
        parent_global_id_ = parent.field_name_of_type(Value_type::global_id);
        // Object id first, GlobalID second: resolve reads them as columns 0 and 1. The parent is
        // the origin P and the attachment the destination C, whose object id is the one parameter.
        select_ = database.create_command("select P." + quote_identifier(parent_object_id_) + ", P."
            + quote_identifier(parent_global_id_) + " from " + current_rows(database, parent.name()) + " P join "
            + current_rows(database, child.name()) + " C on P." + quote_identifier(relationship.origin_primary_key())
            + " = C." + quote_identifier(relationship.origin_foreign_key()) + " where C."
            + quote_identifier(child.field_name_of_type(Value_type::object_id)) + " = ?");
    }

    void resolve(std::int64_t object_id, const std::string& table_name, std::vector<Sync_edit_error>& errors)
    {
        // The command is reused for each attachment, so it goes back to its start before a new id
        // is bound.
        select_->rewind();
        select_->bind_int64(1, object_id);
        if (select_->next_row()) {
            const std::int64_t parent_id = select_->get_int64(0);
            const Guid parent_guid = select_->get_guid(1);
            // Several errors can be about one attachment, and all of them get the parent from this
            // one lookup. The table name is compared too, because object ids repeat from table to
            // table.
            for (Sync_edit_error& error : errors)
                if (error.is_attachment && error.object_id == object_id && equal_nocase(error.table_name, table_name)) {
                    error.parent_object_id = parent_id;
                    error.parent_global_id = parent_guid;
                    error.parent_table_name = parent_table_;
                }
        }
        // Only the first row is read, so the select is ended here rather than left open on the
        // tables.
        select_->rewind();
    }

private:
    std::string parent_table_;
    std::string parent_object_id_;
    std::string parent_global_id_;
    std::unique_ptr<Database_command> select_;
};

} // namespace

void resolve_attachment_parents(Database& local_database, std::vector<Sync_edit_error>& errors)
{
    std::map<std::string, std::vector<std::int64_t>, Identifier_less> by_table;
    for (const Sync_edit_error& error : errors)
        if (needs_parent(error))
            by_table[error.table_name].push_back(error.object_id);
    for (const auto& [table_name, object_ids] : by_table) {
        for (const Relationship_class_definition& relationship :
            related_relationship_classes(local_database, table_name)) {
            // The classes of a table include those where it is the origin and those that hold no
            // attachments. Only an attachment class with this table as destination leads from the
            // attachment to its parent.
            if (!relationship.is_attachment_relationship()
                || !equal_nocase(
                    unquote_identifier(relationship.destination_class_name()), unquote_identifier(table_name)))
                continue;
            Parent_lookup lookup(local_database, relationship);
            for (const std::int64_t object_id : object_ids)
                lookup.resolve(object_id, table_name, errors);
        }
    }
}

} // namespace Vexa_runtimecore::Geodatabase
