/*
 * Loads two tables of a network into memory, laid out so that a row's data is found by its object
 * id without a search. Both methods size their storage from the row count, refuse object ids
 * outside 1 to that count, and place each row by its id, whatever order the cursor gives. Table
 * and slice field names come from the definition, which must be filled beforehand, as must the
 * database.
 */
#include "network_analyst/network/Transportation_network.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"
#include "network_analyst/network/Time_zone_rules.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Profiles beyond this many values would take more memory than any network
// needs; such a table is taken for corrupt before anything is allocated.
constexpr std::int64_t most_profile_values = std::int64_t(1) << 26;

// The two end iterators make texts of different length unequal. The cast is needed because tolower
// is undefined for negative char values.
bool equal_ignoring_case(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

[[noreturn]] void corrupt_profiles()
{
    raise<Transportation_network_corrupt_exception>("Transportation_network::read_historical_profiles_table_");
}

} // namespace

void Transportation_network::read_time_zone_table_()
{
    const std::shared_ptr<Table> table = open_table_by_name(*database_, definition_.time_zone_table_name);
    const std::int64_t rows = table->row_count();
    // One entry more than there are rows: ids start at 1, so entry 0 belongs to no row and stays
    // 0.
    zone_list_.assign(static_cast<std::size_t>(rows) + 1, 0);
    Query_filter all_rows;
    Row_cursor cursor = table->search(all_rows);
    while (cursor->next_row()) {
        const std::int64_t object_id = cursor->get_object_id();
        if (object_id < 1 || object_id > rows)
            raise<Transportation_network_corrupt_exception>("Transportation_network::read_time_zone_table_");
        zone_list_[static_cast<std::size_t>(object_id)]
            = Time_zone_rules::zone_number_for_windows_name(cursor->bound_value("MSTIMEZONE").get_string());
    }
}

void Transportation_network::read_historical_profiles_table_()
{
    const Traffic_data& traffic = definition_.traffic_data;
    // The traffic evaluator divides times of day by the slice duration.
    if (traffic.time_slice_duration <= 0)
        corrupt_profiles();
    const std::shared_ptr<Table> table = open_table_by_name(*database_, traffic.profiles_table_name);
    const std::vector<Field_definition> fields = table->definition().get_fields();
    const auto named = [&](const std::string& name) {
        return [&name](const Field_definition& field) { return equal_ignoring_case(field.name(), name); };
    };
    const auto first = std::find_if(fields.begin(), fields.end(), named(traffic.first_time_slice_field_name));
    // Searching on from the first field keeps the last one from lying before it, so the slice
    // count below is at least 1.
    const auto last = std::find_if(first, fields.end(), named(traffic.last_time_slice_field_name));
    if (first == fields.end() || last == fields.end())
        corrupt_profiles();
    const auto slices = static_cast<std::int32_t>(last - first + 1);
    const std::int64_t rows = table->row_count();
    // Dividing the limit avoids an overflow in rows * slices: with 288 slices, 233016 rows pass
    // and 233017 fail.
    if (rows > most_profile_values / slices)
        corrupt_profiles();

    profiles_.slice_interval = traffic.time_slice_duration * 60000;
    profiles_.slices_per_profile = slices;
    // A start of 360 with a duration of 5 gives slice 72; with 168 slices the last one is then
    // 239.
    profiles_.first_slice = traffic.first_time_slice_start / traffic.time_slice_duration;
    profiles_.last_slice = profiles_.first_slice + slices - 1;
    profiles_.profile_count = static_cast<std::int32_t>(rows);
    profiles_.values.assign(static_cast<std::size_t>(rows * slices), -1.0f);
    // Without a base travel time the profiles hold speeds: their inverses
    // scale a travel time.
    const bool invert = traffic.base_travel_time_field_name.empty();

    Query_filter all_rows;
    Row_cursor cursor = table->search(all_rows);
    while (cursor->next_row()) {
        const std::int64_t object_id = cursor->get_object_id();
        if (object_id < 1 || object_id > rows)
            corrupt_profiles();
        // Profiles lie one after another: with 288 slices, id 3 starts at value 576.
        float* values = profiles_.values.data() + (object_id - 1) * slices;
        // Every field between the first and the last counts as a slice, in the table's field
        // order.
        for (auto field = first; field != last + 1; ++field) {
            const double value = cursor->bound_value(field->name()).get_double();
            values[field - first] = static_cast<float>(invert ? 1.0 / value : value);
        }
    }
}

} // namespace Vexa_runtimecore::Geodatabase
