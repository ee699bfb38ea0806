// A feature layer's selection and hidden features: which ids they keep,
// what they redraw, how row changes carry them, how drawing shows them, and
// the hit tests that find rows under a picked circle.

#include "Cache_fixture.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <chrono>
#include <future>
#include <unordered_set>

namespace Feature_source_layer_selection_test {

using namespace feature_cache_test;
using Item = Mr::Canvas_layer::Item;
using Ids = std::unordered_set<std::int64_t>;
using Vexa_runtimecore::Geometry::Point_2D;

// These tests run a feature layer over a real cache table and a bound map, and look at it only
// through what it reports. A test changes the selection, the hidden ids, the row changes or the
// definition expression, then reads the id sets, the dirty area, the items collected by the
// recording queue or the hit test results. The fixture drains the dirty state at the end of its
// set-up, so each area read later belongs to the test's own calls. Hit tests and binding share one
// order: the layer has to be bound to the map before it can be asked for hits.
struct Recording_queue : Item::Queue
{
    void submit(const std::shared_ptr<Item>& item) override { items.push_back(item); }
    std::shared_ptr<Item> acquire() override { return std::make_shared<Item>(); }
    std::vector<std::shared_ptr<Item>> items;
};

// Three points at (10, 10), (50, 50) and (90, 90) in a 100-unit view, the
// layer bound to a map that shows them.
struct Selection : ::testing::Test
{
    void SetUp() override
    {
        source = cache->add_feature_source(
            parsed(point_layer_json("Points",
                R"(,"drawingInfo":{"renderer":{"type":"simple","symbol":)"
                R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[1,2,3,255],"size":4}}})")),
            0);
        // The ids are kept in the order the rows are added, so ids[0] is the point at (10, 10),
        // ids[1] at (50, 50) and ids[2] at (90, 90).
        for (const double at : { 10.0, 50.0, 90.0 })
            ids.push_back(source->add_row(point_row(at, at, "p"), true));
        layer->initialize(source, nullptr);
        map->set_size(256, 256);
        map->set_extent({ 0, 0, 100, 100 });
        {
            // The display mutex is held just for the spatial reference; the inner block releases
            // it before the layer is bound.
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(source->spatial_reference());
        }
        ASSERT_TRUE(layer->bind(map));
        // Throws away what initialising and binding marked, or the first dirty() of a test would
        // report the set-up as well.
        layer->take_dirty_state();
    }
    void TearDown() override { layer->unbind(true); }
    // Reading the area also empties it, so two calls with no change between them give an empty
    // area the second time.
    Vexa_runtimecore::Geometry::Envelope_2D dirty() { return layer->take_dirty_state().area; }
    std::vector<std::shared_ptr<Item>> drawn()
    {
        Recording_queue queue;
        // The extent covers the whole view, so a point missing from the items was left out by the
        // layer and not by clipping.
        layer->draw_items(queue, *Mr::Canvas_layer::Render_properties::create(), { { 0, 0, 100, 100 } });
        return queue.items;
    }
    std::filesystem::path path = geodatabase_test::scratch_path("selection.geodatabase");
    // Members are initialised in the order they are declared, so path has to stand above the cache
    // that opens it.
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source;
    std::shared_ptr<Mr::Feature_source_layer> layer = Mr::Feature_source_layer::create(nullptr);
    std::shared_ptr<Mr::Map> map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    std::vector<std::int64_t> ids;
};

TEST_F(Selection, only_existing_ids_join_and_a_replacing_selection_redraws_the_ones_it_drops)
{
    // No row has the id 999: it is dropped without an error, and the two real ids beside it still
    // join.
    layer->select_features({ ids[0], 999, ids[1] }, true);
    EXPECT_EQ(layer->selected_ids(), (Ids { ids[0], ids[1] }));
    auto region = dirty();
    EXPECT_TRUE(region.contains(Point_2D(10, 10)));
    EXPECT_TRUE(region.contains(Point_2D(50, 50)));
    EXPECT_FALSE(region.contains(Point_2D(90, 90)));
    // The symbol and the highlight border grow the region past the points.
    EXPECT_LT(region.xmin, 10);

    // With false the new ids replace the old: {0, 1} becomes {1, 2} by index. The point at (10,
    // 10) must be redrawn to lose its highlight and the one at (90, 90) to gain it, so the area
    // has to reach both.
    layer->select_features({ ids[1], ids[2] }, false);
    EXPECT_EQ(layer->selected_ids(), (Ids { ids[1], ids[2] }));
    region = dirty();
    EXPECT_TRUE(region.contains(Point_2D(10, 10)));
    EXPECT_TRUE(region.contains(Point_2D(90, 90)));

    // Only the row that really leaves is redrawn: ids[1] stays selected, so its point at (50, 50)
    // is outside the area.
    layer->unselect_features({ ids[2], 999 });
    EXPECT_EQ(layer->selected_ids(), (Ids { ids[1] }));
    region = dirty();
    EXPECT_TRUE(region.contains(Point_2D(90, 90)));
    EXPECT_FALSE(region.contains(Point_2D(50, 50)));
    layer->clear_selection();
    EXPECT_TRUE(layer->selected_ids().empty());
    EXPECT_TRUE(dirty().contains(Point_2D(50, 50)));
    // The selection is already empty here, so clearing it again must not cause a redraw.
    layer->clear_selection();
    EXPECT_TRUE(dirty().is_empty());
}

