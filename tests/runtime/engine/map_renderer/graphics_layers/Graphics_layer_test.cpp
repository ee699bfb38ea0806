// The graphics layer as a container: ids, copies, replacement and removal
// with their notifications, draw orders, selection, single-graphic settings
// and label visibility.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphic/Graphic_update.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "recording_listener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace Graphics_layer_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Graphics_layers_test_support::Recording_listener;
using Mr::Graphic_2D;
using Mr::Graphics_layer;

std::shared_ptr<Mr::Graphic> point_graphic(double x, double y, std::int32_t draw_order = 0)
{
    auto graphic = Graphic_2D::create(
        Mr::create_symbol(Mr::Symbol_type::simple_marker), std::make_shared<Geometry::Point>(x, y));
    graphic->set_draw_order(draw_order);
    return graphic;
}

// Runs the call and answers the failure's code and message.
std::pair<int, std::string> failure_of(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Common::Exception& error) {
        return { error.code(), error.message() };
    }
    return { 0, {} };
}

class Graphics_layer_fixture : public ::testing::Test
{
protected:
    void SetUp() override { layer->add_listener(&listener); }
    void TearDown() override { layer->remove_listener(&listener); }

    std::shared_ptr<Graphics_layer> layer = Graphics_layer::create(nullptr, 1);
    Recording_listener listener;
};

TEST_F(Graphics_layer_fixture, a_new_layer_has_its_defaults)
{
    EXPECT_EQ(layer->layer_kind(), Mr::layer_kind_graphics);
    EXPECT_EQ(layer->buffer_kind(), 1);
    EXPECT_EQ(layer->container_tag(), 0x07000000);
    EXPECT_TRUE(layer->is_selectable());
    EXPECT_FALSE(layer->has_renderer());
    EXPECT_FALSE(layer->max_draw_order().has_value());
    EXPECT_EQ(layer->graphic_count(), 0u);
    EXPECT_TRUE(layer->labels_visible_at_scale(10'000'000.0));
    EXPECT_FALSE(layer->labels_visible_at_scale(10'000'001.0));
}

TEST_F(Graphics_layer_fixture, add_graphics_skips_nulls_and_notifies_once)
{
    std::int32_t first = 5;
    std::int32_t last = 5;
    layer->add_graphics({}, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(listener.heard.empty());

    layer->add_graphics({ nullptr }, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(listener.heard[0].ids.empty());

    EXPECT_EQ(layer->add_graphic(nullptr), -1);
    EXPECT_EQ(listener.heard.size(), 1u);

    const auto a = point_graphic(0, 0);
    const auto b = point_graphic(1, 1);
    layer->add_graphics({ a, nullptr, b }, first, last);
    EXPECT_EQ(first, a->id());
    EXPECT_EQ(last, b->id());
    EXPECT_EQ(b->id(), a->id() + 1);
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].ids, (std::vector<std::int32_t> { a->id(), b->id() }));
    EXPECT_EQ(layer->graphic_count(), 2u);
    // Nothing is built, nor queued, before the layer is bound.
    EXPECT_FALSE(layer->has_pending_updates());
}

