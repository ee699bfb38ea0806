/*
 * Carries out the replica operations on whole databases: registering a file as a local replica,
 * listing changed tables, building the delta to upload, applying a downloaded one and reading back
 * edit errors. Both listing functions share one visitor, which a callback stops by returning
 * false. An upload is exported into a new file and then recorded in the replica, while a download
 * runs in one transaction on the local database. In both, the definition is read, altered in
 * memory and stored at the end, so a change to it counts only after that store.
 */
#include "geodatabase/sync/replica_operations.h"

#include "geodatabase/catalog/catalog_codes.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/database/remove_file.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/definitions/replica_generations.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/schema/stored_schema.h"
#include "geodatabase/sync/Catalog_delta_dataset.h"
#include "geodatabase/sync/apply_delta.h"
#include "geodatabase/sync/attachment_parents.h"
#include "geodatabase/sync/replica_info.h"
#include "geodatabase/sync/upload_delta.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr int acknowledged_upload = 2;
constexpr std::int32_t per_layer_model = 1;

// The changed tables' names to visit until it returns false: the replica's
// datasets, or without a replica the catalog's change-tracked tables.
void visit_changed_tables(const std::shared_ptr<Database>& database, int kind, std::optional<Common::Date_time> moment,
    const std::function<bool(const std::string&)>& visit)
{
    if (const std::optional<Sync_replica_definition> replica = database->read_replica()) {
        // The false turns the direction filter off, so datasets that do not upload are listed too;
        // the export below passes true and leaves them out.
        visit_changed_sync_datasets(*replica, kind, false, std::nullopt, *database,
            [&](const Changed_dataset& changed) { return visit(changed.dataset.name()); });
        return;
    }
    for (const std::string& name : database->table_names()) {
        const std::shared_ptr<Table> table = open_table_by_name(*database, name);
        // The tests run from left to right: an untracked table is not asked for its changes, and
        // an unchanged one does not reach the callback.
        if (table->definition().is_change_tracked() && table->has_changes_since(static_cast<Moment_kind>(kind), moment)
            && !visit(name))
            return;
    }
}

// Compares the path the database is open at with the workspace definition in its own catalog. It
// runs before the delta is created, so a mismatch leaves no file to clean up.
void check_registered_here(Database& database)
{
    Workspace_definition workspace;
    database.catalog()->get_item({ 1, "Workspace" }).read_definition(workspace);
    if (!workspace.matches_location(database.path(), {}))
        raise<Cannot_sync_copy_exception>();
}

// The order is collect, export, record. The replica is stored last, so a failure in an earlier
// step leaves the stored definition as it was and the caller has just the delta to discard.
void fill_upload_delta(Database& database, const std::shared_ptr<Database>& delta)
{
    // SQLite then neither waits for the disk nor keeps a rollback journal, so an interrupted
    // export can leave a damaged file. The delta can bear this because it is deleted on failure
    // and can be built again from the local rows; the local database must not get these settings.
    delta->connection().execute("PRAGMA synchronous = OFF");
    delta->connection().execute("PRAGMA journal_mode = OFF");
    Sync_replica_definition replica = database.required_replica();
    const std::vector<Changed_dataset> changed
        = changed_sync_datasets(replica, acknowledged_upload, true, std::nullopt, database);
    if (changed.empty())
        raise<Database_does_not_have_changes_exception>();
    Catalog_delta_dataset delta_catalog;
    delta_catalog.create_tables(delta);
    delta_catalog.add_replica(replica.ReplicaID, replica.ReplicaServerGen);
    for (const Changed_dataset& dataset : changed)
        export_dataset_changes(database, delta, delta_catalog, replica, dataset.dataset, dataset.moment);
    record_replica_upload(replica, false, delta->connection().get_transaction_time());
    database.store_replica(replica);
}

} // namespace

