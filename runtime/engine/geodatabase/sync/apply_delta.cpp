/*
 * Writes the rows of a downloaded delta into the local tables, one dataset at a time. apply_delta
 * walks the ordered dataset ids, apply_delta_dataset adds the savepoint and the error record
 * around each, and apply_dataset_deltas opens the local table, gathers the ids with pending edits
 * and sends each delta table down the upsert, replace or delete path. Those paths share one
 * Local_dataset, whose next object id moves on as rows go in, and the error list of the context.
 * Rows are matched by GlobalID, since a new row gets its object id locally.
 */
#include "geodatabase/sync/apply_delta.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/replica_generations.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/row_id_generators.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/sync/Catalog_delta_dataset.h"
#include "geodatabase/sync/replica_info.h"
#include "geodatabase/sync/row_copy.h"
#include "geodatabase/sync/upload_delta.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Stands in the record of a failed dataset instead of the exception's own message; of the
// exception only the code is kept there.
constexpr char failed_dataset_text[] = "Failed to sync table.";
// Deletes go to the table in batches, so a delta of a million deletes
// holds one batch of ids at a time.
constexpr std::size_t delete_batch = 10000;

// The catalog names tables "main." and their name.
std::string table_name_of_item(const std::string& item_name)
{
    // The name must be longer than the prefix to lose it: "MAIN.roads" gives "roads", while
    // "main." alone and "roads" come back as they are.
    constexpr std::string_view schema = "main.";
    if (item_name.size() > schema.size() && equal_nocase(std::string_view(item_name).substr(0, schema.size()), schema))
        return item_name.substr(schema.size());
    return item_name;
}

bool same_class_name(const std::string& a, const std::string& b)
{
    return equal_nocase(unquote_identifier(a), unquote_identifier(b));
}

// The local table a dataset changes, what the sync writes through, and the
// rows it must not touch.
struct Local_dataset
{
    std::shared_ptr<Table> table;
    Table_definition definition;
    // Filled in later than the other fields, once the pending ids are read, so it is still empty
    // while pending_global_ids runs.
    std::string edit_view;
    std::string object_id;
    std::string global_id;
    // Starts at the table's row id base and is advanced while rows are inserted. It lives here,
    // not in insert_rows, so a second delta table of the same dataset goes on where the first one
    // stopped.
    std::int64_t next_object_id = 0;
};

// A set of GlobalIDs kept in a temporary table of the local connection:
// SQLite holds them, not our memory, and queries join them instead of
// pasting them into their text. Dropped with the object.
class Guid_set
{
public:
    explicit Guid_set(Database& database)
        : database_(database)
    {
        // A new GUID in the name keeps two sets on one connection apart.
        const Guid guid = database.new_guid();
        name_ = "temp." + quote_identifier("ids_" + bytes_to_hex(std::vector<std::uint8_t>(guid.begin(), guid.end())));
        database.connection().execute("create table " + name_ + " (guid text primary key) without rowid");
        // "or ignore" turns a repeated id into an insert that changes nothing instead of a key
        // violation; add depends on that to tell new ids from known ones.
        insert_ = database.prepare_sql("insert or ignore into " + name_ + " (guid) values (?)");
    }
    ~Guid_set()
    {
        // The prepared insert is let go first, because SQLite will not drop a table that an
        // unfinished statement still uses. The drop itself may fail, and an exception must not
        // leave a destructor, so it is swallowed below.
        insert_.reset();
        try {
            database_.connection().execute("drop table if exists " + name_);
        } catch (...) {
            // Left to go with the connection.
        }
    }
    Guid_set(const Guid_set&) = delete;
    Guid_set& operator=(const Guid_set&) = delete;

    // False when the set held the id already.
    bool add(const Guid& global_id)
    {
        insert_->reset();
        insert_->bind_guid(1, global_id);
        insert_->execute();
        // The change count belongs to the latest write on the connection, so it has to be read
        // right after the insert, with no other statement between them.
        return database_.connection().get_changes() != 0;
    }
    const std::string& name() const { return name_; }

private:
    Database& database_;
    std::string name_;
    std::unique_ptr<Database_command> insert_;
};

