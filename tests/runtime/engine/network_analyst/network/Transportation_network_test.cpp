/*
 * Exercises opening a transportation network from a geodatabase and what the open network then
 * answers: time conversion, traffic profiles and the tables behind its sources. Tests that need
 * data build their own city geodatabase, and several store an altered copy of the sample
 * definition in it before opening it by name. Opening reads the definition from the catalog, the
 * side tables for zones and profiles, and index files that are mapped into memory. Failures are
 * told apart by exception type and by a message that names the function which refused.
 */
#include "network_fixture.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/tables/table_lookup.h"
#include "network_analyst/network/Time_zone_rules.h"
#include "network_analyst/network/Transportation_network.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Transportation_network_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Transportation_network;

// Kind is given explicitly and Call is deduced. An exception of an unrelated type is not caught
// here and goes on to the test framework, which reports it as a failure. The message is compared
// as well, because one exception type is thrown from several places.
template <typename Kind, typename Call>
void expect_failure(const std::string& message, Call call)
{
    try {
        call();
        ADD_FAILURE() << "no failure, expected " << message;
    } catch (const Kind& e) {
        EXPECT_EQ(e.message(), message);
    }
}

// Linux lists the files mapped into the process in /proc/self/maps, one mapping to a line, so this
// tells whether an index file is still held. Where the list cannot be opened the answer is false.
bool maps_a_file_of(const std::string& part)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(Transportation_network, opens_one_live_network_per_name)
{
    network_fixture::City city = network_fixture::make_city("shared");
    // A weak pointer watches the network without keeping it alive; a shared one here would defeat
    // the expiry check below.
    std::weak_ptr<Transportation_network> first;
    {
        const auto network = Gdb::open_transportation_network(city.database, "City_ND");
        first = network;
        // While one owner lives, opening the same name gives the same object, not an equal copy.
        EXPECT_EQ(Gdb::open_transportation_network(city.database, "City_ND"), network);
        EXPECT_EQ(network->item_type(), 7);
        EXPECT_EQ(network->definition().name(), "City_ND");
        EXPECT_EQ(network->definition().sources.size(), 5u);
        EXPECT_EQ(network->schema().junction_count, 2);
        EXPECT_TRUE(maps_a_file_of("city.tn/City_ND_"));
    }
    // Leaving the block dropped the last owner of the test, so whatever remembers open networks by
    // name must not own them. The next call has to build a new one.
    EXPECT_TRUE(first.expired());
    const auto again = Gdb::open_transportation_network(city.database, "City_ND");
    EXPECT_TRUE(again);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Gdb::open_transportation_network(city.database, "City_ND"), again);
}

TEST(Transportation_network, reads_its_zone_list_and_converts_through_it)
{
    network_fixture::City city = network_fixture::make_city("zones");
    const auto network = Gdb::open_transportation_network(city.database, "City_ND");
    // The list holds one zone number per entry, and the conversions take a position in this list,
    // not a zone number: position 1 is Caracas and 2 is Kolkata.
    const std::vector<std::int32_t> expected { 0, Gdb::Time_zone_rules::zone_number("America/Caracas"),
        Gdb::Time_zone_rules::zone_number("Asia/Kolkata"), 0 };
    EXPECT_EQ(network->zone_list(), expected);
    const std::int64_t change = 1197183600000;
    // 16200000 ms is 4.5 hours, the Caracas offset from this instant on; one millisecond earlier
    // it is 14400000 ms, or 4 hours.
    EXPECT_EQ(network->convert_utc_time_to_local_time(1, change), change - 16200000);
    EXPECT_EQ(network->convert_utc_time_to_local_time(1, change - 1), change - 1 - 14400000);
    EXPECT_EQ(network->convert_local_time_to_utc_time(2, 43200000), 43200000 - 19800000);
    // Positions 0 and 3 hold zone number 0, so times pass through them unchanged.
    for (const std::int32_t unchanged : { 0, 3 }) {
        EXPECT_EQ(network->convert_utc_time_to_local_time(unchanged, change), change);
        EXPECT_EQ(network->convert_local_time_to_utc_time(unchanged, change), change);
    }
    // The list has four entries, so -1 and 4 are the nearest positions outside it.
    for (const std::int32_t outside : { -1, 4 }) {
        expect_failure<Vexa_runtimecore::Common::Invalid_argument_exception>(
            "Transportation_network::convert_utc_time_to_local_time",
            [&] { network->convert_utc_time_to_local_time(outside, 0); });
        expect_failure<Vexa_runtimecore::Common::Invalid_argument_exception>(
            "Transportation_network::convert_local_time_to_utc_time",
            [&] { network->convert_local_time_to_utc_time(outside, 0); });
    }
}