// The ascending list a layer keeps for labelling follows additions,
// replacements, removals and clearing, as sorting its ids would.
TEST_F(Graphics_layer_fixture, ascending_ids_follow_every_change)
{
    const auto sorted_ids = [&] {
        std::vector<std::int32_t> ids = layer->graphic_ids();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_TRUE(layer->graphic_ids_ascending().empty());
    std::vector<std::int32_t> added;
    for (int i = 0; i < 5; ++i)
        added.push_back(layer->add_graphic(point_graphic(i, i)));
    EXPECT_EQ(layer->graphic_ids_ascending(), added);
    layer->update_graphic(added[2], point_graphic(9, 9));
    layer->remove_graphic(added[1]);
    EXPECT_EQ(layer->graphic_ids_ascending(), sorted_ids());
    std::int32_t first = 0;
    std::int32_t last = 0;
    layer->add_graphics({ point_graphic(1, 1), point_graphic(2, 2) }, first, last);
    layer->remove_graphics({ added[0], first });
    EXPECT_EQ(layer->graphic_ids_ascending(), sorted_ids());
    EXPECT_EQ(layer->graphic_ids_ascending(), (std::vector<std::int32_t> { added[2], added[3], added[4], last }));
    layer->remove_all_graphics();
    EXPECT_TRUE(layer->graphic_ids_ascending().empty());
    const std::int32_t again = layer->add_graphic(point_graphic(0, 0));
    EXPECT_EQ(layer->graphic_ids_ascending(), std::vector<std::int32_t> { again });
}

TEST_F(Graphics_layer_fixture, the_same_listener_added_twice_hears_once)
{
    layer->add_listener(&listener);
    const std::int32_t id = layer->add_graphic(point_graphic(0, 0));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].ids, std::vector<std::int32_t> { id });
    layer->remove_listener(&listener);
    layer->remove_graphic(id);
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(Graphics_layer_fixture, graphic_answers_a_copy_and_update_takes_the_callers_object)
{
    const auto held = point_graphic(1, 2);
    held->set_attribute("Name", Mr::Variant("held"));
    const std::int32_t id = layer->add_graphic(held);

    const auto copy = layer->graphic(id);
    EXPECT_NE(copy.get(), held.get());
    EXPECT_EQ(copy->attribute("Name").to_string(), "held");

    const auto replacement = point_graphic(3, 4, 6);
    replacement->set_attribute("Name", Mr::Variant("new"));
    layer->update_graphic(id, replacement);
    EXPECT_TRUE(layer->contains_graphic(id));
    EXPECT_EQ(replacement->id(), id);
    EXPECT_EQ(layer->graphic(id)->attribute("Name").to_string(), "new");
    EXPECT_EQ(layer->max_draw_order(), 6);
    EXPECT_EQ(listener.heard.back().kind, "updated");
    EXPECT_EQ(layer->graphics().size(), 1u);
}

TEST_F(Graphics_layer_fixture, bad_ids_and_null_graphics_fail_with_their_kinds)
{
    const std::int32_t id = layer->add_graphic(point_graphic(0, 0));
    const std::int32_t unknown = id + 1000;
    using Expected = std::pair<int, std::string>;
    const Expected invalid { 3, "Invalid graphic ID!" };
    EXPECT_EQ(
        failure_of([&] { layer->update_graphic(id, nullptr); }), Expected(2, "Graphic pointer must not be null!"));
    EXPECT_EQ(failure_of([&] { layer->graphic(unknown); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->is_graphic_visible(unknown); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->graphic_draw_order(unknown); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->set_graphic_selected(unknown, true); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->update_graphic(unknown, point_graphic(0, 0)); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->graphic_text_a(unknown); }),
        Expected(19, "Cannot find graphic at the requested index!"));
    EXPECT_EQ(failure_of([&] { layer->initialize(nullptr, nullptr, nullptr); }), Expected(0, ""));
    EXPECT_EQ(failure_of([&] { layer->initialize(nullptr, nullptr, nullptr); }),
        Expected(16, "Layer has already been initialized!"));
    EXPECT_FALSE(layer->contains_graphic(unknown));

    layer->remove_graphic(id);
    EXPECT_EQ(failure_of([&] { layer->remove_graphic(id); }), Expected(19, "Invalid graphic ID!"));
}

TEST_F(Graphics_layer_fixture, bulk_changes_with_an_unknown_id_change_nothing)
{
    const auto a = point_graphic(0, 0);
    const auto b = point_graphic(1, 1);
    layer->add_graphic(a);
    layer->add_graphic(b);
    const std::int32_t unknown = b->id() + 1000;
    listener.heard.clear();

    EXPECT_THROW(layer->remove_graphics({ a->id(), unknown, b->id() }), Common::Invalid_argument_exception);
    EXPECT_TRUE(layer->contains_graphic(a->id()));
    EXPECT_TRUE(layer->contains_graphic(b->id()));

    const auto replacement = point_graphic(5, 5);
    EXPECT_THROW(layer->update_graphics({ { a->id(), replacement }, { unknown, point_graphic(6, 6) } }),
        Common::Invalid_argument_exception);
    EXPECT_EQ(replacement->id(), -1);
    EXPECT_TRUE(listener.heard.empty());

    const std::vector<std::int32_t> both { a->id(), b->id() };
    layer->remove_graphics(both);
    EXPECT_EQ(layer->graphic_count(), 0u);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].ids, both);
    EXPECT_EQ(a->id(), -1);
    // Removed graphics are never built.
    EXPECT_FALSE(layer->has_pending_updates());
}