// The current local rows of the delta rows' GlobalIDs: one pass over the
// delta into a GlobalID set, one join of the set with the edit view.
std::unique_ptr<Database_command> local_rows_of(
    Database& database, const Local_dataset& local, Database_command& delta_rows, Guid_set& ids)
{
    // Starts from the first delta row whatever was read before, and leaves the cursor at its end.
    // A GlobalID that the delta repeats enters the set once, so it does not repeat a local row in
    // the result.
    delta_rows.rewind();
    while (delta_rows.next_row())
        ids.add(delta_rows.get_global_id());
    const std::string G = quote_identifier(local.global_id);
    return database.create_command("select " + quote_identifier(local.object_id) + ", " + G + " from "
            + quote_identifier(local.edit_view) + " where " + G + " in (select guid from " + ids.name() + ")",
        local.object_id, local.global_id);
}

Matched_ids match_local_rows(Database& database, const Local_dataset& local, Database_command& delta_rows)
{
    Guid_set ids(database);
    // Declared after ids and so destroyed before it: the query reads the temporary table that the
    // set drops.
    auto rows = local_rows_of(database, local, delta_rows, ids);
    Matched_ids matched;
    while (rows->next_row())
        matched.emplace(rows->get_global_id(), rows->get_int64(0));
    return matched;
}

std::vector<std::string> field_names(const Table_definition& definition, bool with_object_id)
{
    // Inserts name the object id column because each new row is given one. Updates leave it out,
    // so a row keeps its local object id whatever the delta says.
    std::vector<std::string> names;
    for (const Field_definition& field : definition.fields())
        if (with_object_id || field.type() != Value_type::object_id)
            names.push_back(field.name());
    return names;
}

// Rows without a local row of their GlobalID, each with the next object id.
void insert_rows(Database& database, Local_dataset& local, Database_command& delta_rows,
    const Sync_apply_options& options, std::vector<Sync_edit_error>& errors, const Matched_ids* skipped)
{
    auto insert = build_row_command(database, local.edit_view, Statement_kind::insert, local.object_id, local.global_id,
        field_names(local.definition, true));
    const std::int64_t first = local.next_object_id;
    // Noted as the rows go in, so a GlobalID the delta repeats is refused
    // instead of giving two rows one GlobalID.
    Guid_set inserted(database);
    // The callback refers to the set above, which ends with this call. It therefore goes into a
    // copy of the options, not into the caller's, where it would dangle.
    Sync_apply_options inserting = options;
    inserting.already_local = [&inserted](const Guid& global_id) { return !inserted.add(global_id); };
    apply_rows(*insert, local.definition, delta_rows, inserting, errors, false, &local.next_object_id, skipped);
    // The base moves by as many ids as were handed out: from 101 to 104 it moves by 3, so later
    // inserts into the table do not get those ids again. When no id was used the schema is left
    // alone.
    if (local.next_object_id != first)
        advance_row_id_base(
            database.schema_access(), local.definition.name(), static_cast<std::int32_t>(local.next_object_id - first));
}

// Inserts and updates alike: a row whose GlobalID is local updates it,
// any other is inserted.
void upsert_rows(Database& database, Local_dataset& local, Database_command& delta_rows,
    const Sync_apply_options& options, std::vector<Sync_edit_error>& errors)
{
    auto update = build_row_command(database, local.edit_view, Statement_kind::update, local.object_id, local.global_id,
        field_names(local.definition, false));
    // Matched once, before either pass writes, so both split the delta in the same way: the update
    // pass takes the matched rows and the insert pass skips them. If the delta holds A, B and C
    // and only A is local, as object id 7, then row 7 is updated and B and C are inserted.
    // Matching again after the updates would only cost another join.
    const Matched_ids matched = match_local_rows(database, local, delta_rows);
    if (!matched.empty())
        apply_rows(*update, local.definition, delta_rows, options, errors, true, nullptr, &matched);
    insert_rows(database, local, delta_rows, options, errors, &matched);
}

