// A source's edits within the service's capabilities, its cached row count,
// its listeners, and clearing a change-tracked table around local edits.

#include "Cache_fixture.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/tables/Table.h"

namespace Data_source_test {

using namespace feature_cache_test;
// The facility that expect_failure compares in this file, next to code 3075 for a capability the
// service lacks and 3076 for a geometry outside the replica extent.
constexpr int geodatabase = Vexa_runtimecore::Common::facility_geodatabase;

// GoogleTest builds a new fixture for each test, so each one starts on a cache without layers. The
// cache is a member so that a test can drop it before the sqlite3 tool reads the file, or put a
// reopened one in its place.
struct Data_source : ::testing::Test
{
    // Adds the layer Points at index 0 with the given capabilities in place of the fixture's
    // "Query,Editing". The index fits because the cache has no source yet.
    std::shared_ptr<Cache::Feature_source> add(const std::string& capabilities)
    {
        std::string layer = point_layer_json("Points");
        // 13 is the length of "Query,Editing". The text has to stay in point_layer_json: without
        // it find returns npos and replace throws std::out_of_range.
        layer.replace(layer.find("Query,Editing"), 13, capabilities);
        return cache->add_feature_source(parsed(layer), 0);
    }
    // Has to stay declared above cache, whose initializer reads it: members are initialized in the
    // order of their declaration.
    std::filesystem::path path = geodatabase_test::scratch_path("source.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
};

TEST_F(Data_source, local_edits_need_the_capability_for_service_rows_only)
{
    auto source = add("Query");
    auto recorder = std::make_shared<Recorder>();
    source->add_data_changed_callback(recorder);
    // The last argument tells a row sent by the service (true) from a local edit (false). With
    // "Query" alone this add passes, and the same call with false is refused just below.
    const std::int64_t service_id = source->add_row(point_row(1, 1, "service"), true);
    // The sign matters for the rest of the test: an id of zero or more counts as a service row,
    // whose local update or delete needs the capability.
    EXPECT_GE(service_id, 0);
    expect_failure([&] { source->add_row(point_row(2, 2, "local"), false); }, 3075, geodatabase,
        "The service does not have \"create\" capability.");
    expect_failure(
        [&] {
            source->update_row(service_id, { { "NAME", Gdb::Row_value("x") } });
        },
        3075, geodatabase, "The service does not have \"update\" capability.");
    expect_failure(
        [&] {
            // One service id in the list is enough to ask for the capability, even behind a local
            // one. The whole call is refused, and the count of 1 below shows that the service row
            // is still there.
            source->delete_rows({ -5, service_id }, false);
        },
        3075, geodatabase, "The service does not have \"delete\" capability.");
    // Negative ids are local rows: no capability asked for.
    source->delete_rows({ -5 }, false);
    source->update_row(-5, { { "NAME", Gdb::Row_value("x") } });
    // One service row went in; the refused add of "local" left no row behind.
    EXPECT_EQ(source->row_count(), 1);
    // Only the service add and the negative update were reported; the
    // negative id names no row, so the update is reported without extent.
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0].changes, (std::vector<Mr::Row_change> { { service_id, Mr::Row_change::added } }));
    EXPECT_FALSE(recorder->calls[0].empty);
    // The extent of a single added point is the point itself, so (1, 1) gives an xmin of 1.
    EXPECT_EQ(recorder->calls[0].xmin, 1);
    cache.reset();
    // NAME still reads "service", so the refused update wrote nothing before it failed.
    EXPECT_EQ(sqlite(path, "select OBJECTID, NAME from Points;"), std::to_string(service_id) + "|service\n");
}

TEST_F(Data_source, reports_updates_with_old_and_new_envelopes_and_ignores_missing_ids)
{
    auto source = add("Query,Editing");
    auto recorder = std::make_shared<Recorder>();
    source->add_data_changed_callback(recorder);
    const std::int64_t id = source->add_row(point_row(1, 1, "a"), false);
    // Moves the row from (1, 1) to (5, 6), so that the old and the new position can be told apart
    // in the reported extent.
    source->update_row(id, point_row(5, 6, "b"));
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[1].changes, (std::vector<Mr::Row_change> { { id, Mr::Row_change::updated } }));
    // The extent covers both places, the one to erase and the one to draw: (1, 1) joined with (5,
    // 6) runs from 1 to 5 in x and from 1 to 6 in y. This line checks the old corner, the next one
    // the new.
    EXPECT_EQ(recorder->calls[1].xmin, 1);
    EXPECT_EQ(recorder->calls[1].ymax, 6);
    source->delete_rows({ 1000, 1001 }, false);
    // A delete that finds none of its ids makes no report at all, so the two calls from the add
    // and the update stand.
    EXPECT_EQ(recorder->calls.size(), 2u);
    source->delete_rows({ id, 1000 }, false);
    ASSERT_EQ(recorder->calls.size(), 3u);
    // Of the ids 1000 and id, the report names just the row that was there.
    EXPECT_EQ(recorder->calls[2].changes, (std::vector<Mr::Row_change> { { id, Mr::Row_change::deleted } }));
    // A delete reports where the row last stood, (5, 6) after the update. That extent has to be
    // read before the row is gone.
    EXPECT_EQ(recorder->calls[2].xmax, 5);
}