TEST_F(Graphics_layer_fixture, draw_order_caches_follow_arrivals_and_departures)
{
    const std::int32_t only = layer->add_graphic(point_graphic(0, 0));
    layer->set_graphic_draw_order(only, 7);
    EXPECT_EQ(layer->max_draw_order(), 7);
    EXPECT_EQ(layer->min_draw_order(), 7);
    layer->remove_graphic(only);

    const std::int32_t at_1 = layer->add_graphic(point_graphic(0, 0, 1));
    const std::int32_t at_5 = layer->add_graphic(point_graphic(0, 0, 5));
    const std::int32_t at_9 = layer->add_graphic(point_graphic(0, 0, 9));
    EXPECT_EQ(layer->max_draw_order(), 9);
    layer->remove_graphic(at_9);
    EXPECT_EQ(layer->max_draw_order(), 5);
    EXPECT_EQ(layer->min_draw_order(), 1);
    layer->set_graphic_draw_order(at_1, 8);
    EXPECT_EQ(layer->max_draw_order(), 8);
    EXPECT_EQ(layer->min_draw_order(), 5);
    layer->remove_graphics({ at_1, at_5 });
    EXPECT_FALSE(layer->max_draw_order().has_value());
    EXPECT_FALSE(layer->min_draw_order().has_value());
}

TEST_F(Graphics_layer_fixture, remove_all_graphics_on_an_unbound_layer_notifies_once_with_no_ids)
{
    layer->add_graphic(point_graphic(0, 0));
    layer->add_graphic(point_graphic(1, 1));
    listener.heard.clear();
    layer->remove_all_graphics();
    EXPECT_EQ(layer->graphic_count(), 0u);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].kind, "removed");
    EXPECT_TRUE(listener.heard[0].ids.empty());
    EXPECT_FALSE(layer->has_pending_updates());
}

TEST_F(Graphics_layer_fixture, selection_replaces_or_appends_and_skips_unknown_or_wide_ids)
{
    const std::int32_t a = layer->add_graphic(point_graphic(0, 0));
    const std::int32_t b = layer->add_graphic(point_graphic(1, 1));
    const std::int32_t c = layer->add_graphic(point_graphic(2, 2));
    listener.heard.clear();

    layer->select_graphics(std::vector<std::int32_t> { a, b, c + 1000 }, false);
    EXPECT_TRUE(layer->is_graphic_selected(a));
    EXPECT_TRUE(layer->is_graphic_selected(b));
    layer->select_graphics(std::vector<std::int32_t> { a }, false);
    EXPECT_EQ(layer->selected_graphic_ids(), std::vector<std::int32_t> { a });
    layer->select_graphics(std::vector<std::int32_t> { c }, true);
    EXPECT_TRUE(layer->is_graphic_selected(a));
    EXPECT_TRUE(layer->is_graphic_selected(c));

    // A public-API id above 2^32 whose low bits name a graphic selects none.
    const std::int64_t wide = (std::int64_t { 1 } << 32) + b;
    layer->select_graphics(std::vector<std::int64_t> { wide, c }, false);
    EXPECT_EQ(layer->selected_graphic_ids(), std::vector<std::int32_t> { c });

    layer->clear_selection();
    EXPECT_TRUE(layer->selected_graphic_ids().empty());
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(Graphics_layer_fixture, selecting_a_selected_graphic_leaves_the_dirty_flag_alone)
{
    const std::int32_t id = layer->add_graphic(point_graphic(0, 0));
    layer->set_graphic_selected(id, true);
    layer->take_changed();
    layer->set_graphic_selected(id, true);
    EXPECT_FALSE(layer->changed());
    layer->set_graphic_selected(id, false);
    EXPECT_TRUE(layer->changed());
}

TEST_F(Graphics_layer_fixture, visibility_notifies_only_a_change)
{
    const std::int32_t id = layer->add_graphic(point_graphic(0, 0));
    listener.heard.clear();
    layer->set_graphic_visible(id, true);
    EXPECT_TRUE(listener.heard.empty());
    layer->set_graphic_visible(id, false);
    EXPECT_FALSE(layer->is_graphic_visible(id));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].ids, std::vector<std::int32_t> { id });
}

TEST_F(Graphics_layer_fixture, move_graphic_places_points_and_a_nan_clears_the_geometry)
{
    const std::int32_t id = layer->add_graphic(point_graphic(1, 2));
    const auto held_point = layer->graphic_geometry(id);
    layer->move_graphic(id, { 30, 40 });
    ASSERT_EQ(layer->graphic_geometry(id), held_point);
    EXPECT_EQ(static_cast<const Geometry::Point&>(*held_point).get_xy().x, 30);

    listener.heard.clear();
    layer->move_graphic(id, { std::numeric_limits<double>::quiet_NaN(), 40 });
    EXPECT_EQ(layer->graphic_geometry(id), nullptr);
    EXPECT_EQ(layer->graphic_geometry_type(id), 0);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].kind, "updated");

    // A graphic without a geometry gets a point.
    layer->move_graphic(id, { 5, 6 });
    EXPECT_EQ(layer->graphic_geometry_type(id), Geometry::Geometry_type::Point);
}

