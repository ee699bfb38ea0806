// Query replies of the service stored into a layer: replaced copies,
// locally edited features kept, and replies of the wrong shape refused
// after the features before the fault were stored.

#include "Cache_fixture.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/sqlite/Sqlite_database.h"
#include "geodatabase/tables/Table.h"
#include "map_renderer/features/Transaction.h"

namespace Service_features_test {

using namespace feature_cache_test;
constexpr int map_rendering = Vexa_runtimecore::Common::facility_map_rendering;

std::string feature_json(int id, double x, double y, const std::string& name)
{
    return "{\"geometry\":{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y)
        + "},\"attributes\":{\"OBJECTID\":" + std::to_string(id) + ",\"NAME\":" + json_text(name) + "}}";
}

std::string upper_case(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string reply(const std::vector<std::string>& features, const std::string& wkid = "4326")
{
    std::string text = "{\"objectIdFieldName\":\"OBJECTID\",\"features\":[";
    for (std::size_t i = 0; i < features.size(); ++i)
        text += (i > 0 ? "," : "") + features[i];
    return text + "],\"spatialReference\":{\"wkid\":" + wkid + "},\"exceededTransferLimit\":false}";
}

struct Service_features : ::testing::Test
{
    void store(const std::string& text)
    {
        Vexa_runtimecore::Common::JSON_parser parser(text);
        source->add_features(parser, true);
    }
    // A page stored in a cache transaction, which commits what the page
    // stored before a fault as well.
    void store_in_transaction(const std::string& text)
    {
        Cache::Transaction batch(*cache);
        try {
            store(text);
        } catch (const Vexa_runtimecore::Common::Exception&) {
            batch.commit();
            throw;
        }
        batch.commit();
    }
    // The current rows: a change-tracked table keeps them in its editable
    // view, beside its archived versions.
    std::string names(const char* rows = "Points")
    {
        return sqlite(path,
            std::string("select group_concat(OBJECTID || '=' || NAME, ' ') from (select * from ") + rows
                + " order by OBJECTID);");
    }

    std::filesystem::path path = geodatabase_test::scratch_path("features.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source = cache->add_feature_source(parsed(point_layer_json("Points")), 0);
};

TEST_F(Service_features, a_later_page_replaces_stored_copies_but_not_local_edits)
{
    store(reply({ feature_json(1, 1, 1, "a"), feature_json(2, 2, 2, "b"), feature_json(3, 3, 3, "c") }));
    EXPECT_EQ(names(), "1=a 2=b 3=c\n");
    source->set_change_tracked(true, {}, 1);
    source->update_row(2, { { "NAME", Gdb::Row_value("edited") } });

    auto recorder = std::make_shared<Recorder>();
    source->add_data_changed_callback(recorder);
    store(reply({ feature_json(1, 5, 5, "a2"), feature_json(2, 6, 6, "b2") }));
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0].changes, (std::vector<Mr::Row_change> { { 1, Mr::Row_change::deleted } }));
    EXPECT_EQ(recorder->calls[1].changes, (std::vector<Mr::Row_change> { { 1, Mr::Row_change::added } }));
    EXPECT_EQ(names("Points_evw"), "1=a2 2=edited 3=c\n");
    // The edited feature is skipped and its id answered.
    EXPECT_EQ(source->add_feature(*parsed(feature_json(2, 7, 7, "b3")), true), 2);
    // A feature without an object id is a new row.
    const std::int64_t fresh = source->add_feature(*parsed(R"({"attributes":{"NAME":"new"}})"), true);
    EXPECT_NE(fresh, 1);
    EXPECT_NE(fresh, 2);
    EXPECT_NE(fresh, 3);
    EXPECT_EQ(sqlite(path, "PRAGMA integrity_check;"), "ok\n");
}

// Service pages written into a change-tracked table carry the replica's
// acknowledged generation: nothing of them is a local edit or goes into an
// upload, and replacing a copy leaves no archived version behind. A local
// edit afterwards is one, in either sync model.
TEST_F(Service_features, service_rows_of_a_change_tracked_table_are_not_local_edits)
{
    for (const std::int32_t sync_model : { 1, 0 }) {
        SCOPED_TRACE(sync_model);
        const std::string name = "Tracked" + std::to_string(sync_model);
        path = geodatabase_test::scratch_path(name + ".geodatabase");
        cache = Cache::create(path.string(), false);
        source = cache->add_feature_source(parsed(point_layer_json(name)), 0);
        source->set_change_tracked(true, "service", sync_model);
        Gdb::Table& table = *source->table();
        const auto nothing_changed = [&] {
            EXPECT_FALSE(table.has_changes_since(Gdb::Moment_kind::last_sync));
            for (std::int64_t id : { 1, 2, 3 })
                EXPECT_FALSE(table.has_row_changed_since_sync(id)) << id;
        };

        store(reply({ feature_json(1, 1, 1, "a"), feature_json(2, 2, 2, "b"), feature_json(3, 3, 3, "c") }));
        nothing_changed();
        {
            // Inside the cache's transaction the page is written the same way.
            Cache::Transaction batch(*cache);
            store(reply({ feature_json(1, 5, 5, "a2"), feature_json(2, 6, 6, "b2") }));
            batch.commit();
        }
        nothing_changed();
        // Only the current versions are stored: a replaced service copy is
        // gone, not archived.
        EXPECT_EQ(sqlite(path, "select count(*) from " + name + ";"), "3\n");
        EXPECT_EQ(names((name + "_evw").c_str()), "1=a2 2=b2 3=c\n");

        source->update_row(2, { { "NAME", Gdb::Row_value("edited") } });
        EXPECT_TRUE(table.has_row_changed_since_sync(2));
        EXPECT_FALSE(table.has_row_changed_since_sync(1));
        EXPECT_TRUE(table.has_changes_since(Gdb::Moment_kind::last_sync));
        // The edited feature stays, and the one deleted here stays deleted:
        // the next page passes both by.
        source->delete_rows({ 3 }, false);
        store(reply({ feature_json(2, 7, 7, "b3"), feature_json(3, 8, 8, "c3") }));
        EXPECT_EQ(names((name + "_evw").c_str()), "1=a2 2=edited\n");
        // Clearing without the local edits drops exactly the service rows.
        source->clear(false);
        EXPECT_EQ(names((name + "_evw").c_str()), "2=edited\n");
        EXPECT_FALSE(table.service_edit_mode());
        EXPECT_FALSE(table.database()->connection().generation_override());
        EXPECT_EQ(sqlite(path, "PRAGMA integrity_check;"), "ok\n");
        source.reset();
        cache.reset();
    }
}

// A reply's reference is taken when it names the layer's coordinate system
// in another form: a latest id beside the id, another id of Web Mercator,
// its definition as text, the same text in any letter case. Another system
// is refused.
TEST_F(Service_features, equivalent_spatial_references_are_accepted_and_others_refused)
{
    const std::string wkt = R"(PROJCS[\"Local\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",)"
                            R"(SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],)"
                            R"(UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],)"
                            R"(PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],)"
                            R"(PARAMETER[\"Central_Meridian\",12.0],PARAMETER[\"Scale_Factor\",0.9996],)"
                            R"(PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]])";
    const std::string wgs84_text = R"({"wkt":"GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",)"
                                   R"(SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],)"
                                   R"(UNIT[\"Degree\",0.0174532925199433]]"})";
    const struct
    {
        std::string layer;
        std::string reply;
        bool accepted;
    } cases[] = {
        { R"({"wkid":4326})", R"({"wkid":4326,"latestWkid":4326})", true },
        { R"({"wkid":102100,"latestWkid":3857})", R"({"wkid":3857})", true },
        { R"({"wkid":3857})", R"({"wkid":3785})", true },
        { R"({"wkid":4326})", wgs84_text, true },
        { R"({"wkt":")" + wkt + R"("})", R"({"wkt":")" + wkt + R"("})", true },
        { R"({"wkt":")" + wkt + R"("})", R"({"wkt":")" + upper_case(wkt) + R"("})", true },
        { R"({"wkid":4326})", R"({"wkid":4269})", false },
        { R"({"wkid":3857})", R"({"wkid":4326})", false },
        { R"({"wkid":4326})", R"({"wkt":")" + wkt + R"("})", false },
    };
    std::int32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer + " / " + c.reply);
        std::string layer = point_layer_json("Sr" + std::to_string(id), {}, {}, id);
        const std::string default_reference = R"({"wkid":4326})";
        layer.replace(layer.find(default_reference), default_reference.size(), c.layer);
        auto other = cache->add_feature_source(parsed(layer), id);
        ++id;
        const std::string text
            = "{\"features\":[" + feature_json(1, 1, 1, "a") + "],\"spatialReference\":" + c.reply + "}";
        Vexa_runtimecore::Common::JSON_parser parser(text);
        if (c.accepted)
            EXPECT_NO_THROW(other->add_features(parser, true));
        else
            expect_failure([&] { other->add_features(parser, true); }, 3, map_rendering,
                "spatial reference does not match the feature source.");
        // The feature listed before the reference is stored either way.
        EXPECT_EQ(other->row_count(), 1);
    }
    // A layer reference without an id is kept as its text.
    cache.reset();
    EXPECT_EQ(sqlite(path, "select instr(Definition, 'Central_Meridian') > 0 from GDB_Items where Name = 'main.Sr5';"),
        "1\n");
}

