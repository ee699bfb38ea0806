/*
 * Ties one SQLite connection to its catalog, its item caches and the transactions running on it.
 * Opening or creating goes in steps: connect, wrap the connection in a shared Database, then open
 * or create the catalog, which needs the shared pointer because commands and transactions are made
 * with shared_from_this. Databases with a path are listed per thread, so a second open of a file
 * on the same thread returns the same object. Schema changes are passed on to free functions, and
 * the transaction callbacks keep the list of live transactions in step with SQLite.
 */
#include "geodatabase/database/Database.h"

#include "geodatabase/catalog/Catalog_dataset.h"
#include "geodatabase/catalog/Geopackage_catalog.h"
#include "geodatabase/catalog/catalog_codes.h"
#include "geodatabase/database/Database_registry.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/table_alteration.h"
#include "geodatabase/schema/table_schema.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/vertex_semantics.h"

#include <cstdio>
#include <filesystem>
#include <thread>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* anonymous_user = "Vexa_Anonymous";

bool file_exists(const std::string& path)
{
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The statements take coalesce(min(?,c),?,c): a NULL column takes the first
// value instead of staying NULL for ever (min and max of a NULL are NULL), and
// a NULL parameter (no Z or M) leaves the column as it is.
void bind_bounds(Database_command& command, int first, double low, double high)
{
    // The pair fills two neighbouring parameters: first = 5 binds ?5 and ?6.
    command.bind_double(first, low);
    command.bind_double(first + 1, high);
}

} // namespace

// Leaves the catalog unset, since opening it calls shared_from_this, which works only once a
// shared_ptr owns the object.
Database::Database(std::unique_ptr<Sqlite_database> connection)
    : connection_(std::move(connection))
    , random_(std::random_device {}())
    , sleeper_([](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); })
{ }

std::shared_ptr<Database> Database::open(const std::string& path)
{
    Open_database_table& open_databases = current_thread_databases();
    // Looked up by the caller's spelling first, which saves opening a second connection in the
    // common case.
    if (auto found = find_open_database(open_databases, path))
        return found;
    auto connection = std::make_unique<Sqlite_database>();
    connection->open(path);
    auto database = make_shared_database(std::move(connection));
    // SQLite's own spelling of the file catches a second spelling of a path
    // already open.
    if (auto found = find_open_database(open_databases, database->path())) {
        // Closes the connection directly and not through Database::close, because this object was
        // never entered in the thread's table.
        database->connection().close();
        return found;
    }
    // Done before the database is listed, so a catalog that fails to open leaves no entry behind.
    database->open_catalog();
    add_open_database(open_databases, database);
    return database;
}

std::shared_ptr<Database> Database::create(const std::string& path, Create_mode mode, int page_size)
{
    if (file_exists(path)) {
        if (mode == Create_mode::fail_existing)
            raise<Database_already_exists_exception>(path);
        // The existing file keeps its own page size; the page_size argument is not used on this
        // path.
        if (mode == Create_mode::open_existing)
            return open(path);
        if (mode == Create_mode::overwrite_existing) {
            // Never unlink a file under a live connection of this thread.
            if (auto open_already = find_open_database(current_thread_databases(), path))
                open_already->close();
            std::remove(path.c_str());
        }
    }
    auto connection = std::make_unique<Sqlite_database>();
    connection->create(path, false);
    auto database = make_shared_database(std::move(connection));
    // SQLite applies a new page size only while the file is still empty, so this must come before
    // create_catalog writes the first table.
    database->set_page_size(page_size);
    add_open_database(current_thread_databases(), database);
    database->create_catalog();
    return database;
}

std::shared_ptr<Database> Database::create_temporary(const std::string& path)
{
    auto connection = std::make_unique<Sqlite_database>();
    // Without a path there is nothing to look up or delete, and the database is not listed among
    // the open ones either.
    if (path.empty()) {
        connection->create_temporary();
    } else {
        if (auto open_already = find_open_database(current_thread_databases(), path))
            open_already->close();
        std::remove(path.c_str());
        connection->create(path, true);
    }
    auto database = make_shared_database(std::move(connection));
    database->set_page_size(4096);
    if (!path.empty())
        add_open_database(current_thread_databases(), database);
    database->create_catalog();
    return database;
}