TEST_F(Data_source, caches_its_row_count_and_drops_listeners_that_are_gone)
{
    auto source = add("Query,Editing");
    for (int i = 0; i < 10; ++i)
        source->add_row(point_row(i, i, "r"), true);
    EXPECT_EQ(source->row_count(), 10);
    // Rows written past the source are not seen while the count follows
    // the reported changes...
    source->table()->insert_row(point_row(0, 0, "behind"), true);
    // The added and the deleted change cancel out, 10 + 1 - 1 = 10, although the table already
    // holds 11 rows.
    source->notify_changed({ { 100, Mr::Row_change::added }, { 100, Mr::Row_change::deleted } }, {}, false);
    EXPECT_EQ(source->row_count(), 10);
    // An update moves no count, so the cached 10 stays.
    source->notify_changed({ { 101, Mr::Row_change::updated } }, {}, false);
    EXPECT_EQ(source->row_count(), 10);
    // ...and an empty report or a full refresh has it read again.
    source->notify_changed({}, {}, false);
    // Read from the table again: the ten rows of the loop and the one written past the source.
    EXPECT_EQ(source->row_count(), 11);
    source->table()->insert_row(point_row(0, 0, "behind"), true);
    // The last argument asks for the full refresh. With false this update would leave the count at
    // 11.
    source->notify_changed({ { 102, Mr::Row_change::updated } }, {}, true);
    EXPECT_EQ(source->row_count(), 12);

    auto kept = std::make_shared<Recorder>();
    auto gone = std::make_shared<Recorder>();
    // Shows whether the source keeps a listener alive without keeping it alive itself.
    const std::weak_ptr<Recorder> watch = gone;
    source->add_data_changed_callback(gone);
    source->add_data_changed_callback(kept);
    // A null listener can be passed; the notifications below still reach the others.
    source->add_data_changed_callback(nullptr);
    gone.reset();
    // The source holds its listeners weakly: once the test gives up its own pointer the recorder
    // is destroyed, so whoever registers a listener has to keep it.
    EXPECT_TRUE(watch.expired());
    source->notify_changed({ { 1, Mr::Row_change::updated } }, {}, false);
    EXPECT_EQ(kept->calls.size(), 1u);
    // Removal goes by the address of the listener. The next notification no longer reaches it, and
    // its calls stay at one.
    source->remove_data_changed_callback(kept.get());
    source->notify_changed({ { 1, Mr::Row_change::updated } }, {}, false);
    EXPECT_EQ(kept->calls.size(), 1u);
}

TEST_F(Data_source, clearing_a_change_tracked_table_keeps_its_local_edits)
{
    auto source = add("Query,Editing");
    std::vector<std::int64_t> service_ids;
    for (int i = 0; i < 3; ++i)
        service_ids.push_back(source->add_row(point_row(i, i, "service"), true));
    // Tracking goes on after the three service rows are in, so that only the add and the update
    // that follow count as local edits.
    source->set_change_tracked(true, {}, 1);
    EXPECT_TRUE(source->table()->definition().is_change_tracked());
    const std::int64_t local = source->add_row(point_row(9, 9, "local"), false);
    // A row added locally to a tracked table gets a negative id, the sign by which the capability
    // checks tell local rows from service rows.
    EXPECT_LT(local, 0);
    source->update_row(service_ids[1], { { "NAME", Gdb::Row_value("edited") } });

    auto recorder = std::make_shared<Recorder>();
    source->add_data_changed_callback(recorder);
    // With false, rows that carry local edits stay. Of the four rows, the first and the third
    // service row go; the edited second one and the local one remain, which makes the count 2.
    source->clear(false);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].changes,
        (std::vector<Mr::Row_change> {
            { service_ids[0], Mr::Row_change::deleted }, { service_ids[2], Mr::Row_change::deleted } }));
    EXPECT_EQ(source->row_count(), 2);
    // With true the local edits go as well, and the report names the two rows that were left.
    source->clear(true);
    EXPECT_EQ(recorder->calls.back().changes.size(), 2u);
    EXPECT_EQ(source->row_count(), 0);
    cache.reset();
    EXPECT_EQ(sqlite(path, "select count(*) from Points; PRAGMA integrity_check;"), "0\nok\n");
}