// A data delta replaces the rows: every local row goes through the edit view
// (so the archive keeps its history) but those with pending edits, which
// stay and are reported; then the delta's rows come in.
void replace_rows(Database& database, Local_dataset& local, Database_command& delta_rows,
    const Sync_apply_options& options, std::vector<Sync_edit_error>& errors)
{
    const std::string view = quote_identifier(local.edit_view);
    const std::string O = quote_identifier(local.object_id);
    auto rows = database.create_command("select " + O + ", " + quote_identifier(local.global_id) + " from " + view);
    auto remove = database.prepare_sql("delete from " + view + " where " + O + " = ?");
    // The ids are collected and the select is closed before the first delete, since deleting
    // through the view would change the rows the select is still walking over.
    std::vector<std::int64_t> doomed;
    while (rows->next_row()) {
        const std::int64_t object_id = rows->get_int64(0);
        const Guid global_id = rows->bound_value(local.global_id).get_guid();
        // A row kept here is reported with change type -1, unlike a failed delete further down,
        // which carries the type of its delta table.
        if (options.pending_ids.count(global_id) != 0)
            errors.emplace_back(global_id, pending_edits_code, pending_edits_text, local.definition.name(), object_id,
                std::int16_t(-1), options.attachment_table);
        else
            doomed.push_back(object_id);
    }
    rows.reset();
    for (const std::int64_t object_id : doomed) {
        // A statement that has run takes new bindings only after a reset.
        remove->reset();
        remove->bind_int64(1, object_id);
        remove->execute();
    }
    // No skip set is passed: the local rows that could have matched are gone, except those with
    // pending edits, and the options carry their ids.
    insert_rows(database, local, delta_rows, options, errors, nullptr);
}

// Does nothing for an empty list, so the last flush needs no test of its own. When the table
// throws, the ids are not cleared here; the caller's flush does it.
void delete_batch_of(Table& table, std::vector<std::int64_t>& ids)
{
    if (!ids.empty())
        table.delete_rows(ids);
    ids.clear();
}

// One join finds the local rows of the delta's GlobalIDs, pending ones are reported and kept, and
// the others go to the table in batches. For 25000 rows the batches are 10000, 10000 and 5000. A
// GlobalID with no local row drops out in the join and is no error, as the row is already gone.
void delete_rows(Database& database, Local_dataset& local, Database_command& delta_rows,
    const Sync_apply_options& options, std::vector<Sync_edit_error>& errors)
{
    std::vector<std::pair<Guid, std::int64_t>> batch;
    std::vector<std::int64_t> ids;
    // batch runs in step with ids and keeps the GlobalIDs that the error records need. The table
    // takes a batch in one call, so a failure is recorded for each row of that batch. The records
    // are written before the rethrow, so they reach the caller even when the copy stops. After a
    // tolerated failure both lists are emptied, or the failed rows would be tried again with the
    // next batch.
    const auto flush = [&] {
        try {
            delete_batch_of(*local.table, ids);
        } catch (const Geodatabase_exception& failure) {
            for (const auto& [global_id, object_id] : batch)
                errors.emplace_back(global_id, failure.code(),
                    std::string("Error synchronizing deletes. ") + failure.message(), local.definition.name(),
                    object_id, static_cast<std::int16_t>(options.change_type), options.attachment_table);
            if (!options.continue_on_error)
                throw;
        }
        ids.clear();
        batch.clear();
    };
    Guid_set deleted(database);
    auto rows = local_rows_of(database, local, delta_rows, deleted);
    // Read out before the first delete changes the rows the join reads.
    std::vector<std::pair<Guid, std::int64_t>> found;
    while (rows->next_row())
        found.emplace_back(rows->get_global_id(), rows->get_int64(0));
    rows.reset();
    for (const auto& [global_id, object_id] : found) {
        if (options.pending_ids.count(global_id) != 0) {
            errors.emplace_back(global_id, pending_edits_code, pending_edits_text, local.definition.name(), object_id,
                std::int16_t(-1), options.attachment_table);
            continue;
        }
        batch.emplace_back(global_id, object_id);
        ids.push_back(object_id);
        if (ids.size() == delete_batch)
            flush();
    }
    // Takes what is left below a full batch.
    flush();
}

