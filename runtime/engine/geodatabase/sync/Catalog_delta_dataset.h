#pragma once

#include "geodatabase/names/Guid.h"
#include "geodatabase/sync/Delta_dataset.h"
#include "geodatabase/sync/Delta_table.h"
#include "geodatabase/sync/Sync_edit_error.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Database;

// The bookkeeping tables of a delta database, the file that carries one
// sync's data changes: GDB_DataChanges (the replica), GDB_DataChangesDatasets
// (the changed datasets), GDB_DataChangesDeltas (their delta tables) and
// GDB_DataChangesEditResults (what the service made of uploaded edits).
// Holds its delta database weakly; every operation but create_tables and
// attach needs it attached and alive (Common::Illegal_state_exception
// otherwise). Names and values reach SQL only as bound parameters.
class Catalog_delta_dataset
{
public:
    virtual ~Catalog_delta_dataset() = default;

    // For a delta that exists already, such as a downloaded one.
    void attach(const std::shared_ptr<Database>& database);
    // The four tables of a new delta, then attaches; a failing statement
    // leaves the catalog detached and the tables before it in place.
    void create_tables(const std::shared_ptr<Database>& database);

    void add_replica(const Guid& replica_id, std::int64_t server_generation);
    // The new dataset's ID, which names its delta tables.
    std::int64_t add_dataset(
        const std::string& name, std::int32_t type, std::int64_t layer_id, std::int64_t server_generation);
    // The delta table must be catalogued as a table or feature class
    // (Item_not_found_exception with its name otherwise).
    void add_delta(std::int64_t dataset_id, const std::string& delta_table_name, Delta_change_type change_type);

    std::vector<Delta_dataset> get_datasets();
    // Deltas whose table item is gone are left out.
    std::vector<Delta_table> get_deltas(std::int64_t dataset_id);
    // Item_not_found_exception "Replica" for a replica the delta does not
    // carry.
    std::int64_t get_server_gen(const Guid& replica_id);
    // Every failed edit (or every edit result); empty without the results
    // table. A result whose layer matches no dataset keeps an empty table
    // name; a NULL description or global id reads as empty or nil.
    std::vector<Sync_edit_error> get_edit_errors(bool failures_only);

    // "T_" + dataset id + "_" + the change word.
    static std::string delta_table_name(std::int64_t dataset_id, Delta_change_type change_type);

private:
    std::shared_ptr<Database> live_database() const;

    std::weak_ptr<Database> database_;
    bool attached_ = false;
};

} // namespace Vexa_runtimecore::Geodatabase