void Database::open_catalog()
{
    auto command = create_command("SELECT 1 FROM SQLITE_MASTER WHERE TYPE = 'table' AND NAME = 'GDB_Items'");
    const bool geodatabase = command->next_row();
    // Destroys the command and does not merely rewind it, so its read is finished before the
    // catalog starts its own work.
    command.reset();
    std::unique_ptr<Catalog_dataset_base> catalog;
    if (geodatabase)
        catalog = std::make_unique<Catalog_dataset>();
    else
        catalog = std::make_unique<Geopackage_catalog>();
    // Dates are Julian days in a geodatabase, ISO text in a GeoPackage; the
    // catalog's own reads need no dates.
    date_storage_ = geodatabase ? Date_storage::julian_day : Date_storage::iso_text;
    // The catalog is installed only after it has opened; if open throws, catalog_ stays as it was.
    catalog->open(schema_access());
    set_catalog(std::move(catalog));
}

void Database::create_catalog()
{
    date_storage_ = Date_storage::julian_day;
    auto catalog = std::make_unique<Catalog_dataset>();
    catalog->create(schema_access());
    set_catalog(std::move(catalog));
}

void Database::set_catalog(std::unique_ptr<Catalog_dataset_base> catalog)
{
    catalog_ = std::move(catalog);
    // Cleared together with the old catalog, so that nothing held there carries over to the new
    // one.
    local_replica_.reset();
}

std::vector<std::string> Database::table_names()
{
    if (!catalog_)
        return {};
    return catalog_->get_item_names({ catalog_code::table_item, {} });
}

std::string Database::owner_name()
{
    if (!owner_name_.empty())
        return owner_name_;
    // The result is not kept, so until store_workspace has set owner_name_ each call reads the
    // workspace item again.
    return owner_name_of(stored_workspace());
}

// User "ann" with realm "org" gives "ann@org", and without a realm "ann". An empty user gives the
// anonymous name even when a realm is set.
std::string Database::owner_name_of(const Workspace_definition& workspace)
{
    if (workspace.user().empty())
        return anonymous_user;
    return workspace.realm().empty() ? workspace.user() : workspace.user() + "@" + workspace.realm();
}

void Database::set_user(const std::string& user)
{
    // The whole definition is read, changed and written back, so the realm and the other workspace
    // properties survive.
    Workspace_definition workspace = stored_workspace();
    workspace.set_user(user);
    store_workspace(workspace);
}

void Database::set_realm(const std::string& realm)
{
    Workspace_definition workspace = stored_workspace();
    workspace.set_realm(realm);
    store_workspace(workspace);
}

Workspace_definition Database::stored_workspace()
{
    const Item_key key { catalog_code::workspace_item, "Workspace" };
    if (!catalog_)
        raise<Item_not_found_exception>(key.name);
    Workspace_definition workspace;
    catalog_->get_item(key).read_definition(workspace);
    return workspace;
}

void Database::store_workspace(const Workspace_definition& workspace)
{
    // There is no null test here because the callers read through stored_workspace first, which
    // throws when there is no catalog.
    catalog_->update_item({ catalog_code::workspace_item, "Workspace" }, workspace);
    // Set after the update, so a failed write leaves the old owner name in force.
    owner_name_ = owner_name_of(workspace);
    const auto found = caches_.find(catalog_code::table_item);
    if (found == caches_.end())
        return;
    // Items already handed out hold their own copy of the owner name, which would otherwise stay
    // at the old value.
    found->second->visit_live_items([](Item& item) { item.refresh_owner_name(); });
}

