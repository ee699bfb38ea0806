/*
 * Finds the replica datasets that have changes and copies those changes into a delta database. The
 * list of changed datasets is built on the visitor, so the same filters hold for both. The export
 * enters a dataset in the delta's catalog and then makes one pass each for inserts, updates and
 * deletes, with a separate delta table for each kind that has rows. Updated rows are also written
 * with insert statements, because the delta records rows and the change type is kept in its
 * catalog.
 */
#include "geodatabase/sync/upload_delta.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/replica_generations.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/sync/Catalog_delta_dataset.h"
#include "geodatabase/sync/delta_dataset_type.h"
#include "geodatabase/sync/row_copy.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"

namespace Vexa_runtimecore::Geodatabase {

void visit_changed_sync_datasets(const Sync_replica_definition& replica, int kind, bool direction_filter,
    std::optional<Common::Date_time> moment, Database& local_database,
    const std::function<bool(const Changed_dataset&)>& visit)
{
    // Any model other than the per-replica one is treated as per layer. The direction then belongs
    // to the single dataset and is tested in the loop; otherwise the replica's own direction
    // decides for all of them, before any table is opened.
    const bool per_layer = replica.SyncModel != per_replica_sync_model;
    if (!per_layer && direction_filter && !direction_uploads(replica.Direction))
        return;
    for (const Sync_dataset_definition& dataset : replica.dataset_list()) {
        // Applies with the direction filter on or off, so a dataset with a negative LayerID is
        // neither listed nor exported.
        if (dataset.LayerID < 0)
            continue;
        if (per_layer && direction_filter && !direction_uploads(dataset.Direction))
            continue;
        // The visitor gets the generation recorded in the replica, even when the change test below
        // uses a moment given by the caller. The export takes this value as its starting point.
        const std::int64_t from = replica_generation(replica, { kind, false }, dataset.name());
        const std::shared_ptr<Table> table = open_table_by_name(local_database, dataset.name());
        if (table->has_changes_since(static_cast<Moment_kind>(kind), moment) && !visit({ dataset, from }))
            return;
    }
}

std::vector<Changed_dataset> changed_sync_datasets(const Sync_replica_definition& replica, int kind,
    bool direction_filter, std::optional<Common::Date_time> moment, Database& local_database)
{
    std::vector<Changed_dataset> changed;
    visit_changed_sync_datasets(
        replica, kind, direction_filter, moment, local_database, [&](const Changed_dataset& dataset) {
            changed.push_back(dataset);
            return true;
        });
    return changed;
}

bool dataset_is_attachment(const std::string& dataset_name, const Sync_replica_definition& replica)
{
    const auto found = replica.find_dataset(dataset_name);
    // An unknown name answers false; the end test has to come first, as the end iterator must not
    // be dereferenced.
    return found != replica.dataset_list().end() && found->IsAttachment;
}

// Object id and GlobalID are kept whether listed or not, and a deletes table gets nothing else.
// With local fields OBJECTID, GlobalID and NAME and all three listed, an inserts table has three
// columns and a deletes table two. Columns follow the local table's order, not that of
// field_names.
Table_definition create_delta_table(const std::shared_ptr<Database>& delta, const Table_definition& local,
    const std::vector<std::string>& field_names, std::int64_t dataset_id, Delta_change_type change_type)
{
    std::vector<Field_definition> fields;
    for (const Field_definition& field : local.fields()) {
        const bool key = field.type() == Value_type::object_id || field.type() == Value_type::global_id;
        if (!key) {
            if (change_type == Delta_change_type::deletes)
                continue;
            const bool listed = std::any_of(field_names.begin(), field_names.end(),
                [&](const std::string& name) { return equal_nocase(name, field.name()); });
            if (!listed)
                continue;
        }
        Field_definition copy = field;
        // Nothing here copies domains into the delta, so a kept domain name would refer to a
        // definition that was not brought along.
        copy.set_domain_name({});
        copy.clear_subtype_settings();
        fields.push_back(std::move(copy));
    }
    // A new definition: its extent is empty, so the delta's layer starts
    // without bounds.
    Table_definition definition;
    definition.set_fields(std::move(fields), {});
    definition.set_name(Catalog_delta_dataset::delta_table_name(dataset_id, change_type));
    create_table(delta, definition);
    return definition;
}

void export_deletes(Database& delta, const std::string& delta_table_name, Database_command& source)
{
    const Table_definition definition = get_table_definition_by_name(delta, delta_table_name);
    const std::string object_id = definition.field_name_of_type(Value_type::object_id);
    const std::string global_id = definition.field_name_of_type(Value_type::global_id);
    auto insert = build_row_command(
        delta, delta_table_name, Statement_kind::insert, object_id, global_id, { object_id, global_id });
    // The caller has already stepped onto the first row to learn whether there is one; without the
    // rewind that delete would be missing from the delta.
    source.rewind();
    while (source.next_row()) {
        insert->reset();
        // Parameters 1 and 2 follow the column list given to build_row_command above, so the two
        // must be changed together.
        insert->bind_int64(1, source.get_object_id());
        insert->bind_guid(2, source.get_global_id());
        insert->execute();
    }
}

void export_dataset_changes(Database& local_database, const std::shared_ptr<Database>& delta,
    Catalog_delta_dataset& delta_catalog, const Sync_replica_definition& replica,
    const Sync_dataset_definition& dataset, std::int64_t moment)
{
    const std::shared_ptr<Table> table = open_table_by_name(local_database, dataset.name());
    const Table_definition& local = table->definition();
    const std::string object_id = local.field_name_of_type(Value_type::object_id);
    const std::string global_id = local.field_name_of_type(Value_type::global_id);
    const Delta_dataset_type type = delta_dataset_type(local, local_database);
    // The dataset is entered first because its id goes into the names of the delta tables and ties
    // their catalog entries to it.
    const std::int64_t dataset_id = delta_catalog.add_dataset(
        local.name(), static_cast<std::int32_t>(type), dataset.LayerID, dataset.ReplicaServerGen);
    std::vector<std::string> field_names;
    for (const Field_definition& field : local.fields())
        field_names.push_back(field.name());
    const bool attachment = dataset_is_attachment(dataset.name(), replica);
    // All three queries start from this one moment, so a row is sorted into added, updated or
    // deleted against the same point in time.
    const Common::Date_time from(moment);

    for (const Delta_change_type change_type :
        { Delta_change_type::inserts, Delta_change_type::updates, Delta_change_type::deletes }) {
        Change_cursor cursor = change_type == Delta_change_type::inserts
            ? table->query_added_since(Moment_kind::given, from)
            : change_type == Delta_change_type::updates ? table->query_updated_since(Moment_kind::given, from)
                                                        : table->query_deleted_since(Moment_kind::given, from);
        // Stepping the cursor is the test for rows: a kind of change without any gets neither a
        // table nor a catalog entry. The row consumed here is not lost, as export_deletes and
        // apply_rows both rewind before reading.
        if (!cursor.command->next_row())
            continue;
        const Table_definition target = create_delta_table(delta, local, field_names, dataset_id, change_type);
        delta_catalog.add_delta(dataset_id, target.name(), change_type);
        if (change_type == Delta_change_type::deletes) {
            export_deletes(*delta, target.name(), *cursor.command);
            continue;
        }
        // field_names lists all local fields in their own order, and create_delta_table kept that
        // order, so the statement's columns line up with the parameters apply_rows counts from
        // target.
        auto insert
            = build_row_command(*delta, target.name(), Statement_kind::insert, object_id, global_id, field_names);
        Sync_apply_options options;
        options.attachment_table = attachment;
        options.change_type = change_type;
        std::vector<Sync_edit_error> errors;
        // Passing false and two nulls makes this a plain insert for updated rows too: no row is
        // matched to an existing one, and rows keep their local object ids because there is no
        // counter.
        apply_rows(*insert, target, *cursor.command, options, errors, false, nullptr, nullptr);
    }
}

} // namespace Vexa_runtimecore::Geodatabase