// Inside the cache's transaction a page raises the table's row-id base once,
// to where raising it by each row leaves it: a feature without an id in the
// middle of a change-tracked page takes its id from the base the rows before
// it raised, and a page that fails halfway still covers what it stored.
TEST_F(Service_features, a_page_in_a_transaction_leaves_the_row_id_base_as_row_by_row_storing_does)
{
    const std::string page = reply({ feature_json(7, 1, 1, "a"), feature_json(12, 2, 2, "b"),
        R"({"geometry":{"x":3,"y":3},"attributes":{"NAME":"local"}})", feature_json(3, 4, 4, "c") });
    const std::string failing
        = reply({ feature_json(20, 5, 5, "d"), feature_json(9, 6, 6, "e"), R"({"geometry":[],"attributes":{}})" });
    // The rows, then the base, as stored with or without a transaction.
    const auto stored = [&](bool tracked, bool in_transaction, const std::string& text) {
        const std::string name
            = std::string(tracked ? "Tracked" : "Plain") + (in_transaction ? "T" : "R") + std::to_string(text.size());
        path = geodatabase_test::scratch_path(name + ".geodatabase");
        cache = Cache::create(path.string(), false);
        source = cache->add_feature_source(parsed(point_layer_json(name)), 0);
        if (tracked)
            source->set_change_tracked(true, "service", 1);
        try {
            in_transaction ? store_in_transaction(text) : store(text);
        } catch (const Vexa_runtimecore::Common::Exception&) { }
        const std::string rows = names((name + (tracked ? "_evw" : "")).c_str());
        const std::string base = sqlite(path,
            "select base_id from GDB_RowIDGenerators where registration_id = (select registration_id from "
            "GDB_TableRegistry where table_name = '"
                + name + "');");
        source.reset();
        cache.reset();
        return rows + base;
    };
    for (const bool tracked : { false, true }) {
        SCOPED_TRACE(tracked);
        const std::string row_by_row = stored(tracked, false, page);
        EXPECT_EQ(stored(tracked, true, page), row_by_row);
        EXPECT_EQ(stored(tracked, true, failing), stored(tracked, false, failing));
        EXPECT_EQ(row_by_row, tracked ? "-13=local 3=c 7=a 12=b\n14\n" : "3=c 7=a 12=b 13=local\n14\n");
    }
}

