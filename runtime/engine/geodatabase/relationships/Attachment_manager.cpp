/*
 * Stores files attached to a table's rows in a companion table and keeps that table's schema in
 * step with its parent. The schema function builds the table and a composite relationship class in
 * one transaction; a manager later finds both through the catalog and holds them together. Edits
 * first check the right to update the parent row and then write to the attachment table, while
 * listing goes through the relationship class. A mutex-guarded set remembers parents known to have
 * no attachments: a delete that removes the last one adds a mark, and an add removes it.
 */
#include "geodatabase/relationships/Attachment_manager.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/catalog/catalog_codes.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/relationships/Relationship_class.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"

#include <limits>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr char attachment_update_refused[] = "Feature is owned by a different user and allow others to update is false.";

std::string derived(const std::string& table_name, const char* suffix)
{
    // The suffix has to go inside the quotes: "My Parcels" becomes "My Parcels__ATTACH", whereas
    // plain appending would put it after the closing quote.
    if (is_quoted_identifier(table_name))
        return quote_identifier(unquote_identifier(table_name) + suffix);
    return table_name + suffix;
}

bool has_global_id(const Table_definition& parent)
{
    return !parent.field_name_of_type(Value_type::global_id).empty();
}

std::shared_ptr<Attachment_manager_> make_manager(const std::shared_ptr<Database>& database, const std::string& name)
{
    return Attachment_manager::create(database, name);
}

} // namespace

void initialize_attachments()
{
    // Each call passes the same function pointer, so the several places that call this all
    // register the same factory.
    set_attachment_manager_factory(&make_manager);
}

std::string attachment_table_name(const std::string& table_name)
{
    return derived(table_name, "__ATTACH");
}

std::string attachment_relationship_name(const std::string& table_name)
{
    return derived(table_name, "__ATTACHREL");
}

void create_attachment_schema(const std::shared_ptr<Database>& database, const Table_definition& parent)
{
    initialize_attachments();
    const std::string T = parent.name();
    // This one flag decides the link column here, the extra GLOBALID column and the relationship's
    // foreign key below; the three must agree, because query_attachments tells the two layouts
    // apart by the presence of REL_GLOBALID.
    const bool by_global_id = has_global_id(parent);
    Table_definition table;
    table.set_name(attachment_table_name(T));
    const auto add = [&](const char* name, Value_type type, std::int32_t length, bool nullable) {
        Field_definition field(name, type, length);
        // Nullability is set only on ordinary columns; the object-id and GlobalID columns keep
        // what their field type gives them.
        if (type != Value_type::object_id && type != Value_type::global_id)
            field.set_nullable(nullable);
        table.add_field(field, Add_field_mode::fail);
    };
    add("ATTACHMENTID", Value_type::object_id, 0, false);
    if (by_global_id)
        add("REL_GLOBALID", Value_type::guid, 0, false);
    else
        add("REL_OBJECTID", Value_type::int64, 0, false);
    add("CONTENT_TYPE", Value_type::string, 150, false);
    add("ATT_NAME", Value_type::string, 250, false);
    add("DATA_SIZE", Value_type::int32, 0, false);
    // The one column declared nullable: an attachment row can exist without its bytes, which is
    // why read_data and has_data test for NULL.
    add("DATA", Value_type::blob, 0, true);
    if (by_global_id)
        add("GLOBALID", Value_type::global_id, 0, false);
    table.set_change_tracked(parent.is_change_tracked());
    if (by_global_id)
        table.set_attachment_base(T, parent.field_name_of_type(Value_type::global_id));

    // The table, its change tracking, its catalog item and the relationship class belong to one
    // transaction, and the commit is reached only if every step returned. The table comes first
    // because the relationship class names it as its destination.
    auto transaction = database->begin_transaction();
    transaction->begin();
    database->create_table_schema(table);
    if (table.is_change_tracked())
        install_change_tracking(database->schema_access(), table);
    insert_catalog_item(*database, table);

    Relationship_class_definition relationship;
    relationship.set_name(attachment_relationship_name(T));
    relationship.set_origin_class_name(T);
    // The foreign key names the link column added above, so a parent with a GlobalID is joined
    // through REL_GLOBALID and any other through REL_OBJECTID.
    relationship.set_origin_keys({}, by_global_id ? "REL_GLOBALID" : "REL_OBJECTID");
    relationship.set_destination_class_name(table.name());
    relationship.set_cardinality(Relationship_cardinality::one_to_many);
    relationship.set_composite(true);
    relationship.set_attachment_relationship(true);
    create_relationship_class(database, relationship);
    transaction->commit();
}

