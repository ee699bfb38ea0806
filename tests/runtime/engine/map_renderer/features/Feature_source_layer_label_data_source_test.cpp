// The label data source over a feature layer: which rows it hands to the
// label engine for a class, an id list and a view (checked against what the
// sqlite3 tool selects from the same file), the texts it makes of coded and
// default values, the rows it refuses with one line each, points near the
// world's edge, and the keys its callback sends for row changes.

#include "Cache_fixture.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_data_2D_.h"
#include "labeling/engine/Feature_recognizer.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/features/Feature_source_layer_label_data_source.h"
#include "map_renderer/features/Feature_source_layer_label_data_source_callback.h"
#include "map_renderer/features/Transaction.h"
#include "map_renderer/labels/Label_extent_2D.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "map_renderer/graphics_layers/recording_label_engine.h"

#include <map>
#include <set>

namespace Feature_source_layer_label_data_source_test {

using namespace feature_cache_test;
namespace Labeling = Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Point_2D;
using Source = Mr::Feature_source_layer::Feature_source_layer_label_data_source;

// Counts the features the source asks about: one per row it reads.
struct Counting_recognizer : Labeling::Feature_recognizer
{
    // Answering false does not keep a row from being labelled: the test that counts still gets
    // every matching row while this recognizer is in use.
    bool recognize(const Labeling::Feature_key& /*key*/) override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

// One row as the source handed it out, copied from the record so that it outlives the next call of
// next_feature().
struct Labelled
{
    std::int64_t id;
    std::string text;
    // The points of all the record's parts in one list; a row of this point layer gives one.
    std::vector<Point_2D> points;
};

// A bare "drawingInfo" member without a comma before it or braces around it, so whoever splices it
// into layer JSON puts the comma in front.
const std::string marker_renderer = R"("drawingInfo":{"renderer":{"type":"simple","symbol":)"
                                    R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[1,2,3,255],"size":4}}})";

// A point layer with a coded KIND (0 "None", 1 "One", default 0 from the
// template) and a GUID field.
struct Feature_labels : ::testing::Test
{
    // The extent is raw JSON placed before the other keys, so it is either empty or starts with a
    // comma of its own. Rows are added to the source afterwards, and initialize() comes last.
    void make_layer(const std::string& extent = {})
    {
        const std::string keys = extent + R"(,"templates":[{"name":"t","prototype":{"attributes":{"KIND":0}}}],)"
            + marker_renderer;
        // KIND is nullable and has a domain, so a row can leave it null and its label shows
        // whether the code or its name was used.
        source = cache->add_feature_source(parsed(point_layer_json("Points", keys,
                                               { field_json("KIND", "vexaFieldTypeInteger",
                                                     R"(,"nullable":true,"domain":{"type":"codedValue","name":"Kinds",)"
                                                     R"("codedValues":[{"name":"None","code":0},{"name":"One","code":1}]})"),
                                                   field_json("G", "vexaFieldTypeGUID", R"(,"nullable":true)") })),
            0);
    }
    // Runs after the rows are in and after any change of the table definition, since the label
    // source is built over the initialised layer. The id 7 is the one read() puts in its keys and
    // expects back, so the two must change together.
    void initialize()
    {
        layer->initialize(source, nullptr);
        ASSERT_NE(layer->renderer(), nullptr);
        labels = std::make_shared<Source>(layer);
        labels->id = 7;
    }
    // The expression names a field in brackets, such as "[NAME]". Each call makes a new class, so
    // a where clause or the coded value setting stays with the class it was set on.
    std::shared_ptr<Labeling::Label_class_> label_class(const std::string& expression)
    {
        return std::make_shared<Labeling::Label_class_>(
            std::make_shared<Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>>(), expression);
    }
    // Runs one whole pass: begin_query() fixes the class, the view, the ids and the recognizer,
    // then next_feature() is called until it returns false. Without ids the pass takes every row
    // of the class in the view. The source's where_clause() and id_filter() tell about this pass
    // until the next read().
    std::vector<Labelled> read(const std::shared_ptr<Labeling::Label_class_>& with,
        const std::vector<std::int64_t>& ids = {}, std::shared_ptr<Labeling::Feature_recognizer> recognizer = nullptr)
    {
        std::vector<Labeling::Feature_key> keys;
        // A key is the source's id followed by the row's, so row 4 becomes { 7, 4 }.
        for (const std::int64_t id : ids)
            keys.push_back({ 7, id });
        labels->begin_query(with, view, keys, std::move(recognizer));
        std::vector<Labelled> result;
        // The same record is filled again for each row, which is why its text and points are
        // copied out inside the loop.
        Labeling::Feature_data_2D_ record;
        while (labels->next_feature(record)) {
            EXPECT_EQ(record.key().data_source_id, 7);
            Labelled one { record.key().feature_id, record.text(), {} };
            for (const auto& part : record.parts())
                for (const Point_2D& p : part.points())
                    one.points.push_back(p);
            result.push_back(std::move(one));
        }
        return result;
    }
    // Each labelled row's text by its id.
    std::map<std::int64_t, std::string> texts_by_id(const std::shared_ptr<Labeling::Label_class_>& with)
    {
        // A map would hide a row labelled twice, as the later text replaces the earlier one;
        // ids_of() is the check for that.
        std::map<std::int64_t, std::string> by_id;
        for (const Labelled& labelled : read(with))
            by_id[labelled.id] = labelled.text;
        return by_id;
    }
    // Gives a set, so tests do not depend on the order in which rows are read. An id that comes up
    // twice fails the test here instead of vanishing in the set.
    std::set<std::int64_t> ids_of(const std::vector<Labelled>& read) const
    {
        std::set<std::int64_t> ids;
        for (const Labelled& one : read)
            EXPECT_TRUE(ids.insert(one.id).second) << "labelled twice: " << one.id;
        return ids;
    }
    // The expected ids come from a query run outside the source being tested, on the same file, so
    // rows have to be committed before this is called.
    std::set<std::int64_t> selected_by_tool(const std::string& where_clause) const
    {
        return points_selected_by_tool(path, where_clause);
    }

