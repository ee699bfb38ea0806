/*
 * Reads and edits one table of a feature cache and tells listeners what changed. Inserts, updates
 * and deletions are made in the table first; then the row changes and the area they touch go to
 * notify_changed. That method passes them to an open change log or, without one, adjusts the
 * cached row count and calls the callbacks. Row count and callback list have a mutex each. Queries
 * are built as text, with column names quoted where needed.
 */
#include "map_renderer/features/Data_source.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_object.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/sync/replica_operations.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/table_lookup.h"
#include "geometry/model/Geometry.h"
#include "map_renderer/features/Change_log.h"
#include "map_renderer/features/Service_info.h"
#include "map_renderer/features/cache_errors.h"
#include "map_renderer/features/cache_names.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;
using Source = Feature_cache::Data_source;

// The cache must not be null, since its database is fetched here; initialize later puts the given
// database in its place.
Source::Data_source(const std::shared_ptr<Feature_cache>& cache)
    : cache_(cache)
    , database_(cache->database())
{ }

Source::~Data_source() = default;

void Source::initialize(const std::shared_ptr<Gdb::Database>& database, std::shared_ptr<Service_info> info, bool create)
{
    database_ = database;
    info_ = std::move(info);
    // A description, when there is one, must be of type "Table"; without one the check is skipped.
    if (info_->info && info_->info->get_string("type") != "Table")
        raise_invalid_json();
    std::int32_t geometry_type = 0;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference;
    initialize_table(create, geometry_type, spatial_reference);
}

void Source::add_data_changed_callback(const std::shared_ptr<Data_changed_callback>& callback)
{
    if (!callback)
        return;
    const std::lock_guard<std::mutex> lock(callbacks_mutex_);
    // The list holds weak pointers, so the caller must keep the callback alive for as long as it
    // wants calls.
    callbacks_.push_back(callback);
}

void Source::remove_data_changed_callback(const Data_changed_callback* callback)
{
    if (callback == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(callbacks_mutex_);
    callbacks_.remove_if([&](const std::weak_ptr<Data_changed_callback>& entry) {
        const auto live = entry.lock();
        // Entries whose callback has died are dropped on the way.
        return !live || live.get() == callback;
    });
}

void Source::notify_changed(
    const std::vector<Row_change>& changes, const Geometry::Envelope& envelope, bool full_refresh)
{
    // While a log is open, neither the count nor the callbacks learn of the change. Only the first
    // log records it; once that log leaves the list and reports, the total reaches the next log
    // or, if there is none, the code below.
    if (!change_logs_.empty()) {
        change_logs_.front()->record(changes, envelope, full_refresh);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(count_mutex_);
        // A negative count means unknown and stays so. A known 10 with two rows added and one
        // deleted becomes 11; a full refresh or an unlisted change resets it to -1, so that
        // row_count asks the table again.
        if (row_count_ >= 0) {
            if (changes.empty() || full_refresh)
                row_count_ = -1;
            else
                for (const Row_change& change : changes)
                    row_count_ += change.kind == Row_change::added ? 1 : change.kind == Row_change::deleted ? -1 : 0;
        }
    }
    const std::lock_guard<std::mutex> lock(callbacks_mutex_);
    for (auto entry = callbacks_.begin(); entry != callbacks_.end();) {
        // Locking the weak pointer keeps the callback alive during its call. The mutex is held
        // meanwhile, so on_data_changed must not add or remove callbacks on this source.
        if (const auto live = entry->lock()) {
            live->on_data_changed(changes, envelope);
            ++entry;
        } else {
            entry = callbacks_.erase(entry);
        }
    }
}

std::int64_t Source::row_count()
{
    const std::lock_guard<std::mutex> lock(count_mutex_);
    if (row_count_ < 0)
        row_count_ = table_->row_count();
    return row_count_;
}

Gdb::Row_cursor Source::query(Gdb::Query_filter& filter)
{
    return table_->search(filter);
}

std::string Source::mapped_ids(const std::vector<std::int64_t>& ids, const char* separator) const
{
    // Ids that the table has replaced are written as their new values: 5 and -3, with -3 replaced
    // by 12, give "5, 12" for the separator ", ".
    const std::map<std::int64_t, std::int64_t>& replaced = table_->id_replacements();
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += separator;
        const auto found = replaced.find(ids[i]);
        text += std::to_string(found == replaced.end() ? ids[i] : found->second);
    }
    return text;
}

std::string Source::ids_where_clause(const std::vector<std::int64_t>& ids) const
{
    return quote_identifier(oid_field_) + " in (" + mapped_ids(ids, ", ") + ")";
}

