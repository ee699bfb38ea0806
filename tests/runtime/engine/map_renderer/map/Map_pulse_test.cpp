/*
 * Runs Map::pulse() and checks three things: its answer, the order in which layers are prepared,
 * and what the owner is told. A Pulse_map ties the parts together: its layers write "prepare
 * <name>" to a shared log, while the owner counts draw requests and initialisations. A view can be
 * made once the map has a size, ready graphics and a layer with a spatial reference; a pulse then
 * publishes changes and answers true. With nothing new it answers false, so the tests often pulse
 * twice to show that the map has come to rest.
 */
#include "map_renderer/map/Map.h"

#include "fixture_drawables.h"
#include "fixture_layers.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Group_layer_2D.h"

#include <gtest/gtest.h>

namespace Map_pulse_test {

using namespace Map_fixtures;

const Geometry::Envelope_2D opening_extent { -1000, -500, 1000, 500 };

// A map of 64 × 48 pixels whose graphics are ready, with its owner's log.
struct Pulse_map
{
    // The default member initialisers below have run by now, so the map already exists here.
    // Without the size and the graphics call no pulse could make a view.
    Pulse_map()
    {
        map->set_size(64, 48);
        map->graphics_ready();
    }
    // Only a base layer carries a reference and an extent. A map holding just the other kind stays
    // without a view, which the first test relies on.
    std::shared_ptr<Recording_layer> layer(const std::string& name, bool base = false)
    {
        auto made = std::make_shared<Recording_layer>(name, log);
        if (base)
            made->carry(3857, opening_extent);
        return made;
    }

    // Must stay above map: members are initialised in the order of declaration, and map is built
    // from owner.
    std::shared_ptr<Owner_callbacks> owner = std::make_shared<Owner_callbacks>();
    std::shared_ptr<Map> map = owned_map(owner);
    std::shared_ptr<Call_log> log = std::make_shared<Call_log>();
};

TEST(Map_pulse, a_map_without_layers_never_asks_for_a_frame)
{
    Pulse_map m;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m.map->pulse());
    // Layers without a spatial reference give no view either.
    m.map->add_layer(m.layer("plain"));
    EXPECT_FALSE(m.map->pulse());
    EXPECT_EQ(m.owner->draw_requests, 0);
    EXPECT_EQ(m.owner->initialized, 0);
}