// Reads the changed rows once into a set, so the delete and replace paths test each row by lookup
// instead of by query.
std::set<Guid> pending_global_ids(Table& table, const Local_dataset& local)
{
    std::set<Guid> pending;
    Sync_change_cursor changed = table.query_changes_for_sync({}, { local.object_id, local.global_id });
    while (changed.command->next_row())
        pending.insert(changed.command->bound_value(local.global_id).get_guid());
    return pending;
}

// Sync writes are dated at the acknowledged upload, so they are not uploaded
// again, and pass the ownership checks and the edit pacing; both end with
// the dataset, however it ends.
class Sync_writes
{
public:
    // Both settings reach beyond this object: the mode sits on the table and the fixed time on the
    // connection, so any write through them is affected until the destructor runs.
    Sync_writes(Database& database, Table& table, std::int64_t moment)
        : database_(database)
        , table_(table)
    {
        table_.set_service_edit_mode(true);
        database_.connection().set_fixed_transaction_time(moment);
    }
    ~Sync_writes()
    {
        table_.set_service_edit_mode(false);
        database_.connection().clear_fixed_transaction_time();
    }
    Sync_writes(const Sync_writes&) = delete;
    Sync_writes& operator=(const Sync_writes&) = delete;

private:
    Database& database_;
    Table& table_;
};

void apply_dataset_deltas(Apply_context& context, const Delta_dataset& dataset)
{
    Database& database = *context.local_database;
    // Returns normally and without an error record, so apply_delta_dataset goes on as it does
    // after a dataset that was applied.
    if (!replica_allows_download(dataset.Name, context.replica))
        return;
    Local_dataset local;
    local.table = open_table_by_name(database, dataset.Name);
    local.definition = local.table->definition();
    local.object_id = local.definition.field_name_of_type(Value_type::object_id);
    local.global_id = local.definition.field_name_of_type(Value_type::global_id);
    local.next_object_id = get_row_id_base(database.schema_access(), local.definition.name());

    // Declared after local and so destroyed before it, while the table it refers to is still held.
    // It has to exist before the first write, or that write would carry the current time and count
    // as a local edit.
    const Sync_writes writes(database, *local.table, database.generation_for_dataset(2, dataset.Name));
    Sync_apply_options options;
    // In the per-layer model one bad row is recorded and the copy goes on; in the per-replica
    // model it ends the dataset.
    options.continue_on_error = context.per_layer;
    options.skip_pending = true;
    options.attachment_table = dataset_is_attachment(dataset.Name, context.replica);
    // A table without change tracking fails here, before its view is asked
    // for.
    options.pending_ids = pending_global_ids(*local.table, local);
    local.edit_view = editable_view_stored_name(database.schema_access(), local.definition.name());
    for (const Delta_table& delta_table : context.delta_catalog.get_deltas(dataset.ID)) {
        Query_filter everything;
        Row_cursor rows = Table::open(context.delta, table_name_of_item(delta_table.name))->search(everything);
        // The rest of the options holds for the whole dataset; the pending ids above all are read
        // once, before the first delta row is written.
        options.change_type = delta_table.change_type;
        switch (delta_table.change_type) {
        // Both types take one path, because the local state decides: an insert whose GlobalID is
        // already local becomes an update, and an update of a row that is not there becomes an
        // insert.
        case Delta_change_type::inserts:
        case Delta_change_type::updates:
            upsert_rows(database, local, *rows, options, context.errors);
            break;
        case Delta_change_type::data:
            replace_rows(database, local, *rows, options, context.errors);
            break;
        case Delta_change_type::deletes:
            delete_rows(database, local, *rows, options, context.errors);
            break;
        }
    }
}