Gdb::Row_cursor Source::query_by_ids(const std::vector<std::int64_t>& ids)
{
    Gdb::Query_filter filter;
    filter.set_where_clause(ids_where_clause(ids));
    return table_->search(filter);
}

// Accepts any row and reports an empty area, whatever geometry the row may hold.
Geometry::Envelope Source::checked_envelope(const Gdb::Row_values&, const char*) const
{
    return {};
}

Geometry::Envelope Source::stored_envelope(const std::string& where_clause)
{
    Geometry::Envelope envelope;
    // Without a geometry column there is no area to read, so the query is saved.
    if (geometry_field_.empty())
        return envelope;
    Gdb::Query_filter filter;
    filter.set_subfields(quote_identifier(oid_field_) + ", " + quote_identifier(geometry_field_));
    filter.set_where_clause(where_clause);
    Gdb::Row_cursor cursor = table_->search(filter);
    while (cursor->next_row()) {
        const Gdb::Row_value shape(cursor->bound_value(geometry_field_));
        // Rows with a null shape add nothing to the area.
        if (const auto geometry = shape.is_null() ? nullptr : shape.get_geometry()) {
            Geometry::Envelope own;
            geometry->query_envelope(own);
            envelope.merge(own);
        }
    }
    return envelope;
}

std::int64_t Source::add_row(const Gdb::Row_values& row, bool from_service)
{
    // Rows that come from the service need no capability; the check is for local edits.
    if (!from_service && (capabilities_ & can_create) == 0)
        Gdb::raise<Gdb::Access_control_denied>("The service does not have \"create\" capability.");
    // Comes before the insert, so that a check that throws leaves the table as it was.
    const Geometry::Envelope envelope = checked_envelope(row, "New geometries must be within the replica extent.");
    const std::int64_t id = table_->insert_row(row, from_service);
    notify_changed({ { id, Row_change::added } }, envelope, false);
    return id;
}

void Source::update_row(std::int64_t object_id, const Gdb::Row_values& row)
{
    // Rows with negative ids can be updated without the capability, the same exemption as in
    // delete_rows.
    if (object_id >= 0 && (capabilities_ & can_update) == 0)
        Gdb::raise<Gdb::Access_control_denied>("The service does not have \"update\" capability.");
    Geometry::Envelope envelope = checked_envelope(row, "Updated geometries must with within the replica extent.");
    // The old shape has to be read before the update overwrites it: listeners need the area the
    // row leaves as well as the one it enters.
    envelope.merge(stored_envelope(quote_identifier(oid_field_) + " == '" + std::to_string(object_id) + "'"));
    table_->update_row(object_id, row);
    notify_changed({ { object_id, Row_change::updated } }, envelope, false);
}

void Source::delete_rows(const std::vector<std::int64_t>& ids, bool from_service)
{
    if (ids.empty())
        return;
    // A single id of 0 or more is enough to refuse the whole call, before anything is deleted.
    if (!from_service && (capabilities_ & can_delete) == 0
        && std::any_of(ids.begin(), ids.end(), [](std::int64_t id) { return id >= 0; }))
        Gdb::raise<Gdb::Access_control_denied>("The service does not have \"delete\" capability.");
    Gdb::Query_filter filter;
    std::string subfields = quote_identifier(oid_field_);
    if (!geometry_field_.empty())
        subfields += ", " + quote_identifier(geometry_field_);
    filter.set_subfields(subfields);
    // The separator carries the inner quotes: ids 5 and 12 give in ('5', '12').
    filter.set_where_clause(quote_identifier(oid_field_) + " in ('" + mapped_ids(ids, "', '") + "')");
    // Ids that are really in the table; asked-for ids without a row are neither deleted nor
    // reported.
    std::vector<std::int64_t> found;
    Geometry::Envelope envelope;
    Gdb::Row_cursor cursor = table_->search(filter);
    while (cursor->next_row()) {
        found.push_back(cursor->get_object_id());
        if (geometry_field_.empty())
            continue;
        const Gdb::Row_value shape(cursor->bound_value(geometry_field_));
        if (const auto geometry = shape.is_null() ? nullptr : shape.get_geometry()) {
            Geometry::Envelope own;
            geometry->query_envelope(own);
            envelope.merge(own);
        }
    }
    // Ends the search before rows are deleted from the table it reads.
    cursor.reset();
    // Returning here also matters for the count: notify_changed would take an empty list as an
    // unknown change.
    if (found.empty())
        return;
    table_->delete_rows(found);
    std::vector<Row_change> changes;
    changes.reserve(found.size());
    for (std::int64_t id : found)
        changes.push_back({ id, Row_change::deleted });
    notify_changed(changes, envelope, false);
}