TEST(Map_pulse, the_first_pulse_takes_the_view_from_the_base_layer_inside_a_group)
{
    Pulse_map m;
    const auto group = Group_layer_2D::create(nullptr);
    const auto base = m.layer("base", true);
    // The empty group sits in front of the base layer, so the search for a reference has to go on
    // past a group that yields nothing.
    group->add(Group_layer_2D::create(nullptr));
    group->add(base);
    m.map->add_layer(group);

    EXPECT_TRUE(m.map->pulse());
    EXPECT_EQ(m.owner->initialized, 1);
    EXPECT_EQ(m.owner->draw_requests, 1);
    ASSERT_TRUE(m.map->spatial_reference());
    EXPECT_EQ(m.map->spatial_reference()->get_wkid(), 3857);
    // Start values other than 0, so the zeros expected below must have been written by center().
    double x = 1;
    double y = 1;
    m.map->center(x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_DOUBLE_EQ(m.map->resolution(), 2000.0 / 64);

    m.log->clear();
    EXPECT_FALSE(m.map->pulse());
    EXPECT_EQ(m.owner->draw_requests, 1);
    EXPECT_EQ(m.owner->initialized, 1);
    // The drawable is still asked, but nothing is published.
    EXPECT_EQ(*m.log, Call_log { "prepare base" });

    // A zoom is a view change: one pulse publishes it with one more draw request, and the pulse
    // after that is quiet again.
    m.map->zoom(2);
    EXPECT_TRUE(m.map->pulse());
    EXPECT_EQ(m.owner->draw_requests, 2);
    EXPECT_FALSE(m.map->pulse());
}

TEST(Map_pulse, without_graphics_a_pulse_only_reports_queued_disposals)
{
    Pulse_map m;
    // Has a size and a base layer but never gets graphics_ready(), so no view is made. It shares
    // the owner with m.map, whose initialized count therefore covers both maps and must still be
    // 0.
    const auto fresh = owned_map(m.owner);
    fresh->set_size(64, 48);
    fresh->add_layer(m.layer("base", true));
    EXPECT_FALSE(fresh->pulse());
    EXPECT_EQ(m.owner->initialized, 0);

    m.map->add_layer(m.layer("base", true));
    ASSERT_TRUE(m.map->pulse());
    m.map->release_graphics(true);
    m.map->zoom(2);
    // The zoom above changed the view, but with the graphics released it is not published and the
    // pulse answers false.
    EXPECT_FALSE(m.map->pulse());
    m.map->dispose(std::make_shared<Fixture_resource>(1, std::make_shared<std::atomic<int>>(0)));
    // Asked twice because a pulse reports the queue without emptying it. The answer goes back to
    // false only after free_disposed_resources().
    EXPECT_TRUE(m.map->pulse());
    EXPECT_TRUE(m.map->pulse());
    m.map->free_disposed_resources();
    EXPECT_FALSE(m.map->pulse());
    // Still the one request from the pulse before the release: the two true answers for the queued
    // resource sent no draw request to the owner.
    EXPECT_EQ(m.owner->draw_requests, 1);
    m.map->graphics_ready();
    EXPECT_TRUE(m.map->pulse());
}

TEST(Map_pulse, the_draw_list_enters_groups_in_place_and_ends_with_the_map_layers)
{
    Pulse_map m;
    const auto group = Group_layer_2D::create(nullptr);
    const auto nested = Group_layer_2D::create(nullptr);
    nested->add(m.layer("nested"));
    group->add(m.layer("first in group"));
    group->add(std::make_shared<Undrawable_layer>());
    group->add(nested);
    m.map->add_layer(m.layer("bottom", true));
    m.map->add_layer(std::make_shared<Undrawable_layer>());
    m.map->add_layer(group);
    m.map->add_layer(m.layer("top"));
    const auto refused = m.layer("refused");
    // This layer is turned away before its preparation, so its name must not show up in the log at
    // all.
    refused->accepts = false;
    m.map->add_layer(refused);
    m.map->set_grid_layer(m.layer("grid"));

    ASSERT_TRUE(m.map->pulse());
    // "nested" stands where its group stands, between "first in group" and "top". The undrawable
    // layers are passed over without ending the walk, and the grid comes last although it was set
    // apart from the layer list.
    EXPECT_EQ(*m.log,
        (Call_log { "prepare bottom", "prepare first in group", "prepare nested", "prepare top", "prepare grid" }));
}

TEST(Map_pulse, prepare_runs_pinned_and_without_map_locks)
{
    Pulse_map m;
    const auto base = m.layer("base", true);
    m.map->add_layer(base);
    bool lock_free = false;
    // Limits the zoom to the first preparation. If each preparation zoomed, the view would change
    // during every pulse and the last one below could not answer false.
    int zooms = 0;
    base->on_prepare = [&] {
        lock_free = m.map->display_mutex().try_lock();
        if (lock_free)
            m.map->display_mutex().unlock();
        // The view changes meanwhile: the next pulse publishes again.
        if (zooms++ == 0)
            m.map->zoom(2);
    };
    ASSERT_TRUE(m.map->pulse());
    EXPECT_TRUE(lock_free);
    // Pinned by the draw list, by the snapshot and by the call itself.
    EXPECT_EQ(base->uses_in_prepare, base->active_uses() + 1);
    const double resolution = m.map->resolution();
    // The opening 31.25 halved by the zoom made during prepare: 15.625 units per pixel.
    EXPECT_DOUBLE_EQ(resolution, 2000.0 / 64 / 2);
    EXPECT_TRUE(m.map->pulse());
    EXPECT_FALSE(m.map->pulse());
}

TEST(Map_pulse, a_failing_prepare_is_unpinned_and_left_out)
{
    Pulse_map m;
    const auto base = m.layer("base", true);
    const auto failing = m.layer("failing");
    const auto above = m.layer("above");
    // The exception must not leave pulse(): the pulse still answers true and the layer above the
    // failing one is still prepared.
    failing->throws = true;
    m.map->add_layer(base);
    m.map->add_layer(failing);
    m.map->add_layer(above);
    ASSERT_TRUE(m.map->pulse());
    EXPECT_EQ(*m.log, (Call_log { "prepare base", "prepare failing", "prepare above" }));
    // The base layer prepared normally and serves as the measure. An equal count means that the
    // failure left no additional pin on the other layer.
    EXPECT_EQ(failing->active_uses(), base->active_uses());
    // Removed after a failure, the layer unbinds: no pin was left behind.
    m.map->remove_layer_at(1);
    EXPECT_FALSE(failing->get_map());
}

TEST(Map_pulse, a_second_preparation_fills_what_an_unchanged_view_left_empty)
{
    Pulse_map m;
    const auto base = m.layer("base", true);
    const auto lazy = m.layer("lazy");
    lazy->gives_render_properties = false;
    const auto hidden = m.layer("hidden");
    // Gives nothing, just like lazy, but is also invisible. That difference alone must keep it out
    // of the second preparation.
    hidden->gives_render_properties = false;
    hidden->set_visible(false);
    m.map->add_layer(base);
    m.map->add_layer(lazy);
    m.map->add_layer(hidden);
    // The first pulse changes the view: no second preparation.
    ASSERT_TRUE(m.map->pulse());
    EXPECT_EQ(*m.log, (Call_log { "prepare base", "prepare lazy", "prepare hidden" }));
    m.log->clear();
    // Makes the pulse publish although the view is the same as before, which is the case where the
    // second preparation takes place.
    base->changes = true;
    ASSERT_TRUE(m.map->pulse());
    // Only lazy is asked twice: base has already given its properties, and hidden would not be
    // seen.
    EXPECT_EQ(*m.log, (Call_log { "prepare base", "prepare lazy", "prepare hidden", "prepare lazy" }));
}

TEST(Map_pulse, the_owner_hears_once_when_work_starts_and_stops)
{
    Pulse_map m;
    const auto base = m.layer("base", true);
    m.map->add_layer(base);
    base->busy = true;
    m.map->pulse();
    m.map->pulse();
    // Two busy pulses give one "busy", and the two idle ones below give one "idle": the owner
    // hears of the change, not of the state at each pulse.
    EXPECT_EQ(m.owner->activity, (std::vector<std::string> { "busy" }));
    base->busy = false;
    EXPECT_FALSE(m.map->pulse());
    EXPECT_FALSE(m.map->pulse());
    EXPECT_EQ(m.owner->activity, (std::vector<std::string> { "busy", "idle" }));
}

TEST(Map_pulse, a_requested_wrap_around_is_settled_once_the_layers_are_initialised)
{
    Pulse_map web;
    // Requested before there is any layer or reference. The request waits until the pulse that
    // makes the view can settle it.
    web.map->enable_wrap_around();
    web.map->add_layer(web.layer("base", true));
    ASSERT_TRUE(web.map->pulse());
    EXPECT_EQ(web.map->wrap_around_state(), Map::wrap_around_active);
    EXPECT_TRUE(web.map->display_properties()->wrap_around);

    // A layer still initialising keeps the request open.
    web.map->disable_wrap_around();
    web.map->enable_wrap_around();
    const auto loading = std::make_shared<Undrawable_layer>();
    // The layer cannot be drawn, yet it counts here: wrap-around waits for it although the draw
    // list passes over it.
    loading->set_initialized(false);
    web.map->add_layer(loading);
    web.map->pulse();
    EXPECT_EQ(web.map->wrap_around_state(), Map::wrap_around_requested);
    loading->set_initialized(true);
    web.map->pulse();
    EXPECT_EQ(web.map->wrap_around_state(), Map::wrap_around_active);

    // A world that does not pan round cannot wrap.
    Pulse_map local;
    local.map->enable_wrap_around();
    const auto base = local.layer("base");
    // Set up by hand because layer(name, true) would give reference 3857, whose world does pan
    // round.
    base->set_spatial_references(Geometry::Spatial_reference::create_local());
    base->initial_extent = opening_extent;
    local.map->add_layer(base);
    local.map->pulse();
    EXPECT_EQ(local.map->wrap_around_state(), Map::wrap_around_unavailable);
}

} // namespace Map_pulse_test
