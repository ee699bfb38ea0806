#pragma once

#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/database/Item_cache.h"
#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/Sync_replica_info.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/schema/Schema_access.h"
#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/sqlite/Database_owner.h"
#include "geodatabase/sqlite/Sqlite_database.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Domain;
class Relationship_class;
class Table;

// What creating a database does when its file exists; any other value creates
// over the existing file without deleting it.
enum class Create_mode : int { fail_existing = 0, overwrite_existing = 1, open_existing = 2 };

// The shared owner of one open geodatabase: its one connection, the set of
// live transactions and whether one is open, and the GUID generator. Commands
// and transactions hold it shared, so it outlives them. Made by
// make_shared_database around an opened connection; open, create and
// create_temporary go through the calling thread's registry, so one thread
// asking twice for one file gets one Database, and two threads get two.
class Database : public Database_owner, public std::enable_shared_from_this<Database>
{
public:
    explicit Database(std::unique_ptr<Sqlite_database> connection);
    ~Database() override = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // An existing file; the thread's open Database of that file when there is
    // one. A file that is neither a geodatabase nor a GeoPackage raises
    // Item_not_found_exception "gpkg_contents" and is not registered. The
    // catalog is the geodatabase catalog when the file has GDB_Items (a file
    // of an older release is raised to the current one), else the GeoPackage
    // catalog.
    static std::shared_ptr<Database> open(const std::string& path);
    // A new mobile geodatabase with its system tables, first items and the
    // given page size; a failure while the tables are made leaves the file
    // empty.
    // With fail_existing an existing file raises
    // Database_already_exists_exception (message: the path); with
    // overwrite_existing a Database of this thread open on the file is closed
    // before the file is deleted.
    static std::shared_ptr<Database> create(const std::string& path, Create_mode mode, int page_size = 4096);
    // A geodatabase for cache use: at path, a file removed again on close;
    // with an empty path, a private temporary database, never registered.
    static std::shared_ptr<Database> create_temporary(const std::string& path);

    Sqlite_database& connection() { return *connection_; }
    // The main file as SQLite names it; empty for a private temporary
    // database.
    std::string path() { return connection_->get_path(); }
    // What the schema functions take: the connection and this owner.
    Schema_access schema_access() { return { shared_from_this(), *connection_ }; }
    bool is_geopackage() const { return date_storage_ == Date_storage::iso_text; }

    // The cache of one item kind (2 tables, 6 relationship classes), made on
    // first use; it holds its items weakly.
    Cache<Table>& table_cache() { return cache<Table>(2); }
    Cache<Relationship_class>& relationship_class_cache() { return cache<Relationship_class>(6); }
    // The domain of that name, a range or a coded-value domain: the live one
    // of the domain cache (kind 3) while somebody holds it, else read from
    // the catalog and cached weakly. A name the catalog does not hold raises
    // Item_not_found_exception and caches nothing. Defined with the other
    // domain operations (domains.h).
    static std::shared_ptr<Domain> open_domain(const std::shared_ptr<Database>& database, const std::string& name);

    // Null until the file's catalog is open: such a database holds no items.
    Catalog_dataset_base* catalog() { return catalog_.get(); }
    // Attaches a catalog that is already open (or none).
    void set_catalog(std::unique_ptr<Catalog_dataset_base> catalog);
    // The names of the tables and feature classes the catalog lists; none
    // before it is open.
    std::vector<std::string> table_names();

    // The name edits are stamped with: the one set through set_user or
    // set_realm, else the stored workspace's (owner_name_of). Without a
    // workspace item, Item_not_found_exception "Workspace".
    std::string owner_name();
    // "Vexa_Anonymous" without a user, else the user, with "@" and the realm
    // when there is one.
    static std::string owner_name_of(const Workspace_definition& workspace);
    // Store the user or realm in the workspace item and hand the new owner
    // name to every open table. A GeoPackage refuses with
    // Common::Not_implemented_exception and keeps its owner name.
    void set_user(const std::string& user);
    void set_realm(const std::string& realm);

    // Grows the extent stored for the table in GDB_Layers or gpkg_contents; an
    // empty envelope changes nothing, a NULL bound takes the first value, and
    // an envelope without Z or M leaves those bounds alone.
    void expand_layer_extent(const std::string& table_name, const Geometry::Envelope& envelope);
    // Makes the table's generator hand out ids above object_id from now on;
    // never lowers it.
    void raise_row_id_base(const std::string& table_name, std::int64_t object_id);
    // The same through a command the caller keeps: prepared into the slot on
    // first use and rebound afterwards, for callers that raise per row.
    void raise_row_id_base(
        std::unique_ptr<Database_command>& prepared, const std::string& table_name, std::int64_t object_id);
    // --- the sync replica (read afresh from the catalog each time) ---
    // In its own transaction, a savepoint inside the caller's.
    void store_replica(const Sync_replica_definition& replica);
    // Whether the file's replica is the "local replica"; asked once per
    // database and remembered.
    bool is_local_replica();
    // Kind 0 (last sync) is the upload generation in a local replica, else
    // the acknowledged one; 1 the upload, 2 the acknowledged upload
    // generation. 0 without a replica or before the catalog is open.
    std::int64_t generation_for_dataset(int kind, const std::string& dataset_name);
    // The name may be quoted; false without a replica.
    bool replica_has_dataset(const std::string& name);
    // The table (kind 2) or relationship class (kind 6) joins the replica
    // once; in the per-layer model its upload generations start at the
    // table's last write, or a second before now for a table never
    // written. Without a replica nothing happens.
    void add_to_local_replica(const Item_definition& definition, std::int32_t kind);
    void remove_from_local_replica(const std::string& name);
    // Replica_does_not_exist_exception without a replica;
    // Replica_no_upload_to_acknowledge_exception, nothing stored, when no
    // upload is pending.
    void acknowledge_upload();
    // Whether an upload waits for its acknowledgement (what
    // acknowledge_upload would take); Replica_does_not_exist_exception
    // without a replica.
    bool upload_awaits_acknowledgement();
    // Stored only when the service's answer changes the replica.
    void apply_replica_info(const Sync_replica_info& info);
    // The stored replica, or none (always none on a GeoPackage).
    std::optional<Sync_replica_definition> read_replica();
    // read_replica, or Replica_does_not_exist_exception.
    Sync_replica_definition required_replica();
    void set_local_replica_flag(bool local) { local_replica_ = local; }