void Source::clear(bool include_local_edits)
{
    // A table without change tracking is emptied whatever the argument says; a tracked one loses
    // its local edits only on request.
    const bool all = table_->definition().is_change_tracked() ? include_local_edits : true;
    Gdb::Query_filter filter;
    filter.set_subfields(quote_identifier(oid_field_));
    // These are the ids to delete, not those that stay: the list starts with every row, and
    // locally changed ones are taken out below unless everything goes.
    std::vector<std::int64_t> kept;
    {
        Gdb::Row_cursor cursor = table_->search(filter);
        while (cursor->next_row())
            kept.push_back(cursor->get_object_id());
    }
    if (!all)
        kept.erase(std::remove_if(kept.begin(), kept.end(),
                       [&](std::int64_t id) { return table_->has_row_changed_since_sync(id); }),
            kept.end());
    Geometry::Envelope extent;
    // Must be measured before the deletion. It covers the whole table, so it can be larger than
    // the area of the deleted rows.
    if (const auto stored = table_->calculate_extent())
        extent.merge(*stored);
    if (all)
        table_->delete_all_rows();
    else if (!kept.empty())
        table_->delete_rows_unchecked(kept, true);
    std::vector<Row_change> changes;
    changes.reserve(kept.size());
    for (std::int64_t id : kept)
        changes.push_back({ id, Row_change::deleted });
    notify_changed(changes, extent, false);
}

void Source::set_change_tracked(bool enable, const std::string& service_name, std::int32_t sync_model)
{
    // Asking for the present state changes nothing, neither the table nor the replica.
    if (table_->definition().is_change_tracked() == enable)
        return;
    if (enable) {
        const Gdb::Sync_replica_info replica = Gdb::replica_info(database_);
        // A value-initialised id means there is no local replica yet; one is made before the table
        // is added to it.
        if (replica.replica_id == Gdb::Guid {})
            Gdb::create_local_replica(database_, service_name, sync_model);
    }
    // The change is made on a copy of the definition and reaches the table through alter_table.
    Gdb::Table_definition definition = table_->definition();
    definition.set_change_tracked(enable);
    Gdb::alter_table(database_, definition);
    // The rows held so far count as synced: only edits from now on are
    // local ones.
    if (enable && !database_->replica_has_dataset(table_name_))
        database_->add_to_local_replica(table_->definition(), 2);
}

bool Source::read_item_info(std::string& info, std::string& drawing) const
{
    // A negative id has no stored description to look up.
    if (source_id_ < 0)
        return false;
    // The items table is preferred when both exist; the id and info columns are named differently
    // in the two, so names and table must be chosen together.
    const bool items = Gdb::table_exists_by_name(*database_, service_items_table);
    if (!items && !Gdb::table_exists_by_name(*database_, service_layer_info_table))
        return false;
    const std::string id_column = items ? "ItemId" : "LayerId";
    const std::string info_column = items ? "ItemInfo" : "LayerInfo";
    Gdb::Query_filter filter;
    filter.set_where_clause(id_column + " == " + std::to_string(source_id_));
    Gdb::Row_cursor cursor
        = Gdb::Table::open(database_, items ? service_items_table : service_layer_info_table)->search(filter);
    if (!cursor->next_row())
        return false;
    const Gdb::Row_value text(cursor->bound_value(info_column));
    // A null column leaves the caller's string untouched, so a result of true means that the row
    // was found, not that either text was set.
    if (!text.is_null())
        info = text.get_string();
    if (has_advanced_drawing_info_) {
        const Gdb::Row_value advanced(cursor->bound_value("AdvancedDrawingInfo"));
        if (!advanced.is_null())
            drawing = advanced.get_string();
    }
    return true;
}

std::string Source::quote_identifier(const std::string& name)
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto bare = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; };
    // A letter followed by letters, digits or underscores needs no quotes; a name such as _id
    // starts with an underscore and gets them.
    if (name.empty() || (letter(name.front()) && std::all_of(name.begin() + 1, name.end(), bare)))
        return name;
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        // A quote inside the name is doubled, so that it does not end the identifier: a"b becomes
        // "a""b".
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string Source::guid_to_text(const Gdb::Guid& bytes)
{
    return Gdb::guid_to_string(bytes, true);
}

} // namespace Vexa_runtimecore::Map_renderer