void Database::expand_layer_extent(const std::string& table_name, const Geometry::Envelope& envelope)
{
    // An empty envelope has no bounds to merge. The extent only grows here; deleting rows does not
    // shrink it.
    if (envelope.is_empty())
        return;
    Geometry::Envelope_2D bounds;
    envelope.query_envelope_2D(bounds);
    // Without a geodatabase catalog the extent is kept in gpkg_contents, where only x and y are
    // updated.
    if (!catalog_ || !catalog_->is_geodatabase_catalog()) {
        auto command
            = prepare_sql("update gpkg_contents set min_x = coalesce(min(?1,min_x),?1,min_x), "
                          "max_x = coalesce(max(?2,max_x),?2,max_x), min_y = coalesce(min(?3,min_y),?3,min_y), "
                          "max_y = coalesce(max(?4,max_y),?4,max_y) where table_name = ?5 collate nocase");
        bind_bounds(*command, 1, bounds.xmin, bounds.xmax);
        bind_bounds(*command, 3, bounds.ymin, bounds.ymax);
        command->bind_string(5, unquote_identifier(table_name));
        command->execute();
        return;
    }
    auto command = prepare_sql(
        "update GDB_Layers set minx = coalesce(min(?1,minx),?1,minx), maxx = coalesce(max(?2,maxx),?2,maxx), "
        "miny = coalesce(min(?3,miny),?3,miny), maxy = coalesce(max(?4,maxy),?4,maxy), "
        "minz = coalesce(min(?5,minz),?5,minz), maxz = coalesce(max(?6,maxz),?6,maxz), "
        "minm = coalesce(min(?7,minm),?7,minm), maxm = coalesce(max(?8,maxm),?8,maxm) "
        "where table_name = ?9 collate nocase");
    // With minx at 10, a new xmin of 4 stores 4 and one of 12 leaves 10; if minx is NULL, the new
    // value is stored.
    bind_bounds(*command, 1, bounds.xmin, bounds.xmax);
    bind_bounds(*command, 3, bounds.ymin, bounds.ymax);
    // Without Z or M their parameters stay NULL and leave the columns as
    // they are.
    for (const int semantics : { Geometry::Semantics::z, Geometry::Semantics::m }) {
        if (!envelope.has_attribute(semantics))
            continue;
        const Geometry::Envelope_1D interval = envelope.query_interval(semantics, 0);
        // An envelope can have the attribute and still no values for it, and then the parameters
        // stay NULL too. Z goes to ?5 and ?6, M to ?7 and ?8.
        if (!interval.is_empty())
            bind_bounds(*command, semantics == Geometry::Semantics::z ? 5 : 7, interval.vmin, interval.vmax);
    }
    command->bind_string(9, unquote_identifier(table_name));
    command->execute();
}

void Database::raise_row_id_base(const std::string& table_name, std::int64_t object_id)
{
    std::unique_ptr<Database_command> command;
    raise_row_id_base(command, table_name, object_id);
}

// The caller keeps the command between calls: the first call finds it null and prepares it, later
// ones only reset it, which saves preparing once per row.
void Database::raise_row_id_base(
    std::unique_ptr<Database_command>& prepared, const std::string& table_name, std::int64_t object_id)
{
    // The name is bound: spliced in double quotes it would read as a column
    // whenever it names one of the registry's own columns.
    if (prepared)
        prepared->reset();
    else
        prepared = prepare_sql("update GDB_RowIDGenerators set base_id = max(base_id, ?1) where registration_id = "
                               "(select registration_id from GDB_TableRegistry where table_name = ?2 collate nocase)");
    // The base is the next free id: object 41 raises a base of 30 to 42, while a base of 50 stays.
    // For an unregistered table the subquery gives NULL, which equals nothing, so no row changes.
    prepared->bind_int64(1, object_id + 1);
    prepared->bind_string(2, unquote_identifier(table_name));
    prepared->execute();
}

std::unique_ptr<Database_command> Database::prepare_sql(const std::string& sql)
{
    auto command = new_command();
    command->set_sql(sql);
    command->prepare(Statement_kind::any);
    return command;
}

std::unique_ptr<Database_command> Database::create_command(
    const std::string& sql, const std::string& object_id_field, const std::string& global_id_field)
{
    // The field names are set before prepare, and the statement is prepared as a select, whereas
    // prepare_sql accepts any kind.
    auto command = new_command();
    command->set_sql(sql);
    if (!object_id_field.empty())
        command->set_object_id_field(object_id_field);
    if (!global_id_field.empty())
        command->set_global_id_field(global_id_field);
    command->prepare(Statement_kind::select);
    return command;
}

std::unique_ptr<Database_command> Database::new_command()
{
    return connection_->create_command(shared_from_this());
}

std::unique_ptr<Sqlite_transaction> Database::begin_transaction()
{
    return connection_->create_transaction(shared_from_this());
}

void Database::set_page_size(int bytes)
{
    prepare_sql("PRAGMA page_size = " + std::to_string(bytes))->execute();
}