// A layer whose table has no drawing information, and that no script gave a
// renderer, still keeps the rows it is told to select.
TEST_F(Selection, a_layer_without_a_renderer_still_selects_its_rows)
{
    layer->set_renderer(nullptr);
    layer->select_features({ ids[0], 999, ids[2] }, true);
    EXPECT_EQ(layer->selected_ids(), (Ids { ids[0], ids[2] }));
    layer->select_features({ ids[1] }, false);
    EXPECT_EQ(layer->selected_ids(), (Ids { ids[1] }));
    layer->unselect_features({ ids[1] });
    EXPECT_TRUE(layer->selected_ids().empty());
}

TEST_F(Selection, hiding_a_missing_id_changes_nothing_and_hidden_rows_are_not_drawn)
{
    layer->set_feature_hidden(999, true);
    EXPECT_TRUE(layer->hidden_ids().empty());
    EXPECT_TRUE(dirty().is_empty());
    EXPECT_EQ(drawn().size(), 3u);
    layer->set_feature_hidden(ids[1], true);
    EXPECT_EQ(layer->hidden_ids(), (Ids { ids[1] }));
    EXPECT_TRUE(dirty().contains(Point_2D(50, 50)));
    EXPECT_EQ(drawn().size(), 2u);
    // The row is hidden already; repeating the call changes nothing and so dirties nothing.
    layer->set_feature_hidden(ids[1], true);
    EXPECT_TRUE(dirty().is_empty());
    layer->set_feature_hidden(ids[1], false);
    EXPECT_EQ(drawn().size(), 3u);
}

TEST_F(Selection, selected_rows_are_marked_or_drawn_with_the_selection_symbol)
{
    layer->select_features({ ids[2] }, false);
    std::size_t marked = 0;
    for (const auto& item : drawn())
        marked += item->selected ? 1 : 0;
    // Without a selection symbol the layer keeps the row's own symbol and sets the item's selected
    // flag.
    EXPECT_EQ(marked, 1u);

    const auto highlight = std::make_shared<Mr::Simple_marker_symbol>();
    layer->set_selection_symbol(highlight);
    std::size_t with_symbol = 0;
    for (const auto& item : drawn()) {
        EXPECT_FALSE(item->selected);
        // The comparison is by pointer: the item must carry the very symbol object given to the
        // layer, and the flag stays off because the symbol already shows the selection.
        with_symbol += item->symbol == highlight ? 1 : 0;
    }
    EXPECT_EQ(with_symbol, 1u);
}

TEST_F(Selection, row_changes_carry_the_selection_of_a_row_deleted_and_added_again)
{
    layer->select_features({ ids[0], ids[1] }, false);
    layer->set_feature_hidden(ids[2], true);
    // The outcome follows from the list, as no row of the table is touched. ids[0] is deleted and
    // then added, so it stays selected; ids[1] is only deleted and leaves; ids[2] is updated and
    // stays hidden.
    layer->on_data_changed({ { ids[0], Mr::Row_change::deleted }, { ids[0], Mr::Row_change::added },
                               { ids[1], Mr::Row_change::deleted }, { ids[2], Mr::Row_change::updated } },
        {});
    EXPECT_EQ(layer->selected_ids(), (Ids { ids[0] }));
    EXPECT_EQ(layer->hidden_ids(), (Ids { ids[2] }));
    // With both arguments empty the layer carries nothing over: the selected and the hidden ids
    // are both gone, though their rows are still in the table.
    layer->on_data_changed({}, {});
    EXPECT_TRUE(layer->selected_ids().empty());
    EXPECT_TRUE(layer->hidden_ids().empty());
}