    // How edits of change-tracked tables wait for the clock to move on; a
    // real sleep unless a test puts another in.
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    void sleep(std::chrono::milliseconds duration) { sleeper_(duration); }
    void set_sleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }

    // A command prepared for any statement.
    std::unique_ptr<Database_command> prepare_sql(const std::string& sql);
    // A select prepared with its object-id and GlobalID field names.
    std::unique_ptr<Database_command> create_command(
        const std::string& sql, const std::string& object_id_field = {}, const std::string& global_id_field = {});
    // An unprepared command.
    std::unique_ptr<Database_command> new_command();
    // Not begun yet: begin, then commit or roll back. Begun inside another
    // transaction it is a savepoint.
    std::unique_ptr<Sqlite_transaction> begin_transaction();
    void set_page_size(int bytes);
    int page_size();
    // Registers the cache of an item kind, destroying the one registered
    // before.
    void set_item_cache(int kind, std::unique_ptr<Item_cache> cache);
    // Leaves the thread's registry, then closes the connection.
    void close();

    bool inside_transaction() const override { return inside_transaction_; }
    Guid new_guid() override;
    // Dates as Julian days in a geodatabase, ISO text in a GeoPackage; unknown
    // until the catalog tells which the file is. Commands take it when made.
    Date_storage date_storage() const override { return date_storage_; }
    void set_date_storage(Date_storage storage) { date_storage_ = storage; }
    // The table, its geometry column, registry rows and indexes in one
    // transaction.
    void create_table_schema(const Table_definition& definition) override;
    void rename_table_schema(const std::string& old_name, const std::string& new_name) override;
    void delete_table_schema(const std::string& table_name) override;
    // The copy's archive dates take the replica's acknowledged upload moment.
    void rebuild_table_schema(const std::string& table_name, const std::vector<Field_definition>& fields,
        const std::vector<Index_definition>& indexes, const std::set<std::string>& names_not_copied,
        bool change_tracked) override;
    void alter_fields_schema(const std::string& table_name, const std::vector<Field_definition>& fields_to_add,
        const std::vector<Index_definition>& indexes_to_create, const std::vector<Index_definition>& indexes_to_drop,
        bool change_tracked) override;
    void transaction_begun(Sqlite_transaction& transaction, bool outermost) override;
    void transaction_committed(Sqlite_transaction& transaction, bool outermost) override;
    void transaction_rolled_back(Sqlite_transaction& transaction, bool outermost) override;

    // The cache of an item kind, made empty and registered on first use.
    template <typename T>
    Cache<T>& cache(int kind)
    {
        auto* found = dynamic_cast<Cache<T>*>(caches_[kind].get());
        if (found == nullptr) {
            auto made = std::make_unique<Cache<T>>();
            found = made.get();
            set_item_cache(kind, std::move(made));
        }
        return *found;
    }

private:
    // The catalog of the file's kind: the geodatabase catalog when it has
    // GDB_Items, else the GeoPackage catalog (which refuses a file without
    // gpkg_contents).
    void open_catalog();
    // The system tables and first items of a new geodatabase.
    void create_catalog();
    Workspace_definition stored_workspace();
    void store_workspace(const Workspace_definition& workspace);
    void transaction_ended(Sqlite_transaction& transaction, bool outermost, bool committed);

    // Destroyed from the last member up: the replica flag, the transactions,
    // the owner name, the generator, the caches, the catalog and the
    // connection last, which closes the file.
    std::unique_ptr<Sqlite_database> connection_;
    std::unique_ptr<Catalog_dataset_base> catalog_;
    std::map<int, std::unique_ptr<Item_cache>> caches_;
    std::mt19937 random_;
    std::string owner_name_;
    bool inside_transaction_ = false;
    Date_storage date_storage_ = Date_storage::unknown;
    std::set<Sqlite_transaction*> live_transactions_;
    std::optional<bool> local_replica_;
    Sleeper sleeper_;
};

std::shared_ptr<Database> make_shared_database(std::unique_ptr<Sqlite_database> connection);

} // namespace Vexa_runtimecore::Geodatabase