// Inside the cache's transaction an empty spatial index is filled once, as
// the page ends: it holds the boxes row-by-row storing leaves (a repeated
// feature's last copy, none for one repeated without geometry, the rows a
// failing page stored before its fault), in a sound tree of fuller nodes,
// which the triggers' later inserts and deletes keep sound.
TEST_F(Service_features, a_page_in_a_transaction_indexes_its_rows_as_row_by_row_storing_does)
{
    std::vector<std::string> features;
    for (int id = 1; id <= 3000; ++id)
        features.push_back(feature_json(id, (id * 7919 % 10007) / 1000.7, (id * 104729 % 9973) / 997.3, "p"));
    features.push_back(feature_json(17, 5.5, 6.5, "again"));
    features.push_back(R"({"geometry":{"x":null,"y":null},"attributes":{"OBJECTID":18,"NAME":"none"}})");
    const std::string page = reply(features);
    const std::string failing = reply({ feature_json(4000, 1, 2, "x"), R"({"geometry":[],"attributes":{}})" });
    const std::string later = reply({ feature_json(5000, 3, 4, "later"), feature_json(20, 9, 9, "moved") });
    // The index's boxes, its check, a window's rows, then its node count.
    const auto indexed = [&](bool tracked, bool in_transaction) {
        const std::string name = std::string(tracked ? "Tracked" : "Plain") + (in_transaction ? "Packed" : "Inserted");
        path = geodatabase_test::scratch_path(name + ".geodatabase");
        cache = Cache::create(path.string(), false);
        source = cache->add_feature_source(parsed(point_layer_json(name)), 0);
        if (tracked)
            source->set_change_tracked(true, "service", 1);
        for (const std::string* text : { &page, &failing }) {
            try {
                in_transaction ? store_in_transaction(*text) : store(*text);
            } catch (const Vexa_runtimecore::Common::Exception&) { }
        }
        store_in_transaction(later);
        source->delete_rows({ 5, 6, 2999 }, true);
        source.reset();
        cache.reset();
        const std::string index = "st_spindex__" + name + "_SHAPE";
        return geodatabase_test::output_lines(sqlite(path,
            "select group_concat(pkid || ':' || minx || ',' || maxx || ',' || miny || ',' || maxy, ' ') from (select * "
            "from " + index + " order by pkid); select rtreecheck('" + index + "'); select group_concat(pkid) from "
            "(select pkid from " + index + " where minx <= 4 and maxx >= 2 and miny <= 7 and maxy >= 6.5 order by "
            "pkid); select count(*) from " + index + "_node;"));
    };
    for (const bool tracked : { false, true }) {
        SCOPED_TRACE(tracked);
        const auto row_by_row = indexed(tracked, false);
        const auto packed = indexed(tracked, true);
        ASSERT_EQ(row_by_row.size(), 4u);
        ASSERT_EQ(packed.size(), 4u);
        for (std::size_t line = 0; line < 3; ++line)
            EXPECT_EQ(packed[line], row_by_row[line]) << line;
        EXPECT_EQ(packed[1], "ok");
        // A plain table's rowids are the object ids.
        if (!tracked) {
            EXPECT_EQ(packed[0].find(" 18:"), std::string::npos);
            EXPECT_NE(packed[0].find(" 17:5.49999952316284,5.50000047683716,6.49999904632568,6.50000095367432 "),
                std::string::npos);
            EXPECT_NE(packed[0].find(" 4000:"), std::string::npos);
        }
        EXPECT_LT(std::stoi(packed[3]), std::stoi(row_by_row[3]));
    }
}