int Database::page_size()
{
    auto command = create_command("PRAGMA page_size");
    command->next_row();
    return command->bound_value("page_size").get_int32();
}

void Database::set_item_cache(int kind, std::unique_ptr<Item_cache> cache)
{
    // An earlier cache of the same kind is destroyed. The cache for tables must not be null, as
    // store_workspace uses it unchecked.
    caches_[kind] = std::move(cache);
}

void Database::create_table_schema(const Table_definition& definition)
{
    create_table(Schema_access { shared_from_this(), *connection_ }, definition);
}

void Database::rename_table_schema(const std::string& old_name, const std::string& new_name)
{
    rename_table(schema_access(), old_name, new_name);
}

void Database::delete_table_schema(const std::string& table_name)
{
    delete_table(schema_access(), table_name);
}

void Database::rebuild_table_schema(const std::string& table_name, const std::vector<Field_definition>& fields,
    const std::vector<Index_definition>& indexes, const std::set<std::string>& names_not_copied, bool change_tracked)
{
    // The generation is an argument, so it is read before rebuild_table touches the table.
    rebuild_table(schema_access(), table_name, fields, indexes, names_not_copied, change_tracked,
        generation_for_dataset(2, table_name));
}

void Database::alter_fields_schema(const std::string& table_name, const std::vector<Field_definition>& fields_to_add,
    const std::vector<Index_definition>& indexes_to_create, const std::vector<Index_definition>& indexes_to_drop,
    bool change_tracked)
{
    alter_fields(schema_access(), table_name, fields_to_add, indexes_to_create, indexes_to_drop, change_tracked);
}

void Database::close()
{
    // Only the first close takes the database off the list, and the list is that of the calling
    // thread, so close belongs on the thread that opened it.
    if (!connection_->is_closed()) {
        remove_open_database(current_thread_databases(), *this);
        release_current_thread_databases_if_empty();
    }
    connection_->close();
}

Guid Database::new_guid()
{
    Guid guid {};
    for (std::size_t i = 0; i < guid.size(); i += 4) {
        const std::uint32_t word = random_();
        for (std::size_t k = 0; k < 4; ++k)
            guid[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // These two lines mark a random (version 4) UUID: the high half of byte 6 becomes 4, so 0xAB
    // turns into 0x4B, and the top two bits of byte 8 become 10, so 0x12 turns into 0x92.
    guid[6] = static_cast<std::uint8_t>((guid[6] & 0x0F) | 0x40);
    guid[8] = static_cast<std::uint8_t>((guid[8] & 0x3F) | 0x80);
    return guid;
}

void Database::transaction_begun(Sqlite_transaction& transaction, bool outermost)
{
    live_transactions_.insert(&transaction);
    // The time is taken once, when the outermost transaction starts; nested ones keep it, so all
    // work inside shares one instant.
    if (outermost || !inside_transaction_) {
        connection_->begin_transaction_time(connection_->now());
        inside_transaction_ = true;
    }
}

void Database::transaction_committed(Sqlite_transaction& transaction, bool outermost)
{
    transaction_ended(transaction, outermost, true);
}

void Database::transaction_rolled_back(Sqlite_transaction& transaction, bool outermost)
{
    // A replica written inside what was rolled back is not the file's.
    if (catalog_)
        catalog_->forget_sync_replica();
    transaction_ended(transaction, outermost, false);
}

void Database::transaction_ended(Sqlite_transaction& transaction, bool outermost, bool committed)
{
    // Removed first, so the transaction that is ending is not among those marked below. The set
    // holds plain pointers and owns none of them.
    live_transactions_.erase(&transaction);
    // The end of a nested transaction leaves the time and the remaining transactions untouched.
    if (!outermost)
        return;
    inside_transaction_ = false;
    connection_->end_transaction_time(committed);
    // SQLite ended every savepoint with the transaction.
    for (Sqlite_transaction* inner : live_transactions_)
        inner->mark_not_started();
    live_transactions_.clear();
}

std::shared_ptr<Database> make_shared_database(std::unique_ptr<Sqlite_database> connection)
{
    // Ownership by a shared_ptr from the start is what makes shared_from_this usable in
    // new_command and begin_transaction.
    return std::make_shared<Database>(std::move(connection));
}

} // namespace Vexa_runtimecore::Geodatabase