std::shared_ptr<Attachment_manager> Attachment_manager::create(
    std::shared_ptr<Database> database, std::string table_name)
{
    initialize_attachments();
    // The constructor is private, so std::make_shared cannot reach it. Handing the object to a
    // shared_ptr at once is also what lets query_attachments call shared_from_this().
    std::shared_ptr<Attachment_manager> manager(new Attachment_manager(std::move(database), std::move(table_name)));
    return manager;
}

Attachment_manager::Attachment_manager(std::shared_ptr<Database> database, std::string table_name)
    : database_(std::move(database))
    , table_name_(std::move(table_name))
{
    // Of several attachment relationship classes the last one visited wins.
    Catalog_dataset_base* catalog = database_->catalog();
    // Without a catalog the manager stays empty: lookups return empty results and edits raise
    // Item_not_found_exception.
    if (catalog == nullptr)
        return;
    catalog->edit_related_relationship_classes(
        { catalog_code::table_item, table_name_ }, [&](Relationship_class_definition& definition) {
            if (definition.is_attachment_relationship()) {
                // The relationship class and the table are set together, so the other methods test
                // one of them and then use both. The members are read here because the
                // constructor's parameters have already been moved from.
                relationship_class_ = open_relationship_class(database_, definition.name());
                attachment_table_ = Table::open(database_, definition.destination_class_name());
            }
            return false;
        });
}

std::string Attachment_manager::attachment_table_name() const
{
    // Gives the name of the table actually opened, or an empty string when there is none; the free
    // function of the same name derives the name without looking at the database.
    return attachment_table_ ? attachment_table_->definition().name() : std::string();
}

std::string Attachment_manager::parent_key_field() const
{
    return relationship_class_ ? relationship_class_->definition().origin_primary_key() : std::string();
}

std::string Attachment_manager::attachment_key_field() const
{
    return relationship_class_ ? relationship_class_->definition().origin_foreign_key() : std::string();
}

// Every edit calls this first. It also establishes that attachment_table_ is set, so the callers
// use it afterwards without a test of their own.
void Attachment_manager::check_may_update(std::int64_t parent_object_id)
{
    // The full qualification is needed because the member function of the same name hides the free
    // one. The exception names the table that would have held the attachments.
    if (!attachment_table_)
        raise<Item_not_found_exception>(::Vexa_runtimecore::Geodatabase::attachment_table_name(table_name_));
    // The parent is opened by its current name on each check, so a change through set_table_name
    // takes effect at once.
    if (!Table::open(database_, table_name_)->may_update_row(parent_object_id))
        raise<Access_control_denied>(attachment_update_refused);
}

