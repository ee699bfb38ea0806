/*
 * Opens a network's index together with its time-zone and traffic tables, then answers lookups by
 * source position and by time-zone index. The constructor checks the definition before it reads
 * the tables that depend on it. Source tables and their ids sit in two vectors parallel to the
 * definition's sources, both filled on demand under one mutex. The time conversions only read the
 * zone list and take no lock.
 */
#include "network_analyst/network/Transportation_network.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "network_analyst/index/Network_index.h"
#include "network_analyst/network/Time_zone_rules.h"
#include "network_analyst/network/network_index_path.h"

namespace Vexa_runtimecore::Geodatabase {

// Both caches get their full size here, one slot per source, so a lookup never resizes them. A
// null table or an id of -1 means not fetched yet.
Transportation_network::Transportation_network(
    std::shared_ptr<Database> database, Transportation_network_definition definition)
    : database_(std::move(database))
    , definition_(std::move(definition))
    , source_tables_(definition_.sources.size())
    , source_table_ids_(definition_.sources.size(), -1)
{
    Network_index::open(network_index_base_path(database_->path(), definition_.name()), schema_, sections_);
    if (!definition_.time_zone_attribute_name.empty()) {
        // A named time-zone attribute must be among the definition's attributes and must come with
        // a table name; otherwise opening fails here, before the table is read.
        if (definition_.attribute_index(definition_.time_zone_attribute_name) < 0
            || definition_.time_zone_table_name.empty())
            raise<Transportation_network_corrupt_exception>("Transportation_network::Transportation_network");
        read_time_zone_table_();
    }
    if (!definition_.traffic_data.profiles_table_name.empty())
        read_historical_profiles_table_();
}

Transportation_network::~Transportation_network()
{
    sections_.close();
}

void Transportation_network::check_source(std::int32_t source, const char* operation) const
{
    if (source < 0 || static_cast<std::size_t>(source) >= definition_.sources.size())
        raise<Common::Invalid_argument_exception>(operation);
}

std::shared_ptr<Table> Transportation_network::get_table_for_source(std::int32_t source)
{
    check_source(source, "Transportation_network::get_table_for_source");
    const std::lock_guard<std::mutex> lock(source_tables_lock_);
    std::shared_ptr<Table>& table = source_tables_[static_cast<std::size_t>(source)];
    // The lock is held while the table opens, so two threads asking for the same source open it
    // once and share the result.
    if (!table)
        table = open_table_by_name(*database_, definition_.sources[static_cast<std::size_t>(source)].name);
    return table;
}

std::int64_t Transportation_network::get_table_id_for_source(std::int32_t source)
{
    check_source(source, "Transportation_network::get_table_id_for_source");
    const auto i = static_cast<std::size_t>(source);
    const std::lock_guard<std::mutex> lock(source_tables_lock_);
    // An already opened table supplies the id from its own definition; otherwise only the
    // definition is fetched, and the table stays unopened.
    if (source_table_ids_[i] == -1) {
        source_table_ids_[i] = source_tables_[i]
            ? source_tables_[i]->definition().dsid()
            : get_table_definition_by_name(*database_, definition_.sources[i].name).dsid();
    }
    return source_table_ids_[i];
}

std::int32_t Transportation_network::get_source_for_table_id(std::int64_t table_id)
{
    const auto count = static_cast<std::int32_t>(definition_.sources.size());
    // No lock is taken around the loop, because each call locks the same non-recursive mutex
    // itself.
    for (std::int32_t source = 0; source < count; ++source)
        if (get_table_id_for_source(source) == table_id)
            return source;
    return -1;
}

std::int32_t Transportation_network::zone_at(std::int32_t index, const char* operation) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= zone_list_.size())
        raise<Common::Invalid_argument_exception>(operation);
    return zone_list_[static_cast<std::size_t>(index)];
}

std::int64_t Transportation_network::convert_utc_time_to_local_time(std::int32_t index, std::int64_t ms) const
{
    // Returning before zone_at keeps index 0 valid even when the zone list is empty.
    if (index == 0)
        return ms;
    return Time_zone_rules::utc_to_local(zone_at(index, "Transportation_network::convert_utc_time_to_local_time"), ms);
}

std::int64_t Transportation_network::convert_local_time_to_utc_time(std::int32_t index, std::int64_t ms) const
{
    if (index == 0)
        return ms;
    return Time_zone_rules::local_to_utc(zone_at(index, "Transportation_network::convert_local_time_to_utc_time"), ms);
}

} // namespace Vexa_runtimecore::Geodatabase
