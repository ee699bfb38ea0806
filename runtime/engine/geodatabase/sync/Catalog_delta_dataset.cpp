/*
 * Creates, fills and reads the tables that describe one sync's changes inside a delta database. A
 * new delta goes through create_tables and a present one through attach; after that each operation
 * gets the database from live_database, which raises if it is detached or gone. Writing runs in a
 * fixed order: add_dataset returns the ID that delta_table_name builds on, and add_delta then
 * links a table already listed in GDB_Items to that ID. Server generations are written as decimal
 * text and parsed back into 64-bit integers on reading.
 */
#include "geodatabase/sync/Catalog_delta_dataset.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/catalog/catalog_names.h"
#include "geodatabase/catalog/type_identifiers.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/values/Bound_row_value.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Adjacent literals join into one statement, and the comma after each closing parenthesis
// separates the four entries. There is no IF NOT EXISTS, so creation fails on a database that
// already has one of these tables. AUTOINCREMENT keeps SQLite from reusing the ID of a deleted
// row, so a new dataset does not inherit the delta table names of an old one.
constexpr std::array<const char*, 4> bookkeeping_tables {
    "CREATE TABLE GDB_DataChanges (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentConnectionInfo TEXT(255), "
    "ParentID int32, ReplicaGUID uuidtext, ReplicaModelType int32, Major int32, Minor int32, Bugfix int32, "
    "SourceGenStart int32, SourceGenEnd int32, TargetGen int32, ReplicaState int16, MessageType int16, "
    "SourceMyTime realdate, ServerGen TEXT(20));",
    "CREATE TABLE GDB_DataChangesDatasets (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentDB TEXT(255), "
    "ParentOwner TEXT(255), Name TEXT(255) NOT NULL, Type int16 NOT NULL, TopoID int32, LayerID int32, "
    "ServerGen TEXT(20));",
    "CREATE TABLE GDB_DataChangesEditResults (ID INTEGER PRIMARY KEY AUTOINCREMENT, ObjectId int64, "
    "ObjectGuid uuidtext, Success int32, Code int32, Description TEXT(255), ChangeType int32, "
    "SyncedLayerId int32);",
    "CREATE TABLE GDB_DataChangesDeltas (ID INTEGER PRIMARY KEY AUTOINCREMENT, RecordsetClassID int32 NOT NULL, "
    "ChangeType int16 NOT NULL, ChangedDatasetID int32 NOT NULL);",
};

// Kept as a plain integer because Delta_dataset::Type holds the raw column value, not the enum.
constexpr std::int32_t attachment_type = static_cast<std::int32_t>(Delta_dataset_type::attachment);

// Base 10 with an optional sign, up to the first other character, within
// the first 99 characters; saturated at the 64-bit limits.
std::int64_t parse_server_generation(const std::string& text)
{
    // A sign counts towards the 99 characters. Text without leading digits gives 0, so an empty
    // string reads as 0 and "12ab" as 12.
    const std::size_t end = std::min<std::size_t>(text.size(), 99);
    std::size_t i = 0;
    const bool negative = i < end && text[i] == '-';
    if (i < end && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::uint64_t magnitude = 0;
    // The negative range reaches one further than the positive: 2^63 against 2^63 - 1. The
    // magnitude is unsigned so that it can hold both.
    const std::uint64_t limit = negative ? std::uint64_t { 1 } << 63 : std::numeric_limits<std::int64_t>::max();
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // The test comes before the multiplication, so nothing overflows. For a positive number
        // with magnitude 922337203685477580, a next digit 7 still fits and gives exactly the
        // limit, while an 8 exceeds it and saturates. Once at the limit, further digits leave it
        // there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative)
        return static_cast<std::int64_t>(magnitude);
    // A magnitude of 2^63 has no positive 64-bit counterpart to negate, so the minimum is returned
    // directly.
    return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
}

// Client deltas store the generation as text, a service may store an
// integer: either reads as SQLite's integer conversion would.
std::int64_t read_server_generation(const Bound_row_value& value)
{
    return value.value_type() == Value_type::string ? parse_server_generation(value.get_string()) : value.get_int64();
}

} // namespace

// Needs the ID that add_dataset returned, so the dataset row comes first. For dataset 5 the name
// starts with "T_5_".
std::string Catalog_delta_dataset::delta_table_name(std::int64_t dataset_id, Delta_change_type change_type)
{
    return "T_" + std::to_string(dataset_id) + "_" + delta_change_word(change_type);
}