// Shared by both overloads. The pointer, not the table's schema, selects the link column, so the
// caller must use the Guid overload for a table with REL_GLOBALID and the other one for a table
// with REL_OBJECTID.
void Attachment_manager::add(std::int64_t parent_object_id, Attachment& attachment, const Guid* parent_global_id)
{
    check_may_update(parent_object_id);
    std::vector<std::uint8_t> data = attachment.data();
    // The stored size is the data's, whatever the caller said: readers
    // size their buffers by it.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        raise<Common::Invalid_argument_exception>("Attachment larger than 2 GB.");
    // The limit of 2147483647 bytes is checked before this cast, and the size is taken before the
    // bytes are moved into the row values.
    const auto size = static_cast<std::int32_t>(data.size());
    Row_values values;
    values["ATT_NAME"] = Row_value(attachment.name);
    values["CONTENT_TYPE"] = Row_value(attachment.content_type);
    values["DATA_SIZE"] = Row_value(size);
    values["DATA"] = Row_value(std::move(data));
    if (parent_global_id != nullptr) {
        values["REL_GLOBALID"] = Row_value(*parent_global_id);
        // An all-zero GlobalID means that none was given, so the column is left out of the insert;
        // an id of 0 or less is treated the same way below.
        if (attachment.global_id != Guid {})
            values["GLOBALID"] = Row_value(attachment.global_id);
    } else {
        values["REL_OBJECTID"] = Row_value(parent_object_id);
    }
    if (attachment.id > 0)
        values["ATTACHMENTID"] = Row_value(attachment.id);
    // The caller's attachment and the mark change only after the insert has returned, so a failed
    // insert leaves both as they were.
    attachment.id = attachment_table_->insert_row(values);
    attachment.size = size;
    std::lock_guard lock(marks_mutex_);
    parents_without_attachments_.erase(parent_object_id);
}

void Attachment_manager::add_attachment(std::int64_t parent_object_id, Attachment& attachment)
{
    add(parent_object_id, attachment, nullptr);
}

void Attachment_manager::add_attachment(
    std::int64_t parent_object_id, Attachment& attachment, const Guid& parent_global_id)
{
    add(parent_object_id, attachment, &parent_global_id);
}

void Attachment_manager::update_attachment(const Attachment& attachment)
{
    // The parent row comes from the attachment itself, where query_attachments has filled it in.
    check_may_update(attachment.parent_object_id);
    std::vector<std::uint8_t> data = attachment.data();
    Row_values values;
    values["ATT_NAME"] = Row_value(attachment.name);
    values["CONTENT_TYPE"] = Row_value(attachment.content_type);
    // The size is read before the bytes are moved out on the next line. The link columns are not
    // among the values, so an update never moves an attachment to another parent.
    values["DATA_SIZE"] = Row_value(static_cast<std::int32_t>(data.size()));
    values["DATA"] = Row_value(std::move(data));
    attachment_table_->update_row(attachment.id, values);
}

void Attachment_manager::delete_attachment(std::int64_t parent_object_id, const Attachment& attachment)
{
    check_may_update(parent_object_id);
    // A delete of rows that are not there is no error for tables; for one
    // attachment the caller named, it is.
    Query_filter stored("1", "ATTACHMENTID = ?", "");
    auto found = attachment_table_->search(stored);
    found->bind_int64(1, attachment.id);
    if (!found->next_row())
        raise<No_rows_affected_exception>();
    // Releases the cursor, so that this lookup is no longer reading the table when the row is
    // deleted.
    found.reset();
    attachment_table_->delete_rows({ attachment.id });
    // Looks for any attachment left on the parent; when the deleted one was the last, the parent
    // is marked as having none.
    auto remaining = relationship_class_->query_related_rows(table_name_, { parent_object_id }, nullptr);
    if (!remaining->next_row())
        mark_without_attachments(parent_object_id);
}

std::vector<Attachment> Attachment_manager::query_attachments(std::int64_t parent_object_id)
{
    std::vector<Attachment> attachments;
    if (!relationship_class_)
        return attachments;
    // The ids count as parent ids only if table_name_, once quoted, equals the relationship's
    // origin name including letter case; otherwise the query would take them for ids of the
    // attachment table.
    auto rows = relationship_class_->query_related_rows(table_name_, { parent_object_id }, nullptr);
    // A table linked by object id has neither GUID column, so they are read only when REL_GLOBALID
    // exists.
    const bool by_global_id = attachment_table_->definition().has_field("REL_GLOBALID");
    while (rows->next_row()) {
        Attachment attachment;
        attachment.id = rows->bound_value("ATTACHMENTID").get_int64();
        attachment.parent_object_id = parent_object_id;
        if (by_global_id) {
            attachment.related_global_id = rows->bound_value("REL_GLOBALID").get_guid();
            attachment.global_id = rows->bound_value("GLOBALID").get_guid();
        }
        attachment.size = rows->bound_value("DATA_SIZE").get_int32();
        attachment.content_type = rows->bound_value("CONTENT_TYPE").get_string();
        attachment.name = rows->bound_value("ATT_NAME").get_string();
        // Ties the attachment to the manager that listed it. The bytes are not copied out here;
        // read_data fetches them by attachment id.
        attachment.manager = shared_from_this();
        attachments.push_back(std::move(attachment));
    }
    return attachments;
}

