#pragma once

#include "geodatabase/sql/Deferred_index_entries.h"

#include <memory>
#include <string>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

class Table;

// A batch of rows stored into a table inside one transaction, with the
// table's spatial index filled once as the batch ends: while the batch
// lasts, the index triggers on the table's connection hand their boxes over
// instead of inserting them one by one, and finish packs the boxes of the
// rows then stored into the index in one pass. Only an empty spatial-type
// index (the first batch into a table) is held back: anything else is left
// to its triggers. Nobody outside the connection sees the rows before the
// transaction commits, and the batch's owner must not search the index
// before finish.
class Spatial_index_batch
{
public:
    Spatial_index_batch(Table& table, const std::string& geometry_field);
    // Without finish the held-back boxes are dropped: the owner rolls the
    // batch back.
    ~Spatial_index_batch();
    Spatial_index_batch(const Spatial_index_batch&) = delete;
    Spatial_index_batch& operator=(const Spatial_index_batch&) = delete;

    // Writes the held-back boxes of the rows the table now holds into the
    // index and ends the holding back; raises the SQLite failure of a write.
    void finish();

private:
    void stop_holding_back() noexcept;

    sqlite3* db_ = nullptr;
    std::u16string schema_;
    std::u16string table_;
    std::u16string index_;
    int node_bytes_ = 0;
    std::unique_ptr<Deferred_index_entries> entries_;
};

} // namespace Vexa_runtimecore::Geodatabase