void Catalog_delta_dataset::attach(const std::shared_ptr<Database>& database)
{
    // Nothing is checked here: a database without the bookkeeping tables shows up only when a
    // later statement runs against it.
    database_ = database;
    attached_ = true;
}

void Catalog_delta_dataset::create_tables(const std::shared_ptr<Database>& database)
{
    try {
        // The statements run one by one with no transaction opened here, which is why those that
        // succeeded stay when a later one fails.
        for (const char* sql : bookkeeping_tables)
            database->schema_access().connection.execute(sql);
    } catch (...) {
        // This also ends an attachment made earlier, to whichever database; live_database tests
        // the flag before it looks at the weak pointer.
        attached_ = false;
        throw;
    }
    attach(database);
}

std::shared_ptr<Database> Catalog_delta_dataset::live_database() const
{
    // The lock gives the caller a shared pointer, so a method that keeps it in a local holds the
    // database alive until it returns. An expired pointer and a detached catalog end in the same
    // exception.
    std::shared_ptr<Database> database = attached_ ? database_.lock() : nullptr;
    if (!database)
        raise<Common::Illegal_state_exception>();
    return database;
}

void Catalog_delta_dataset::add_replica(const Guid& replica_id, std::int64_t server_generation)
{
    auto insert = live_database()->prepare_sql("insert into GDB_DataChanges (ReplicaGUID, ServerGen) values(?, ?);");
    insert->bind_guid(1, replica_id);
    // ServerGen is a TEXT column. The longest 64-bit value, -9223372036854775808, takes 20
    // characters, the declared length, and parse_server_generation reads it back unchanged.
    insert->bind_string(2, std::to_string(server_generation));
    insert->execute();
}

std::int64_t Catalog_delta_dataset::add_dataset(
    const std::string& name, std::int32_t type, std::int64_t layer_id, std::int64_t server_generation)
{
    const std::shared_ptr<Database> database = live_database();
    auto insert = database->prepare_sql(
        "insert into GDB_DataChangesDatasets (Name, Type, LayerID, ServerGen) values(?, ?, ?, ?);");
    // The type is stored as given, without a check against Delta_dataset_type. Columns not named
    // in the insert, such as ParentDB and TopoID, stay NULL.
    insert->bind_string(1, name);
    insert->bind_int32(2, type);
    insert->bind_int64(3, layer_id);
    insert->bind_string(4, std::to_string(server_generation));
    insert->execute();
    insert.reset();
    // SQLite keeps this value per connection, so it has to be read on the connection that inserted
    // and before another insert there replaces it.
    auto select = database->create_command("select last_insert_rowid()");
    if (!select->next_row())
        raise<Common::Internal_error_exception>();
    // Without an alias SQLite names the column after the expression's text, which is the name used
    // here. ID is an INTEGER PRIMARY KEY and therefore the row id itself.
    return select->bound_value("last_insert_rowid()").get_int64();
}

void Catalog_delta_dataset::add_delta(
    std::int64_t dataset_id, const std::string& delta_table_name, Delta_change_type change_type)
{
    const std::shared_ptr<Database> database = live_database();
    auto select = database->create_command("SELECT rowid as rowid FROM GDB_Items WHERE Name = ? and Type IN (?,?);");
    // The catalog is searched by the form catalog_name gives the name, while the exception below
    // carries the name as the caller passed it.
    select->bind_string(1, catalog_name(2, delta_table_name));
    const std::vector<Guid> table_types = type_identifiers(2);
    // The query has exactly two type parameters; at() throws std::out_of_range should the list be
    // shorter.
    select->bind_guid(2, table_types.at(0));
    select->bind_guid(3, table_types.at(1));
    if (!select->next_row())
        raise<Item_not_found_exception>(delta_table_name);
    // The link to the delta table is the row id of its GDB_Items row, not its name. get_deltas
    // joins on the same number to find the name again.
    const std::int64_t item_row = select->bound_value("rowid").get_int64();
    select.reset();
    auto insert = database->prepare_sql(
        "insert into GDB_DataChangesDeltas (RecordsetClassID, ChangeType, ChangedDatasetID) values(?,?,?)");
    insert->bind_int64(1, item_row);
    insert->bind_int32(2, static_cast<std::int32_t>(change_type));
    // The dataset ID is not looked up: a wrong one is stored all the same, and the delta then
    // appears only under that number.
    insert->bind_int64(3, dataset_id);
    insert->execute();
}