TEST_F(Graphics_layer_fixture, display_state_of_one_graphic_is_stored_and_only_the_alpha_goes_unannounced)
{
    const std::int32_t id = layer->add_graphic(point_graphic(0, 0));
    listener.heard.clear();
    layer->set_graphic_angle(id, 190);
    // Kept in (-180, 180].
    EXPECT_FLOAT_EQ(layer->graphic_angle(id), -170);
    layer->set_graphic_scale(id, 0.5f);
    EXPECT_FLOAT_EQ(layer->graphic(id)->scale(), 0.5f);
    Mr::Graphic_update update;
    update.alpha = 0x1ff;
    update.changed = Mr::Graphic_update::alpha_changed;
    layer->apply_graphic_update(id, update);
    EXPECT_EQ(listener.heard.size(), 3u);
    layer->set_graphic_alpha(id, 40);
    EXPECT_EQ(layer->graphic(id)->alpha(), 40);
    EXPECT_EQ(listener.heard.size(), 3u);

    using Expected = std::pair<int, std::string>;
    const Expected invalid { 3, "Invalid graphic ID!" };
    const std::int32_t unknown = id + 1000;
    EXPECT_EQ(failure_of([&] { layer->set_graphic_angle(unknown, 1); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->graphic_angle(unknown); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->set_graphic_scale(unknown, 1); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->set_graphic_alpha(unknown, 1); }), invalid);
    EXPECT_EQ(failure_of([&] { layer->apply_graphic_update(unknown, update); }), invalid);
}

TEST_F(Graphics_layer_fixture, attributes_symbols_and_texts_are_kept_per_graphic)
{
    const std::int32_t id = layer->add_graphic(Graphic_2D::create());
    EXPECT_EQ(layer->graphic_symbol_type(id), -1);
    layer->set_graphic_symbol(id, Mr::create_symbol(Mr::Symbol_type::simple_marker));
    EXPECT_EQ(layer->graphic_symbol_type(id), Mr::Symbol_type::simple_marker);

    layer->set_graphic_attribute(id, "Kind", Mr::Variant("tree"), 0);
    layer->set_graphic_attributes(id, { { "Height", Mr::Variant(12.5) } }, 0, false);
    EXPECT_TRUE(layer->has_graphic_attribute(id, "Kind"));
    EXPECT_FALSE(layer->has_graphic_attribute(id, "kind"));
    EXPECT_EQ(layer->graphic_attributes(id).size(), 2u);
    layer->set_graphic_attributes(id, { { "Height", Mr::Variant(3.0) } }, 0, true);
    EXPECT_FALSE(layer->has_graphic_attribute(id, "Kind"));
    layer->remove_graphic_attributes(id, { "Height", "Absent" });
    EXPECT_TRUE(layer->graphic_attributes(id).empty());

    layer->set_graphic_texts(id, "a", "b");
    EXPECT_EQ(layer->graphic_texts(id), std::make_pair(std::string("b"), std::string("a")));
    EXPECT_EQ(layer->graphic_text_a(id), "a");
}

// Label visibility by scale: (visible, min, max, scale) -> shown.
TEST(Label_visibility_control, tests_the_scale_against_positive_limits)
{
    struct Case
    {
        bool visible;
        double min_scale;
        double max_scale;
        double scale;
        bool shown;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        { true, 10'000'000, 0, 10'000'000, true },
        { true, 10'000'000, 0, 10'000'001, false },
        { true, 0, 0, 1e12, true },
        { false, 0, 0, 1000, false },
        { true, 0, 5000, 4999, false },
        { true, 0, 5000, 5000, true },
        { true, 10'000'000, 0, nan, false },
        { true, 0, 0, nan, true },
    };
    for (const Case& c : cases) {
        Mr::Label_visibility_control control;
        control.set_labels_visible(c.visible);
        control.set_label_min_scale(c.min_scale);
        control.set_label_max_scale(c.max_scale);
        EXPECT_EQ(control.labels_visible_at_scale(c.scale), c.shown)
            << c.min_scale << " " << c.max_scale << " " << c.scale;
    }
}

} // namespace Graphics_layer_test