void apply_delta_dataset(Apply_context& context, const Delta_dataset& dataset)
{
    // Stays null in the per-replica model. Nothing is undone here in that case; the failure goes
    // on to the caller, who must deal with the datasets written before it.
    std::unique_ptr<Sqlite_transaction> savepoint;
    if (context.per_layer) {
        savepoint = context.local_database->begin_transaction();
        savepoint->begin();
    }
    try {
        apply_dataset_deltas(context, dataset);
        // Reached only when all delta tables went through, so a failed dataset keeps its old
        // download generation. In the per-replica model apply_delta moves one generation for the
        // whole replica instead.
        if (context.per_layer)
            set_dataset_downloads(context.replica, dataset, context.now);
    } catch (const Geodatabase_exception& failure) {
        context.errors.emplace_back(Guid {}, failure.code(), failed_dataset_text, dataset.Name, -1, std::int16_t(-1),
            dataset.Type == static_cast<std::int32_t>(Delta_dataset_type::attachment));
        if (!context.per_layer)
            throw;
        // Undoes the dataset's database writes only. Row errors that were added before the failure
        // stay in the list, ahead of the record for the dataset.
        savepoint->rollback();
        return;
    }
    if (savepoint)
        savepoint->commit();
}

} // namespace

std::vector<std::int32_t> order_delta_datasets(Database& local_database, const std::vector<Delta_dataset>& datasets)
{
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> middle;
    std::vector<std::int32_t> last;
    for (const Delta_dataset& dataset : datasets) {
        // Attachment and relationship tables go last by their type alone, without a look at their
        // relationship classes. A type that is none of the four handled here is left out of the
        // order, and so is not applied at all.
        const auto type = static_cast<Delta_dataset_type>(dataset.Type);
        if (type == Delta_dataset_type::relationship_table || type == Delta_dataset_type::attachment) {
            last.push_back(dataset.ID);
            continue;
        }
        if (type != Delta_dataset_type::table && type != Delta_dataset_type::feature_class)
            continue;
        bool origin = false;
        bool destination = false;
        for (const Relationship_class_definition& relationship :
            related_relationship_classes(local_database, dataset.Name)) {
            // The flags gather over all classes of the table, so one that is an origin in one
            // class and a destination in another lands in the middle group, as does a table
            // related to itself.
            origin = origin || same_class_name(relationship.origin_class_name(), dataset.Name);
            destination = destination || same_class_name(relationship.destination_class_name(), dataset.Name);
        }
        (origin && destination ? middle : destination ? last : first).push_back(dataset.ID);
    }
    // Only the last group is reversed. With 1 an origin, 2 both, 3 a destination and 4 an
    // attachment table, listed in that order, the result is 1, 2, 4, 3.
    std::vector<std::int32_t> order = first;
    order.insert(order.end(), middle.begin(), middle.end());
    order.insert(order.end(), last.rbegin(), last.rend());
    return order;
}

void apply_delta(Apply_context& context)
{
    const std::vector<Delta_dataset> datasets = context.delta_catalog.get_datasets();
    for (const std::int32_t id : order_delta_datasets(*context.local_database, datasets)) {
        // The ids were taken from this same list, so the search finds a dataset each time and its
        // result is used without a test.
        const auto dataset
            = std::find_if(datasets.begin(), datasets.end(), [id](const Delta_dataset& d) { return d.ID == id; });
        apply_delta_dataset(context, *dataset);
    }
    // Runs after the last dataset, and a failure in any of them throws past it, so the replica's
    // generation does not move for a delta that was applied in part.
    if (!context.per_layer)
        set_replica_download(
            context.replica, context.delta_catalog.get_server_gen(context.replica.ReplicaID), context.now);
}

} // namespace Vexa_runtimecore::Geodatabase