std::vector<Delta_dataset> Catalog_delta_dataset::get_datasets()
{
    // No order is asked for, so callers should not rely on the sequence of the datasets.
    auto select
        = live_database()->create_command("select ID, Name, Type, LayerID, ServerGen from GDB_DataChangesDatasets");
    std::vector<Delta_dataset> datasets;
    while (select->next_row())
        datasets.push_back({ select->bound_value("ID").get_int32(), select->bound_value("Name").get_string(),
            select->bound_value("Type").get_int32(), select->bound_value("LayerID").get_int64(),
            read_server_generation(select->bound_value("ServerGen")) });
    return datasets;
}

std::vector<Delta_table> Catalog_delta_dataset::get_deltas(std::int64_t dataset_id)
{
    // Both the inner IN and the join need a GDB_Items row with the stored row id. The aliases give
    // the result columns the names that bound_value asks for.
    auto select = live_database()->create_command(
        "SELECT A.Name as Name, B.ChangeType as ChangeType FROM (SELECT ChangeType, RecordsetClassID FROM "
        "GDB_DataChangesDeltas WHERE ChangedDatasetID = ? AND RecordsetClassID in ( SELECT rowid FROM GDB_Items)) B "
        "JOIN GDB_Items A ON A.rowid = B.RecordsetClassID;");
    select->bind_int64(1, dataset_id);
    std::vector<Delta_table> deltas;
    // ChangeType is cast without a range check, so a number outside the enum passes through to the
    // caller.
    while (select->next_row())
        deltas.push_back({ select->bound_value("Name").get_string(),
            static_cast<Delta_change_type>(select->bound_value("ChangeType").get_int32()) });
    return deltas;
}

std::int64_t Catalog_delta_dataset::get_server_gen(const Guid& replica_id)
{
    auto select = live_database()->create_command(
        "SELECT ServerGen from GDB_DataChanges                                         WHERE ReplicaGUID = ?;");
    select->bind_guid(1, replica_id);
    // Nothing in the table makes ReplicaGUID unique; if a replica was added more than once, the
    // first row SQLite returns decides.
    if (!select->next_row())
        raise<Item_not_found_exception>("Replica");
    return parse_server_generation(select->bound_value("ServerGen").get_string());
}

std::vector<Sync_edit_error> Catalog_delta_dataset::get_edit_errors(bool failures_only)
{
    const std::shared_ptr<Database> database = live_database();
    {
        // Asking sqlite_master first turns an absent results table into an empty list instead of a
        // failing select. The block ends the lifetime of this command before the next queries
        // start.
        auto exists = database->create_command("select 1 from sqlite_master where type = 'table' and name = "
                                               "'GDB_DataChangesEditResults' collate nocase");
        if (!exists->next_row())
            return {};
    }
    // Read once up front, so matching a result to its dataset is a search in memory, not another
    // query per row.
    const std::vector<Delta_dataset> datasets = get_datasets();
    auto results = database->create_command("SELECT * FROM GDB_DataChangesEditResults");
    std::vector<Sync_edit_error> errors;
    while (results->next_row()) {
        const std::int32_t layer_id = results->bound_value("SyncedLayerId").get_int32();
        const bool is_attachment = results->bound_value("ObjectType").get_int32() == 1;
        // Only a Success of exactly 1 is skipped; other numbers count as failures. With
        // failures_only false, successful edits are returned too.
        if (failures_only && results->bound_value("Success").get_int32() == 1)
            continue;
        // A result for a layer the delta does not list is still a failure
        // the caller must see, without a table name.
        const auto dataset = std::find_if(datasets.begin(), datasets.end(), [&](const Delta_dataset& d) {
            // The layer id alone is not enough, since a layer and its attachments can share it.
            // With datasets of LayerID 3 and types 2 and 7, an attachment result for layer 3 picks
            // the type 7 entry and any other result the type 2 entry. If several datasets fit, the
            // first one supplies the name.
            return d.LayerID == layer_id && (d.Type == attachment_type) == is_attachment;
        });
        const Bound_row_value& guid = results->bound_value("ObjectGuid");
        const Bound_row_value& description = results->bound_value("Description");
        errors.emplace_back(guid.is_null() ? Guid {} : guid.get_guid(), results->bound_value("Code").get_int64(),
            description.is_null() ? std::string() : description.get_string(),
            dataset == datasets.end() ? std::string() : dataset->Name, results->bound_value("ObjectId").get_int64(),
            static_cast<std::int16_t>(results->bound_value("ChangeType").get_int32()), is_attachment);
    }
    return errors;
}

} // namespace Vexa_runtimecore::Geodatabase