TEST_F(Selection, the_symbol_extent_grows_by_twice_the_highlight_width_while_selected)
{
    const auto plain = layer->symbol_extent();
    ASSERT_FALSE(plain.is_empty());
    layer->set_highlight_width(2.5f);
    layer->select_features({ ids[0] }, false);
    const auto grown = layer->symbol_extent();
    // The width of 2.5 counts twice on each side, 2 * 2.5 = 5, so xmin falls by 5 and ymax rises
    // by 5.
    EXPECT_DOUBLE_EQ(grown.xmin, plain.xmin - 5);
    EXPECT_DOUBLE_EQ(grown.ymax, plain.ymax + 5);
    layer->set_renderer(nullptr);
    const auto bare = layer->symbol_extent();
    // Without a renderer there is no symbol extent to widen, and the same 5 comes back as both
    // xmin and xmax.
    EXPECT_EQ(bare.xmin, 5);
    EXPECT_EQ(bare.xmax, 5);
}

// The map shows 0 to 100 in 256 pixels: a map point's pixel, y down.
Mr::Hit_query circle_at(double x, double y, float diameter = 6)
{
    // 256 pixels over 100 units make 2.56 pixels a unit, and y is flipped: (10, 10) becomes (25.6,
    // 230.4). The diameter is passed on unscaled.
    return Mr::Hit_testable::make_hit_circle(
        static_cast<float>(x * 2.56), static_cast<float>((100 - y) * 2.56), diameter);
}

TEST_F(Selection, hit_tests_find_the_rows_under_the_pick_last_drawn_first)
{
    EXPECT_EQ(layer->hit_test(circle_at(50, 50), 10), (std::vector<std::int64_t> { ids[1] }));
    EXPECT_TRUE(layer->hit_test(circle_at(30, 70), 10).empty());
    // Half a unit each way is 1.28 pixels, about 1.8 along the diagonal, so both points lie within
    // the circle's radius of 3 around (50, 50).
    const std::int64_t above = source->add_row(point_row(50.5, 50.5, "above"), true);
    EXPECT_EQ(layer->hit_test(circle_at(50, 50), 10), (std::vector<std::int64_t> { above, ids[1] }));
    // The last argument limits the number of hits; with 1 the row drawn last, on top, is the one
    // kept.
    EXPECT_EQ(layer->hit_test(circle_at(50, 50), 1), (std::vector<std::int64_t> { above }));
    layer->set_feature_hidden(above, true);
    EXPECT_EQ(layer->hit_test(circle_at(50, 50), 10), (std::vector<std::int64_t> { ids[1] }));
    // A definition expression leaves out what it does not draw.
    layer->set_definition_expression("OBJECTID <> " + std::to_string(ids[1]));
    // The row above is still hidden and the expression excludes ids[1], so nothing is left under
    // the circle.
    EXPECT_TRUE(layer->hit_test(circle_at(50, 50), 10).empty());
}

TEST_F(Selection, waiting_hit_tests_are_answered_by_the_frame_or_dropped_when_the_layer_goes)
{
    std::promise<std::vector<std::int64_t>> answered;
    // The callback refers to the local promise, so the test has to see the answer before the
    // promise goes out of scope.
    layer->hit_test_async(
        circle_at(10, 10), [&](const std::shared_ptr<Mr::Hit_test_request>& done) { answered.set_value(done->results); },
        10);
    // The test plays the part of the frame here: this call answers the waiting request.
    layer->process_hit_test_requests(map->display_properties());
    auto results = answered.get_future();
    // The wait is limited, so an answer that never comes fails the test instead of hanging it.
    ASSERT_EQ(results.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(results.get(), (std::vector<std::int64_t> { ids[0] }));

    std::promise<bool> dropped;
    layer->hit_test_async(
        circle_at(10, 10), [&](const std::shared_ptr<Mr::Hit_test_request>& done) { dropped.set_value(done->results.empty()); },
        10);
    // Hiding the layer answers the waiting request with no results, without a frame being
    // processed.
    layer->set_visible(false);
    auto empty = dropped.get_future();
    ASSERT_EQ(empty.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(empty.get());
    layer->unbind(true);
    expect_failure([&] { layer->hit_test(circle_at(10, 10), 1); }, 19, Vexa_runtimecore::Common::facility_common,
        "Graphics layer is not bound to a map");
    // Bound again so that TearDown unbinds a bound layer.
    ASSERT_TRUE(layer->bind(map));
}

} // namespace Feature_source_layer_selection_test