TEST(Transportation_network, reads_the_profiles_table)
{
    network_fixture::City city = network_fixture::make_city("profiles");
    const auto network = Gdb::open_transportation_network(city.database, "City_ND");
    const Gdb::Historical_profiles& profiles = network->profiles();
    // The interval is in milliseconds, and slices are counted in intervals from the start of the
    // day. Three slices from number 30 end at 30 + 3 - 1 = 32, and two profiles of three slices
    // give the six values below.
    EXPECT_EQ(profiles.slice_interval, 15 * 60000);
    EXPECT_EQ(profiles.first_slice, 30);
    EXPECT_EQ(profiles.slices_per_profile, 3);
    EXPECT_EQ(profiles.last_slice, 32);
    EXPECT_EQ(profiles.profile_count, 2);
    // Speeds, inverted without a base travel time field.
    const std::vector<float> inverted { 2.0f, 4.0f, 1.0f, 0.5f, 0.25f, 1.25f };
    EXPECT_EQ(profiles.values, inverted);

    Gdb::Transportation_network_definition definition = network_samples::city_definition();
    definition.set_name("Travel_ND");
    // The start is in minutes: 420 / 15 gives slice 28.
    definition.traffic_data.first_time_slice_start = 420;
    definition.traffic_data.base_travel_time_field_name = "BaseTime";
    network_fixture::store_network(city, definition);
    const auto travel = Gdb::open_transportation_network(city.database, "Travel_ND");
    EXPECT_EQ(travel->profiles().first_slice, 28);
    // With a base travel time field the stored number is kept, so 0.5 stays 0.5; without one it
    // was inverted to 2.0 above.
    EXPECT_EQ(travel->profiles().values[0], 0.5f);
}

TEST(Transportation_network, opens_without_time_zones_and_profiles)
{
    network_fixture::City city = network_fixture::make_city("plain", false);
    Gdb::Transportation_network_definition definition = network_samples::city_definition();
    definition.set_name("Plain_ND");
    // An empty attribute name switches the zone table off, and default traffic data does the same
    // for the profiles.
    definition.time_zone_attribute_name.clear();
    definition.traffic_data = {};
    network_fixture::store_network(city, definition);
    const auto network = Gdb::open_transportation_network(city.database, "Plain_ND");
    EXPECT_TRUE(network->zone_list().empty());
    // -1 marks profiles that were not read, which differs from a table with zero profiles.
    EXPECT_EQ(network->profiles().slice_interval, -1);
    EXPECT_EQ(network->profiles().profile_count, -1);
    EXPECT_TRUE(network->profiles().values.empty());
    // With no zone list, position 0 is not refused as out of range; the time comes back unchanged.
    EXPECT_EQ(network->convert_utc_time_to_local_time(0, 5), 5);
}

// The reader refuses an empty evaluator data set, so the writer never
// stores one: the catalog keeps no item that could not open again.
TEST(Transportation_network, is_never_stored_with_an_assignment_without_evaluator_data)
{
    network_fixture::City city = network_fixture::make_city("empty_evaluator_data", false);
    Gdb::Transportation_network_definition definition = network_samples::city_definition();
    ASSERT_FALSE(definition.assignments.empty());
    // Only the last assignment is spoiled, so the check has to reach past the good ones before it.
    definition.assignments.back().evaluator_data.clear();
    expect_failure<Vexa_runtimecore::Common::Invalid_argument_exception>(
        "Transportation_network_definition::write_assignments", [&] {
            city.database->catalog()->insert_item({ 7, definition.name() }, definition, nullptr);
        });
    // The failed write must leave no catalog entry under this name.
    EXPECT_FALSE(city.database->catalog()->item_exists({ 7, definition.name() }));
}