std::vector<std::uint8_t> Attachment_manager::read_data(std::int64_t attachment_id)
{
    if (!attachment_table_)
        return {};
    Query_filter filter("DATA", "ATTACHMENTID = ?", "");
    auto row = attachment_table_->search(filter);
    row->bind_int64(1, attachment_id);
    // A missing row and a NULL value both give an empty vector, as does a blob of zero length;
    // has_data tells the last case from the other two.
    if (!row->next_row() || row->bound_value("DATA").is_null())
        return {};
    return row->bound_value("DATA").get_blob();
}

bool Attachment_manager::has_data(std::int64_t attachment_id)
{
    if (!attachment_table_)
        return false;
    // The NULL test runs in SQL, so no bytes are copied out. A blob of zero length is not NULL and
    // counts as data.
    Query_filter filter("1", "ATTACHMENTID = ? AND DATA IS NOT NULL", "");
    auto row = attachment_table_->search(filter);
    row->bind_int64(1, attachment_id);
    return row->next_row();
}

void Attachment_manager::purge_orphaned_attachments()
{
    if (!attachment_table_ || !attachment_table_->definition().is_change_tracked())
        return;
    const Relationship_class_definition& relationship = relationship_class_->definition();
    const std::string table = attachment_table_->definition().name();
    // The date conditions pick versions that began by ?1 and either ended by then or are still
    // open, which the 9999 date marks; a version closed after ?1 is kept. Parents are looked up
    // through the editable view, so an archived parent row does not keep its attachments. If the
    // subselect yields a NULL key, "not in" is never true and nothing is deleted.
    auto purge = database_->prepare_sql("delete from " + quote_identifier(table)
        + " where (gdb_from_date <= ?1 and (gdb_to_date <= ?1 or gdb_to_date = julianday('9999-12-31 23:59:59'))) and "
        + quote_identifier(relationship.origin_foreign_key()) + " not in (select "
        + quote_identifier(relationship.origin_primary_key()) + " from "
        + quote_identifier(editable_view_stored_name(database_->schema_access(), table_name_)) + ")");
    // ?1 stands three times in the statement but is one parameter, so a single bind fills all
    // three places.
    purge->bind_date(1, Common::Date_time(database_->generation_for_dataset(2, table)), true);
    purge->execute();
}

void Attachment_manager::set_change_tracked(bool change_tracked)
{
    if (!attachment_table_)
        return;
    // Works on a copy: the open table's definition is not changed here, and alter_table receives
    // the wanted state.
    Table_definition definition = attachment_table_->definition();
    definition.set_change_tracked(change_tracked);
    alter_table(database_, definition);
}

void Attachment_manager::drop_attachment_schema()
{
    if (!relationship_class_)
        return;
    // Both names are copied up front, since they are needed while the objects they come from are
    // being deleted.
    const std::string relationship = relationship_class_->definition().name();
    const std::string table = attachment_table_->definition().name();
    auto transaction = database_->begin_transaction();
    transaction->begin();
    delete_relationship_class(database_, relationship);
    database_->delete_table_schema(table);
    delete_catalog_item(*database_, catalog_code::table_item, table);
    transaction->commit();
    // The manager lets go of its objects only after the commit, so a failure before it leaves them
    // in place. The table is detached first because attachment_table() hands out shared pointers
    // that may outlive this one. From here on the manager acts like one for a table without
    // attachments.
    attachment_table_->detach_from_database();
    relationship_class_.reset();
    attachment_table_.reset();
}

} // namespace Vexa_runtimecore::Geodatabase