TEST_F(Service_features, replies_of_the_wrong_shape_fail_after_what_came_before)
{
    const struct
    {
        std::string text;
        int code;
        std::string message;
    } cases[] = {
        { "{\"features\":{}}", 3, "Invalid JSON." },
        { "{\"features\":[" + feature_json(10, 0, 0, "x") + ",5]}", 3, "Invalid JSON." },
        { "[1]", 3, "Invalid JSON." },
        { reply({ feature_json(11, 0, 0, "before") }, "3857"), 3,
            "spatial reference does not match the feature source." },
        { "{\"features\":[{\"geometry\":{\"x\":1,\"y\":2}}]}", 6031, "" },
        { "{\"features\":[{\"geometry\":[],\"attributes\":{}}]}", 3, "Invalid JSON." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        expect_failure([&] { store(c.text); }, c.code, c.code == 6031 ? 4 : map_rendering, c.message);
    }
    // The features before each fault stay stored.
    EXPECT_EQ(names(), "10=x 11=before\n");
    // A truncated reply stops at the break with the parser's exception.
    EXPECT_THROW(
        store("{\"features\":[" + feature_json(12, 0, 0, "cut").substr(0, 30)), Vexa_runtimecore::Common::Exception);
    EXPECT_FALSE(source->table()->service_edit_mode());
}

} // namespace Service_features_test