void create_local_replica(
    const std::shared_ptr<Database>& database, const std::string& service_name, std::int32_t sync_model)
{
    // The replica starts at the time of the last write already in the file, not at the current
    // time.
    const std::int64_t moment = database_last_write_time(database->schema_access()).milliseconds();
    const Sync_replica_definition replica
        = Sync_replica_definition::new_local_replica(service_name, sync_model, moment);
    database->catalog()->insert_item({ 10, replica.name() }, replica, nullptr);
    // The table of an attributed or many-to-many relationship class joins
    // as that class: its dataset item links to the class's item.
    for (const std::string& name : editable_view_tables(database->schema_access()))
        database->add_to_local_replica(get_table_definition_by_name(*database, name),
            stored_relationship_class(*database, name) ? catalog_code::relationship_class_item
                                                       : catalog_code::table_item);
    // Reached once the replica item is stored and the tables have joined it; an exception in the
    // loop skips it and the flag stays unset.
    database->set_local_replica_flag(true);
}

Sync_replica_info replica_info(const std::shared_ptr<Database>& database)
{
    const std::optional<Sync_replica_definition> replica = database->read_replica();
    return replica ? get_replica_info(*database, *replica) : Sync_replica_info();
}

std::vector<std::string> changed_table_names(
    const std::shared_ptr<Database>& database, int kind, std::optional<Common::Date_time> moment)
{
    std::vector<std::string> names;
    visit_changed_tables(database, kind, moment, [&](const std::string& name) {
        names.push_back(name);
        return true;
    });
    return names;
}

bool has_changed_tables(const std::shared_ptr<Database>& database, int kind, std::optional<Common::Date_time> moment)
{
    bool changed = false;
    visit_changed_tables(database, kind, moment, [&](const std::string&) {
        changed = true;
        return false;
    });
    return changed;
}

std::shared_ptr<Database> create_upload_delta(
    const std::shared_ptr<Database>& database, const std::string& path, Create_mode mode)
{
    check_registered_here(*database);
    const std::shared_ptr<Database> delta = Database::create(path, mode, database->page_size());
    try {
        fill_upload_delta(*database, delta);
    } catch (...) {
        // The path is copied before the database is closed, and closing comes before deletion
        // because some platforms refuse to delete an open file. The bare throw passes on the
        // original exception with its type, so callers can still tell missing changes from a
        // failed export.
        const std::string file = delta->path();
        delta->close();
        if (!file.empty())
            remove_file(file);
        throw;
    }
    return delta;
}

std::vector<Sync_edit_error> apply_downloaded_delta(
    const std::shared_ptr<Database>& database, const std::shared_ptr<Database>& delta)
{
    // Taken before anything changes.
    const std::int64_t now = database->connection().get_transaction_time();
    std::vector<Sync_edit_error> errors;
    auto transaction = database->begin_transaction();
    transaction->begin();
    // Read inside the transaction and written back before the commit, so the replica's state and
    // the applied rows are kept or dropped together.
    Sync_replica_definition replica = database->required_replica();
    Catalog_delta_dataset delta_catalog;
    delta_catalog.attach(delta);
    Apply_context context { database, replica, delta, delta_catalog, errors, now,
        replica.SyncModel == per_layer_model };
    apply_delta(context);
    // Must follow apply_delta, which fills the list, and still runs inside the transaction, where
    // the applied rows can be seen.
    resolve_attachment_parents(*database, errors);
    replica.LastSyncDate = now;
    database->catalog()->update_sync_replica(replica);
    transaction->commit();
    return errors;
}

std::vector<Sync_edit_error> edit_errors(
    const std::shared_ptr<Database>& database, const std::shared_ptr<Database>& delta, bool failures_only)
{
    Catalog_delta_dataset delta_catalog;
    delta_catalog.attach(delta);
    std::vector<Sync_edit_error> errors = delta_catalog.get_edit_errors(failures_only);
    // The errors come from the delta, but their parents are looked up in the local database.
    resolve_attachment_parents(*database, errors);
    return errors;
}

} // namespace Vexa_runtimecore::Geodatabase