TEST(Transportation_network, refuses_corrupt_settings_and_tables)
{
    using Corrupt = Gdb::Transportation_network_corrupt_exception;
    network_fixture::City city = network_fixture::make_city("corrupt", false);
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(Gdb::Transportation_network_definition&);
        const char* message;
    };
    // Each case spoils one aspect of an otherwise good definition, and the message tells whether
    // the constructor itself or the reading of the profiles refused it.
    const Case cases[] = {
        { "No_zone_attribute_ND",
            [](Gdb::Transportation_network_definition& d) { d.time_zone_attribute_name = "Zone"; },
            "Transportation_network::Transportation_network" },
        { "No_zone_table_ND", [](Gdb::Transportation_network_definition& d) { d.time_zone_table_name.clear(); },
            "Transportation_network::Transportation_network" },
        { "Zero_slices_ND", [](Gdb::Transportation_network_definition& d) { d.traffic_data.time_slice_duration = 0; },
            "Transportation_network::read_historical_profiles_table_" },
        { "Reversed_slices_ND",
            [](Gdb::Transportation_network_definition& d) {
                std::swap(d.traffic_data.first_time_slice_field_name, d.traffic_data.last_time_slice_field_name);
            },
            "Transportation_network::read_historical_profiles_table_" },
        { "Missing_slice_ND",
            [](Gdb::Transportation_network_definition& d) { d.traffic_data.last_time_slice_field_name = "Late"; },
            "Transportation_network::read_historical_profiles_table_" },
    };
    // Every case has its own name, so its catalog item and index files cannot be confused with
    // those of the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gdb::Transportation_network_definition definition = network_samples::city_definition();
        definition.set_name(c.name);
        c.change(definition);
        network_fixture::store_network(city, definition);
        expect_failure<Corrupt>(c.message, [&] { Gdb::open_transportation_network(city.database, c.name); });
        // Nothing of it stays: no mapped index file, no cached network.
        EXPECT_FALSE(maps_a_file_of(std::string("/") + c.name + "_"));
        // The second attempt must fail in the same way; a half-built network left under the name
        // would be handed out instead.
        expect_failure<Corrupt>(c.message, [&] { Gdb::open_transportation_network(city.database, c.name); });
    }

    // Object ids 1, 2 and 4 with three rows: 4 lies beyond the row count.
    network_fixture::add_profile(*city.profiles, 1, 1, 1);
    network_fixture::add_profile(*city.profiles, 1, 1, 1);
    city.profiles->delete_rows({ 3 });
    // One row is added and an earlier one removed, so the row count is as before while the newest
    // object id lies beyond it.
    city.time_zones->insert_row({ { "MSTIMEZONE", Gdb::Row_value("UTC") } });
    city.time_zones->delete_rows({ 2 });
    network_fixture::store_network(city, network_samples::city_definition());
    // Both tables are corrupt by now, and the zone table is the one reported, so it is read before
    // the profiles.
    expect_failure<Corrupt>("Transportation_network::read_time_zone_table_",
        [&] { Gdb::open_transportation_network(city.database, "City_ND"); });
    Gdb::Transportation_network_definition without_zones = network_samples::city_definition();
    without_zones.set_name("Profiles_ND");
    // Without a zone attribute the corrupt zone table is not consulted, which lets the open get as
    // far as the profiles.
    without_zones.time_zone_attribute_name.clear();
    network_fixture::store_network(city, without_zones);
    expect_failure<Corrupt>("Transportation_network::read_historical_profiles_table_",
        [&] { Gdb::open_transportation_network(city.database, "Profiles_ND"); });
}

TEST(Transportation_network, refuses_profiles_beyond_two_to_the_26_values_before_reading_them)
{
    network_fixture::City city = network_fixture::make_city("huge", false);
    // 1000 slices of 67109 profiles: 2^26 + 1000 values.
    std::vector<std::pair<std::string, Gdb::Value_type>> slices;
    // Each slice is a column of its own, so the table is 1000 value columns wide.
    for (int i = 0; i < 1000; ++i)
        slices.push_back({ "Slice_" + std::to_string(i), Gdb::Value_type::float64 });
    network_fixture::make_table(city.database, "HugeProfiles", slices);
    // 67109 rows of 1000 slices make 67109000 values against a limit of 67108864; one row fewer
    // would stay below it. Only the object ids are inserted, running from 1 without a gap, so the
    // table is quick to fill and its ids fit the row count.
    city.database->connection().execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                                        "67109) insert into HugeProfiles(ObjectID) select i from n");
    Gdb::Transportation_network_definition definition = network_samples::city_definition();
    definition.set_name("Huge_ND");
    definition.time_zone_attribute_name.clear();
    definition.traffic_data = { "HugeProfiles", 1, 0, "Slice_0", "Slice_999", "" };
    network_fixture::store_network(city, definition);
    expect_failure<Gdb::Transportation_network_corrupt_exception>(
        "Transportation_network::read_historical_profiles_table_",
        [&] { Gdb::open_transportation_network(city.database, "Huge_ND"); });
}

