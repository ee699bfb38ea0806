/*
 * Collects the boxes that index triggers produce during a transaction and writes them to the
 * spatial index in one go. The constructor decides whether the batch applies at all and, if so,
 * registers entries_ with the connection; a non-null db_ marks that state. finish ends it, takes
 * the last entry of each row id, matches those against the rows still in the table and packs the
 * matches, falling back to single inserts. The destructor only unregisters.
 */
#include "geodatabase/tables/Spatial_index_batch.h"

#include "common/text/utf_text.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/index_entry_functions.h"
#include "geodatabase/sql/packed_rtree.h"
#include "geodatabase/sql/register_spatial_sql_extension.h"
#include "geodatabase/sql/st_index_triggers.h"
#include "geodatabase/sql/text16.h"
#include "geodatabase/sqlite/Sqlite_database.h"
#include "geodatabase/tables/Table.h"

#include <sqlite3.h>

#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

void check(int rc)
{
    // A finished statement reports SQLITE_DONE, which is success here; any other code but
    // SQLITE_OK raises.
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        raise_result_code(rc);
}

} // namespace

Spatial_index_batch::Spatial_index_batch(Table& table, const std::string& geometry_field)
{
    const auto& database = table.database();
    if (!database || geometry_field.empty() || !database->inside_transaction())
        return;
    sqlite3* db = database->connection().handle();
    const Extension_context* extension = extension_context_of(db);
    // GeoPackage indexes are filled by their own SQL triggers.
    if (extension == nullptr || extension->is_geopackage || extension->deferred_index_entries != nullptr)
        return;
    schema_ = extension->database_name;
    table_ = Common::utf8_to_utf16(table.definition().name());
    index_ = st_index_table(table_, Common::utf8_to_utf16(geometry_field));
    node_bytes_ = empty_rtree_node_bytes(db, schema_, index_);
    if (node_bytes_ == 0)
        return;
    entries_ = std::make_unique<Deferred_index_entries>(index_);
    // Set last, so each early return above leaves db_ null, and finish and the destructor then do
    // nothing.
    db_ = db;
    defer_index_entries(db_, entries_.get());
}

Spatial_index_batch::~Spatial_index_batch()
{
    // Runs before entries_ is freed, so the connection is not left pointing at a freed object.
    stop_holding_back();
}

void Spatial_index_batch::stop_holding_back() noexcept
{
    if (db_ != nullptr)
        defer_index_entries(db_, nullptr);
    db_ = nullptr;
}

void Spatial_index_batch::finish()
{
    if (db_ == nullptr)
        return;
    // Copied first, since stop_holding_back clears db_, which also makes a second finish return at
    // once.
    sqlite3* db = db_;
    stop_holding_back();
    const std::vector<Deferred_index_entries::Entry> entries = entries_->take_last_by_rowid();
    // A row stored and deleted again within the batch left its box behind:
    // only the rows the table holds keep theirs.
    Statement rows;
    check(rows.prepare_formatted(db, "SELECT _ROWID_ FROM %I.%I ORDER BY _ROWID_", { schema_, table_ }));
    std::vector<Rtree_box> boxes;
    boxes.reserve(entries.size());
    auto entry = entries.begin();
    int rc = SQLITE_ROW;
    // Both sides must ascend by row id, so one pass pairs them. With entries 3, 5, 9 and rows 3,
    // 9, row 3 keeps its box, row 9 skips entry 5 and keeps box 9.
    while (entry != entries.end() && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const sqlite3_int64 rowid = sqlite3_column_int64(rows.get(), 0);
        while (entry != entries.end() && entry->box.id < rowid)
            ++entry;
        if (entry != entries.end() && entry->box.id == rowid && entry->has_box)
            boxes.push_back(entry->box);
    }
    // SQLITE_ROW here means the entries ran out first or there were none; SQLITE_DONE passes
    // check, and an error raises.
    if (rc != SQLITE_ROW)
        check(rc);
    rows.finalize();
    rc = write_packed_rtree(db, schema_, index_, node_bytes_, boxes);
    if (rc != SQLITE_MISMATCH) {
        check(rc);
        return;
    }
    // Boxes the packing refuses go in as the triggers would have put them.
    Statement insert;
    check(insert.prepare_formatted(
        db, "INSERT OR REPLACE INTO %I.%I (pkid,minx,maxx,miny,maxy) VALUES (?,?,?,?,?)", { schema_, index_ }));
    for (const Rtree_box& box : boxes) {
        sqlite3_bind_int64(insert.get(), 1, box.id);
        sqlite3_bind_double(insert.get(), 2, box.min_x);
        sqlite3_bind_double(insert.get(), 3, box.max_x);
        sqlite3_bind_double(insert.get(), 4, box.min_y);
        sqlite3_bind_double(insert.get(), 5, box.max_y);
        rc = sqlite3_step(insert.get());
        sqlite3_reset(insert.get());
        check(rc);
    }
}

} // namespace Vexa_runtimecore::Geodatabase
