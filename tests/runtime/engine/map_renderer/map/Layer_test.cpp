/*
 * Covers the state a layer holds without a map: clamped settings, the effective values it forms
 * with its parent, the spatial reference status, copying and the dpi cap. The setter test runs a
 * table of Setter_case rows, whose functions prepare a layer, make one change and read the result.
 * Hooks and the changed flag are expected where the effective value moves, not where just the
 * stored one does. The status test has its own table and uses Status_recorder to see how often a
 * result is reported.
 */
#include "map_renderer/map/Layer.h"

#include "fixture_layers.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/image/Image_ARGB_32.h"

#include <gtest/gtest.h>

#include <functional>

namespace Layer_test {

using namespace Map_fixtures;

// One row of the setter table. arrange brings a fresh layer to the starting state, and the hooks
// it fires are left out of the count; act makes the change under test; read returns the value
// compared with expected, a bool being turned into 1.0 or 0.0.
struct Setter_case
{
    const char* name;
    std::function<void(Counting_layer&)> arrange;
    std::function<void(Counting_layer&)> act;
    std::function<double(const Counting_layer&)> read;
    double expected;
    // Hooks fired by act, of the kind act changes.
    std::function<int(const Counting_layer&)> hooks;
    int expected_hooks;
    bool expect_changed;
};

int visibility(const Counting_layer& l)
{
    return l.visibility_hooks;
}
int opacity(const Counting_layer& l)
{
    return l.opacity_hooks;
}
int min_scale(const Counting_layer& l)
{
    return l.min_scale_hooks;
}
int max_scale(const Counting_layer& l)
{
    return l.max_scale_hooks;
}
// For rows that start from the defaults, which include opacity 1, visible and no scale limits.
void nothing(Counting_layer&) { }

TEST(Layer, setters_store_clamp_and_fire_their_hooks_as_the_table_says)
{
    // For scales, 0 means no limit, the larger min wins and the smaller max wins: own min 50,000
    // under parent 100,000 leaves 100,000 and is silent, while own max 0 with parent 1,000 gives
    // 1,000. Opacity is clamped before it is compared, so 7.0 becomes 1, equals the default and
    // fires nothing. The first row starts from 0.5 because going from 1 to 1 would be silent.
    const Setter_case cases[] = {
        { "opacity above 1 is 1", [](Counting_layer& l) { l.set_opacity(0.5f); },
            [](Counting_layer& l) { l.set_opacity(1.5f); }, [](const Counting_layer& l) { return l.opacity(); }, 1.0,
            opacity, 1, true },
        { "opacity below 0 is 0", nothing, [](Counting_layer& l) { l.set_opacity(-0.2f); },
            [](const Counting_layer& l) { return l.opacity(); }, 0.0, opacity, 1, true },
        { "an equal opacity fires nothing", nothing, [](Counting_layer& l) { l.set_opacity(1.0f); },
            [](const Counting_layer& l) { return l.opacity(); }, 1.0, opacity, 0, false },
        { "a clamped equal opacity fires nothing", nothing, [](Counting_layer& l) { l.set_opacity(7.0f); },
            [](const Counting_layer& l) { return l.opacity(); }, 1.0, opacity, 0, false },
        { "hidden parent: visibility stored without the hook", [](Counting_layer& l) { l.set_parent_visible(false); },
            [](Counting_layer& l) { l.set_visible(false); },
            [](const Counting_layer& l) { return l.visible() ? 1.0 : 0.0; }, 0.0, visibility, 0, false },
        { "visible parent: the hook fires", nothing, [](Counting_layer& l) { l.set_visible(false); },
            [](const Counting_layer& l) { return l.effective_visible() ? 1.0 : 0.0; }, 0.0, visibility, 1, true },
        { "parent opacity 0: own opacity silent", [](Counting_layer& l) { l.set_parent_opacity(0.0f); },
            [](Counting_layer& l) { l.set_opacity(0.3f); }, [](const Counting_layer& l) { return l.opacity(); }, 0.3f,
            opacity, 0, false },
        { "own min 50,000 under parent 100,000", [](Counting_layer& l) { l.set_parent_min_scale(100000); },
            [](Counting_layer& l) { l.set_min_scale(50000); },
            [](const Counting_layer& l) { return l.effective_min_scale(); }, 100000, min_scale, 0, false },
        { "own min alone is effective", nothing, [](Counting_layer& l) { l.set_min_scale(50000); },
            [](const Counting_layer& l) { return l.effective_min_scale(); }, 50000, min_scale, 1, true },
        { "own max 0 and parent 1,000", nothing, [](Counting_layer& l) { l.set_parent_max_scale(1000); },
            [](const Counting_layer& l) { return l.effective_max_scale(); }, 1000, max_scale, 1, true },
        { "the smaller max of both", [](Counting_layer& l) { l.set_parent_max_scale(1000); },
            [](Counting_layer& l) { l.set_max_scale(5000); },
            [](const Counting_layer& l) { return l.effective_max_scale(); }, 1000, max_scale, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counting_layer layer;
        c.arrange(layer);
        const int hooks_before = c.hooks(layer);
        // Clears the flag that arrange may have set; otherwise rows expecting no change would see
        // the earlier one.
        layer.take_changed();
        c.act(layer);
        EXPECT_DOUBLE_EQ(c.read(layer), c.expected);
        EXPECT_EQ(c.hooks(layer) - hooks_before, c.expected_hooks);
        EXPECT_EQ(layer.changed(), c.expect_changed);
    }
}

// min_scale is the numerically larger bound: with 100,000 and 1,000 the layer shows from 1,000 up
// to 100,000, and half a unit outside either end hides it.
TEST(Layer, is_visible_at_scale_includes_both_bounds)
{
    Counting_layer layer;
    layer.set_min_scale(100000);
    layer.set_max_scale(1000);
    EXPECT_TRUE(layer.is_visible_at_scale(100000));
    EXPECT_TRUE(layer.is_visible_at_scale(1000));
    EXPECT_FALSE(layer.is_visible_at_scale(100000.5));
    EXPECT_FALSE(layer.is_visible_at_scale(999.5));
    Counting_layer unlimited;
    EXPECT_TRUE(unlimited.is_visible_at_scale(1e12));
}

TEST(Layer, spatial_reference_status_settles_once_by_the_four_rules)
{
    using Sr = std::shared_ptr<Geometry::Spatial_reference>;
    // These three codes belong to the Web Mercator family and match one another although the
    // numbers differ.
    const Sr web = Geometry::Spatial_reference::create(3857);
    const Sr web_102100 = Geometry::Spatial_reference::create(102100);
    const Sr web_3785 = Geometry::Spatial_reference::create(3785);
    const Sr wgs = Geometry::Spatial_reference::create(4326);
    const Sr other_wgs = Geometry::Spatial_reference::create(4326);
    ASSERT_TRUE(web && web_102100 && web_3785 && wgs);
    struct Case
    {
        const char* name;
        Sr own;
        std::vector<Sr> supported;
        Sr map;
        std::int32_t status;
    };
    // Object identity matters here. The own object as the single supported entry gives 2 even for
    // a map it does not match, while other_wgs, an equal copy, gives 0. In the last row the own
    // object is listed but not alone, so that rule does not apply, and neither entry matches web.
    const Case cases[] = {
        { "no spatial reference fits any map", nullptr, {}, web, 1 },
        { "own reference of the Web Mercator family", web, {}, web_102100, 3 },
        { "the own object as the only supported one", wgs, { wgs }, web, 2 },
        { "a supported reference that matches", wgs, { web_3785 }, web, 2 },
        { "an equal copy as the only supported one is not the object", wgs, { other_wgs }, web, 0 },
        { "nothing matches", wgs, { wgs, other_wgs }, web, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto recorder = std::make_shared<Status_recorder>();
        Counting_layer layer(recorder);
        EXPECT_EQ(layer.spatial_reference_status(), Layer::status_not_requested);
        layer.set_spatial_references(c.own, &c.supported);
        EXPECT_EQ(layer.spatial_reference_status(), Layer::status_pending);
        EXPECT_EQ(layer.is_spatial_reference_supported(c.map), c.status != 0);
        EXPECT_EQ(layer.spatial_reference_status(), c.status);
        EXPECT_TRUE(layer.changed());
        // A new check reports to nobody: the callback was dropped.
        layer.set_spatial_references(c.own, &c.supported);
        layer.is_spatial_reference_supported(c.map);
        EXPECT_EQ(recorder->statuses, std::vector<std::int32_t>({ c.status }));
    }
}

// Never setting references differs from setting a null one: the null one settles as status 1 and
// fits any map, while here the answer is false and no status is settled.
TEST(Layer, a_layer_whose_references_were_never_set_answers_false)
{
    Counting_layer layer;
    EXPECT_FALSE(layer.is_spatial_reference_supported(Geometry::Spatial_reference::create(3857)));
    EXPECT_EQ(layer.spatial_reference_status(), Layer::status_not_requested);
}

TEST(Layer, a_copy_keeps_id_settings_and_text_but_not_name_or_thumbnail)
{
    Counting_layer layer(std::make_shared<Status_recorder>(), layer_kind_canvas);
    layer.set_name("roads");
    layer.set_text("kept");
    layer.set_thumbnail(HAL::Image_ARGB_32::create(2, 2));
    ASSERT_TRUE(layer.thumbnail());
    layer.set_opacity(0.25f);
    layer.set_min_scale(5000);
    layer.set_dpi(150);
    layer.set_spatial_references(nullptr);
    Counting_layer copy(layer);
    EXPECT_EQ(copy.id(), layer.id());
    EXPECT_EQ(copy.layer_kind(), layer_kind_canvas);
    EXPECT_EQ(copy.text(), "kept");
    EXPECT_TRUE(copy.name().empty());
    EXPECT_FALSE(copy.thumbnail());
    EXPECT_FLOAT_EQ(copy.opacity(), 0.25f);
    EXPECT_DOUBLE_EQ(copy.min_scale(), 5000);
    EXPECT_FLOAT_EQ(copy.dpi(), 150);
    // The setters above marked the source as changed, yet the copy starts with the flag down.
    EXPECT_FALSE(copy.changed());
    EXPECT_EQ(copy.spatial_reference_status(), Layer::status_pending);
}

TEST(Layer, effective_dpi_is_capped_by_the_display_dpi)
{
    Counting_layer layer;
    EXPECT_FLOAT_EQ(layer.effective_dpi(96), 0);
    layer.set_dpi(300);
    EXPECT_FLOAT_EQ(layer.effective_dpi(240), 240);
    layer.set_dpi(120);
    EXPECT_FLOAT_EQ(layer.effective_dpi(240), 120);
    // The result is the smaller of the two values with no lower bound, so the unset 0 and a
    // negative dpi come through as they are.
    layer.set_dpi(-5);
    EXPECT_FLOAT_EQ(layer.effective_dpi(240), -5);
}

} // namespace Layer_test