TEST(Transportation_network, keeps_the_name_out_of_other_paths)
{
    network_fixture::City city = network_fixture::make_city("names");
    // The name becomes part of the index file path, so separators of both kinds, ".." and an empty
    // name are refused as invalid arguments.
    for (const char* name : { "../City_ND", "a/b", "a\\b", "..", "" }) {
        try {
            Gdb::open_transportation_network(city.database, name);
            ADD_FAILURE() << name;
        } catch (const Vexa_runtimecore::Common::Invalid_argument_exception& e) {
            EXPECT_EQ(e.code(), 3);
            EXPECT_EQ(e.message(), "open_transportation_network");
        }
    }
    // A well-formed name that is not stored gives a different exception, so callers can tell a bad
    // name from a missing network.
    EXPECT_THROW(Gdb::open_transportation_network(city.database, "Elsewhere_ND"), Gdb::Item_not_found_exception);
}

TEST(Transportation_network, places_the_index_beside_the_geodatabase)
{
    // The .geodatabase ending is replaced by .tn, and other dots stay: x.y.geodatabase becomes
    // x.y.tn, and the dot in /data.d is left alone. The separator added is the last one used in
    // the path, as the mixed C:\maps/x.y row shows, or a slash if there is none.
    const std::pair<const char*, const char*> rows[] = {
        { "D:\\maps\\city.geodatabase", "D:\\maps\\city.tn\\Streets_ND" },
        { "C:\\a.b\\net.geodatabase", "C:\\a.b\\net.tn\\Streets_ND" },
        { "/data/city.geodatabase", "/data/city.tn/Streets_ND" },
        { "/data.d/city", "/data.d/city.tn/Streets_ND" },
        { "city.geodatabase", "city.tn/Streets_ND" },
        { "city", "city.tn/Streets_ND" },
        { "C:\\maps/x.y.geodatabase", "C:\\maps/x.y.tn/Streets_ND" },
    };
    for (const auto& [path, base] : rows)
        EXPECT_EQ(Gdb::network_index_base_path(path, "Streets_ND"), base) << path;
}

TEST(Transportation_network, finds_the_tables_of_its_sources)
{
    network_fixture::City city = network_fixture::make_city("sources");
    const auto network = Gdb::open_transportation_network(city.database, "City_ND");
    const auto ferries = network->get_table_for_source(1);
    EXPECT_EQ(ferries->definition().name(), "Ferries");
    EXPECT_TRUE(ferries->definition().is_feature_class());
    // A second request returns the same table object, not a newly opened one.
    EXPECT_EQ(network->get_table_for_source(1), ferries);
    const std::int64_t turns_id = Gdb::get_table_definition_by_name(*city.database, "Turns").dsid();
    EXPECT_EQ(network->get_table_id_for_source(4), turns_id);
    EXPECT_EQ(network->get_table_id_for_source(1), ferries->definition().dsid());
    // The lookup also works backwards, from table id to source number; a table that is no source,
    // such as the zone table, gives -1.
    EXPECT_EQ(network->get_source_for_table_id(turns_id), 4);
    const std::int64_t zones_id = city.time_zones->definition().dsid();
    EXPECT_EQ(network->get_source_for_table_id(zones_id), -1);
    // The network has five sources, numbered 0 to 4, so these are the nearest numbers outside.
    for (const std::int32_t outside : { -1, 5 }) {
        expect_failure<Vexa_runtimecore::Common::Invalid_argument_exception>(
            "Transportation_network::get_table_for_source", [&] { network->get_table_for_source(outside); });
        expect_failure<Vexa_runtimecore::Common::Invalid_argument_exception>(
            "Transportation_network::get_table_id_for_source", [&] { network->get_table_id_for_source(outside); });
    }
}

} // namespace Transportation_network_test
