#pragma once

#include "geodatabase/database/Item.h"
#include "network_analyst/index/Network_index_schema.h"
#include "network_analyst/index/Network_index_sections.h"
#include "network_analyst/network/Transportation_network_definition.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Database;
class Table;

// The profiles of a network's historical traffic, read whole when the
// network opens; all -1 and no values without traffic. The factor of
// profile p (from 1) in slice s lies at (p - 1) * slices_per_profile + (s -
// first_slice); a profile no row filled holds -1.
struct Historical_profiles
{
    // Milliseconds.
    std::int32_t slice_interval = -1;
    std::int32_t first_slice = -1;
    std::int32_t last_slice = -1;
    std::int32_t slices_per_profile = -1;
    std::int32_t profile_count = -1;
    std::vector<float> values;
};

// One opened network dataset: its definition, index, time zones and traffic
// profiles, read once and shared by every view and solve; only the tables of
// its sources are opened later, when first asked for, under a lock.
class Transportation_network : public Item
{
public:
    static constexpr std::int32_t network_item_type = 7;

    // Opens the index beside the database's file, then reads the time-zone
    // and profiles tables the definition names. A failure releases
    // everything made so far, the mapped index files included.
    Transportation_network(std::shared_ptr<Database> database, Transportation_network_definition definition);
    ~Transportation_network() override;
    Transportation_network(const Transportation_network&) = delete;
    Transportation_network& operator=(const Transportation_network&) = delete;

    std::int32_t item_type() const override { return network_item_type; }

    const std::shared_ptr<Database>& database() const { return database_; }
    const Transportation_network_definition& definition() const { return definition_; }
    const Network_index_schema& schema() const { return schema_; }
    const Network_index_sections& sections() const { return sections_; }
    // By the object ids of the time-zone table; entry 0 and rows that do not
    // exist are zone 0. Empty without a time-zone attribute.
    const std::vector<std::int32_t>& zone_list() const { return zone_list_; }
    const Historical_profiles& profiles() const { return profiles_; }

    // The source's table, opened on first use.
    std::shared_ptr<Table> get_table_for_source(std::int32_t source);
    // The catalog item id of the source's table, fetched on first use.
    std::int64_t get_table_id_for_source(std::int32_t source);
    // The first source whose table has the id; -1 when none has.
    std::int32_t get_source_for_table_id(std::int64_t table_id);

    // Index 0 leaves the time as it is; others take the zone of the zone
    // list's entry. An index outside the list is an invalid argument.
    std::int64_t convert_utc_time_to_local_time(std::int32_t index, std::int64_t ms) const;
    std::int64_t convert_local_time_to_utc_time(std::int32_t index, std::int64_t ms) const;

private:
    void read_time_zone_table_();
    void read_historical_profiles_table_();
    std::int32_t zone_at(std::int32_t index, const char* operation) const;
    void check_source(std::int32_t source, const char* operation) const;

    std::shared_ptr<Database> database_;
    Transportation_network_definition definition_;
    // Filled lazily under the lock.
    std::mutex source_tables_lock_;
    std::vector<std::shared_ptr<Table>> source_tables_;
    std::vector<std::int64_t> source_table_ids_;
    Network_index_schema schema_;
    Network_index_sections sections_;
    std::vector<std::int32_t> zone_list_;
    Historical_profiles profiles_;
};

// The network of that name in the geodatabase: the live one while someone
// holds it, else a new one read from the catalog. A name holding a path
// separator or ".." is an invalid argument "open_transportation_network".
std::shared_ptr<Transportation_network> open_transportation_network(
    const std::shared_ptr<Database>& database, const std::string& name);

// The definition stored in the catalog item of type 7 with that name.
Transportation_network_definition read_network_definition(Database& database, const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