// A replica made for the extent (2, 2)-(6, 6) in WGS 84, as a service
// hands it out; it is stored and read back when the cache opens.
void limit_replica_to_extent(Gdb::Database& database)
{
    const std::string document
        = "<Replica><QueryGeometry xsi:type=\"typens:EnvelopeN\"><XMin>2</XMin><YMin>2</YMin><XMax>6</XMax>"
          "<YMax>6</YMax><SpatialReference xsi:type=\"typens:GeographicCoordinateSystem\"><WKT></WKT>"
          "<XOrigin>-400</XOrigin><YOrigin>-400</YOrigin><XYScale>1000000000</XYScale><ZOrigin>-100000</ZOrigin>"
          "<ZScale>10000</ZScale><MOrigin>-100000</MOrigin><MScale>10000</MScale>"
          "<XYTolerance>8.9831528411952133e-09</XYTolerance><ZTolerance>0.001</ZTolerance>"
          "<MTolerance>0.001</MTolerance><HighPrecision>true</HighPrecision><WKID>4326</WKID>"
          "<LatestWKID>4326</LatestWKID></SpatialReference></QueryGeometry><Next/></Replica>";
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    // The ASSERT macros return without a value, so this function has to be void. A failure here
    // ends the function but not the test that called it.
    ASSERT_TRUE(reader.enter_element());
    // A local copy of the definition: the new geometry reaches the database only through
    // store_replica at the end.
    Gdb::Sync_replica_definition replica = database.required_replica();
    replica.QueryGeometry.read_xml(reader);
    ASSERT_TRUE(replica.QueryGeometry.geometry);
    database.store_replica(replica);
}

// Reopened from a sync-enabled file, a layer takes its replica's extent:
// local and service geometries must meet it, rows without a geometry pass,
// and nothing is written when one is refused.
TEST_F(Data_source, geometries_outside_the_replica_extent_are_refused)
{
    add("Query,Editing")->set_change_tracked(true, "service", 0);
    limit_replica_to_extent(*cache->database());
    cache.reset();
    cache = Cache::open(path.string(), false);
    ASSERT_EQ(cache->feature_sources().size(), 1u);
    const auto source = cache->feature_sources()[0];

    // The point (3, 3) lies within 2 to 6 on both axes; (9, 9) below lies beyond both.
    const std::int64_t inside = source->add_row(point_row(3, 3, "in"), false);
    expect_failure([&] { source->add_row(point_row(9, 9, "out"), false); }, 3076, geodatabase,
        "New geometries must be within the replica extent.");
    expect_failure([&] { source->add_row(point_row(9, 9, "out"), true); }, 3076, geodatabase,
        "New geometries must be within the replica extent.");
    const std::int64_t bare = source->add_row({ { "NAME", Gdb::Row_value("no shape") } }, false);
    expect_failure(
        [&] {
            // (8, 1) is outside on both axes, as 8 is above 6 and 1 is below 2.
            source->update_row(
                inside, { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(8, 1)) } });
        },
        // spelled as published; do not correct
        3076, geodatabase, "Updated geometries must with within the replica extent.");
    // An update without SHAPE brings no new geometry to test against the extent, so it passes.
    source->update_row(inside, { { "NAME", Gdb::Row_value("renamed") } });

    // A service page stops at the first feature outside.
    Vexa_runtimecore::Common::JSON_parser parser(
        R"({"features":[{"geometry":{"x":4,"y":4},"attributes":{"OBJECTID":40,"NAME":"page"}},)"
        R"({"geometry":{"x":20,"y":4},"attributes":{"OBJECTID":41,"NAME":"far"}},)"
        R"({"geometry":{"x":5,"y":5},"attributes":{"OBJECTID":42,"NAME":"after"}}]})");
    // The feature at (4, 4) is stored, the one at x = 20 raises the error, and the one at (5, 5)
    // is not reached although it lies inside. Rows stored before the failure stay.
    expect_failure([&] { source->add_features(parser, true); }, 3076, geodatabase,
        "New geometries must be within the replica extent.");
    cache.reset();
    // The three rows that were let through, sorted by name; "far", "after" and both rows named
    // "out" are absent.
    EXPECT_EQ(sqlite(path, "select group_concat(NAME, ',') from (select NAME from Points_evw order by NAME);"),
        "no shape,page,renamed\n");
    EXPECT_NE(bare, inside);
}

} // namespace Data_source_test