    // Members are initialised in the order they are declared, so the path has to stand before the
    // cache that opens it.
    std::filesystem::path path = geodatabase_test::scratch_path("labels.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source;
    std::shared_ptr<Mr::Feature_source_layer> layer = Mr::Feature_source_layer::create(nullptr);
    std::shared_ptr<Source> labels;
    // Reaches from -1 to 11 both ways, which holds the points of the tests that do not set their
    // own view. The last argument is the width after which the world repeats, 0 for a world that
    // does not wrap.
    std::shared_ptr<const Labeling::Extent> view = std::make_shared<Mr::Label_extent_2D>(
        Mr::Region_pair::of(Envelope_2D(-1, -1, 11, 11)), 1000.0f, 1.0, 0.0f, 0);
};

// Both ways of passing ids have to give the same rows: a list in the SQL up to 999 ids, a filter
// kept by the source from 1000 on. The class's where clause and the layer's definition expression
// apply in both.
TEST_F(Feature_labels, id_lists_up_to_999_go_into_sql_and_longer_ones_label_only_their_rows_page_by_page)
{
    make_layer();
    {
        Cache::Transaction transaction(*cache);
        // The rows fill a grid of 40 by 30 points, 0.25 apart. The last, i = 1199, lies at (9.75,
        // 7.25), so every row is inside the view and only the ids and the clauses decide what is
        // labelled.
        for (int i = 0; i < 1200; ++i) {
            Gdb::Row_values row = point_row((i % 40) * 0.25, (i / 40) * 0.25, "n" + std::to_string(i));
            // COUNT runs from 0 to 16 over and over. The two clauses below keep 9, 10, 11, 13, 14,
            // 15 and 16, which makes 491 of the 1200 rows.
            row["COUNT"] = Gdb::Row_value(std::int32_t(i % 17));
            source->add_row(row, true);
        }
        // The sqlite3 tool reads the file through its own connection and sees only what has been
        // committed.
        transaction.commit();
    }
    initialize();
    const auto by_count = label_class("[NAME]");
    by_count->set_where_clause("COUNT > 8");
    layer->set_definition_expression("COUNT <> 12");

    std::vector<std::int64_t> first_999;
    for (std::int64_t id = 1; id <= 999; ++id)
        first_999.push_back(id);
    EXPECT_EQ(ids_of(read(by_count, first_999)),
        selected_by_tool("OBJECTID <= 999 AND COUNT > 8 AND COUNT <> 12"));
    EXPECT_NE(labels->where_clause().find(" IN ("), std::string::npos);
    // A match at position 0 means the id list leads the clause, with each id quoted.
    EXPECT_EQ(labels->where_clause().rfind("OBJECTID IN ('1','2',", 0), 0u) << labels->where_clause();
    // The SQL already holds the whole list, so nothing is left to filter by id.
    EXPECT_TRUE(labels->id_filter().empty());

    // Even ids up to 2000: 600 of them are rows. Only those are read, not
    // every row of the view filtered in memory.
    std::vector<std::int64_t> even;
    // These are 1000 ids, one more than the SQL list takes. The 400 from 1202 to 2000 belong to no
    // row and must simply yield nothing.
    for (std::int64_t id = 2; id <= 2000; id += 2)
        even.push_back(id);
    ASSERT_EQ(even.size(), 1000u);
    // Counts rows as they are read, which the labelled result alone cannot show.
    const auto counting = std::make_shared<Counting_recognizer>();
    EXPECT_EQ(ids_of(read(by_count, even, counting)),
        selected_by_tool("OBJECTID % 2 = 0 AND COUNT > 8 AND COUNT <> 12"));
    EXPECT_EQ(labels->where_clause().find(" IN ("), std::string::npos) << labels->where_clause();
    // The filter keeps the ids that have no row too.
    EXPECT_EQ(labels->id_filter().size(), 1000u);
    // Reading the whole class and dropping odd ids afterwards would ask about all 491 matching
    // rows; the count has to equal the even ones alone.
    EXPECT_EQ(counting->asked, static_cast<int>(selected_by_tool("OBJECTID % 2 = 0 AND COUNT > 8 AND COUNT <> 12").size()));

    std::vector<std::int64_t> two_thousand;
    // The list covers all 1200 rows and 800 ids without one, so it must label as many rows as the
    // class has without a list.
    for (std::int64_t id = 1; id <= 2000; ++id)
        two_thousand.push_back(id);
    EXPECT_EQ(ids_of(read(by_count, two_thousand)).size(), selected_by_tool("COUNT > 8 AND COUNT <> 12").size());
    // The next pass asks for no ids: every row of the class.
    const auto all = read(by_count);
    // The long list of the pass before must not linger: begin_query() without ids has to clear the
    // filter.
    EXPECT_EQ(ids_of(all), selected_by_tool("COUNT > 8 AND COUNT <> 12"));
    EXPECT_TRUE(labels->id_filter().empty());
    // Ids are given from 1 in the order of adding, so the row with id 1 is the one named "n0".
    for (const Labelled& one : all)
        EXPECT_EQ(one.text, "n" + std::to_string(one.id - 1));
}

// Covers the two steps from a null to a text: first the default value takes its place, then the
// name of that value's code if the class uses coded values.
TEST_F(Feature_labels, a_null_value_takes_the_default_shown_by_its_coded_name_only_when_the_class_asks)
{
    make_layer();
    const std::int64_t null_kind = source->add_row(point_row(1, 1, "none"), true);
    Gdb::Row_values one = point_row(2, 2, "one");
    one["KIND"] = Gdb::Row_value(std::int32_t(1));
    const std::int64_t kind_one = source->add_row(one, true);
    // Proves that the file really holds a null. Had the template's default been stored when the
    // row was added, the labels below would show nothing about how the source treats nulls.
    ASSERT_EQ(sqlite(path, "select count(*) from Points where KIND is null;"), "1\n");
    initialize();

    const auto kinds = label_class("[KIND]");
    const auto texts = [&] { return texts_by_id(kinds); };
    // The null becomes the default code 0 and is shown as a number, like the stored 1.
    EXPECT_EQ(texts(), (std::map<std::int64_t, std::string> { { null_kind, "0" }, { kind_one, "1" } }));
    // The class is changed in place and read again by the same lambda: null turns to 0 and then to
    // "None", 1 to "One".
    kinds->set_use_coded_values(true);
    EXPECT_EQ(texts(), (std::map<std::int64_t, std::string> { { null_kind, "None" }, { kind_one, "One" } }));
}

// The feature cache keeps no subtypes from service JSON ("typeIdField" is
// only checked), but a geodatabase table may have them: a null then takes
// its subtype's default and domain, the table's default subtype standing in
// for a null subtype.
TEST_F(Feature_labels, in_a_table_with_subtypes_a_null_takes_the_default_and_domain_of_its_subtype)
{
    make_layer();
    Gdb::Row_values first = point_row(1, 1, "subtype 0");
    // COUNT becomes the subtype field further down, so its value here selects the row's subtype.
    first["COUNT"] = Gdb::Row_value(std::int32_t(0));
    const std::int64_t subtype_0 = source->add_row(first, true);
    const std::int64_t no_subtype = source->add_row(point_row(2, 2, "no subtype"), true);
    Gdb::Row_values third = point_row(3, 3, "subtype 1, kind 1");
    third["COUNT"] = Gdb::Row_value(std::int32_t(1));
    third["KIND"] = Gdb::Row_value(std::int32_t(1));
    const std::int64_t kind_given = source->add_row(third, true);
    // The row with subtype 0 and the one without a subtype have no KIND; the third has its own and
    // must keep it.
    ASSERT_EQ(sqlite(path, "select count(*) from Points where KIND is null;"), "2\n");

    // A copy: the changes below reach the table only through set_definition().
    Gdb::Table_definition definition = source->table()->definition();
    // The second argument makes 1 the default subtype, the one a row with a null COUNT falls back
    // to.
    definition.set_subtypes("COUNT", 1, { { 0, "Zero" }, { 1, "One" } });
    Gdb::Field_definition kind = definition.field("KIND");
    // The defaults are chosen to tell their origin: 1 comes from subtype 0, 7 from subtype 1, and
    // 0 would be the field's own. Subtype 1 is given no domain on purpose.
    kind.set_subtype_default(0, Gdb::Row_value(std::int32_t(1)));
    kind.set_subtype_domain(0, "Kinds");
    kind.set_subtype_default(1, Gdb::Row_value(std::int32_t(7)));
    definition.add_field(kind, Gdb::Add_field_mode::replace);
    source->table()->set_definition(definition, false);
    // Only now, so that the layer starts from the definition with subtypes.
    initialize();

    const auto kinds = label_class("[KIND]");
    const auto texts = [&] { return texts_by_id(kinds); };
    // The first row is null in subtype 0 and takes 1. The second has no subtype, falls back to
    // subtype 1 and takes 7. The third shows its stored 1.
    EXPECT_EQ(texts(),
        (std::map<std::int64_t, std::string> { { subtype_0, "1" }, { no_subtype, "7" }, { kind_given, "1" } }));
    // Subtype 1 has no domain: its values stay numbers, though the field's
    // own domain names them.
    kinds->set_use_coded_values(true);
    EXPECT_EQ(texts(),
        (std::map<std::int64_t, std::string> { { subtype_0, "One" }, { no_subtype, "7" }, { kind_given, "1" } }));
}

// A value that cannot be made into text costs only its own row: the error is logged and the pass
// goes on with the next one.
TEST_F(Feature_labels, a_guid_field_logs_one_line_per_row_and_labels_none)
{
    make_layer();
    for (int i = 0; i < 3; ++i) {
        Gdb::Row_values row = point_row(i, i, "g");
        Gdb::Guid guid {};
        guid[0] = static_cast<std::uint8_t>(i + 1);
        row["G"] = Gdb::Row_value(guid);
        source->add_row(row, true);
    }
    initialize();
    ::testing::internal::CaptureStderr();
    // Only this read runs while stderr is captured, so lines logged by the set-up or by the later
    // read are not counted.
    const auto read_guids = read(label_class("[G]"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(read_guids.empty());
    const std::string line = "Exception thrown in Feature_source_layer::Feature_source_layer_label_data_source::"
                             "get_next_feature() - \"";
    std::size_t lines = 0;
    // Each search starts one character past the last hit, so every line is counted once. The inner
    // check looks for the ending from that hit onwards.
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
        ++lines;
        EXPECT_NE(log.find("\" - \"Geodatabase::Value_type default\"\n", at), std::string::npos);
    }
    EXPECT_EQ(lines, 3u) << log;
    // The other fields of the same rows still label.
    EXPECT_EQ(read(label_class("[NAME]")).size(), 3u);
}

TEST_F(Feature_labels, points_past_the_world_edge_are_labelled_at_their_copy_in_the_view)
{
    // The extent runs across the 180 degree line, from 170 to 190, so part of it lies past the
    // edge at which longitudes start again from -180.
    make_layer(R"(,"extent":{"xmin":170,"ymin":-10,"xmax":190,"ymax":10,"spatialReference":{"wkid":4326}})");
    // Adding 360 to -179.9 gives 180.1, inside the view below. The row at 175 is inside as it
    // stands, and the one at 0 is outside with or without 360 added.
    const std::int64_t west = source->add_row(point_row(-179.9, 0, "west"), true);
    const std::int64_t east = source->add_row(point_row(175, 0, "east"), true);
    source->add_row(point_row(0, 0, "far"), true);
    initialize();
    // A view from 171 to 189, most of the layer's extent, so read whole:
    // the point at -179.9 shows at 180.1.
    view = std::make_shared<Mr::Label_extent_2D>(
        Mr::Region_pair::of(Envelope_2D(171, -10, 189, 10)), 1000.0f, 1.0, 0.0f, 360);
    auto labelled = read(label_class("[NAME]"));
    ASSERT_EQ(ids_of(labelled), (std::set<std::int64_t> { west, east }));
    for (const Labelled& one : labelled)
        if (one.id == west) {
            ASSERT_EQ(one.points.size(), 1u);
            // The shift by 360 is done in floating point, hence a tolerance and not an exact
            // match.
            EXPECT_NEAR(one.points[0].x, 180.1, 1e-6);
        }
    // Without a wrapping world the point is not in the view.
    view = std::make_shared<Mr::Label_extent_2D>(
        Mr::Region_pair::of(Envelope_2D(171, -10, 189, 10)), 1000.0f, 1.0, 0.0f, 0);
    EXPECT_EQ(ids_of(read(label_class("[NAME]"))), (std::set<std::int64_t> { east }));
}

// Uses the callback alone, without a layer, so what it sends depends only on the engine, the
// source id 7 and the changes passed in.
TEST_F(Feature_labels, the_callback_sends_the_changed_keys_and_a_refill_relabels_the_view)
{
    auto engine = std::make_shared<Graphics_layers_test_support::Recording_label_engine>();
    Mr::Feature_source_layer::Feature_source_layer_label_data_source_callback callback(engine, 7);
    // Updated and deleted rows are sent alike, as keys of source and row: 7/4 and 7/9. The second
    // call names no rows and therefore asks for the whole view again.
    callback.on_data_changed({ { 4, Mr::Row_change::updated }, { 9, Mr::Row_change::deleted } }, {});
    callback.on_data_changed({}, {});
    EXPECT_EQ(engine->taken_calls(), (std::vector<std::string> { "changed 7: 7/4 7/9", "refresh" }));
    // Once the engine is gone changes are dropped.
    const std::weak_ptr<Graphics_layers_test_support::Recording_label_engine> gone = engine;
    engine.reset();
    // Shows that the callback does not keep the engine alive; if it did, the engine would still
    // exist after the reset.
    ASSERT_TRUE(gone.expired());
    // No engine is left to record anything, so the call passes by returning normally.
    callback.on_data_changed({ { 4, Mr::Row_change::updated } }, {});
}

} // namespace Feature_source_layer_label_data_source_test
