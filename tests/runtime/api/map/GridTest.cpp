/*
 * Checks the public grid against the engine grid layer behind it: when the grid exists, which
 * engine kind a type picks, what a change of type keeps, and how levels out of range are answered.
 * Choosing a type is what gives the grid its levels, so most tests set one before they read or
 * write colours, widths or labels. The tests compare the engine's layer pointer before and after a
 * call to tell a kept layer from a new one.
 */
#include "map/Grid.h"
#include "core/Exception.h"
#include "map/Grid_impl.h"
#include "map/Map.h"

#include "Attached_map.h"

#include "map_renderer/grid_layer/Grid_layer.h"
#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/grids/grid_levels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace VexaRuntimeQt;
using VexaRuntimeQt::test::Attached_map;
namespace Engine = Vexa_runtimecore::Map_renderer;

namespace {

// Asks the engine afresh at each call, since a change of type may replace the layer. The answer is
// null while no grid type is chosen.
std::shared_ptr<Engine::Layer> engine_grid(const Attached_map& attached)
{
    return attached.engine().grid_layer();
}

// Gives the text of the Exception that the call throws. When nothing is thrown it returns a text
// of its own, so a missing refusal fails the comparison; other exception types pass through to the
// test framework.
std::string thrown_text(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

} // namespace

TEST(GridTest, MapMakesOneGridOnceAttached)
{
    Map detached;
    EXPECT_EQ(detached.grid(), nullptr);
    Attached_map attached;
    Grid* grid = attached.map.grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(attached.map.grid(), grid);
    // As a QObject child of the map's implementation, the grid is deleted with it; the tests never
    // delete it themselves.
    EXPECT_EQ(grid->parent(), attached.map.implementation());
}

TEST(GridTest, GridTypesPickTheirEngineKinds)
{
    struct Case
    {
        int type;
        int kind;
    };
    // The kinds are not the types plus one: 3 gives 4, but 4 gives 7. Types outside the known
    // ones, here 5 and -1, give 0.
    for (const Case& c :
        { Case { 0, 0 }, Case { 1, 2 }, Case { 2, 3 }, Case { 3, 4 }, Case { 4, 7 }, Case { 5, 0 }, Case { -1, 0 } })
        EXPECT_EQ(Grid_impl::engine_kind(c.type), c.kind) << c.type;

    Attached_map attached;
    Grid* grid = attached.map.grid();
    grid->setGridType(GridTypeNoType);
    EXPECT_EQ(engine_grid(attached), nullptr);
    EXPECT_EQ(grid->levelCount(), 0);
    grid->setGridType(GridTypeUtm);
    // Holding the shared pointer keeps this layer alive, so no later layer can take its address
    // and pass for it in the comparisons below.
    const auto utm = engine_grid(attached);
    ASSERT_NE(utm, nullptr);
    EXPECT_GT(grid->levelCount(), 0);
    // Levels of the kind the engine builds for UTM.
    EXPECT_EQ(grid->levelCount(),
        static_cast<int>(Engine::grid_levels(static_cast<int>(Engine::Grid_type::utm), {}, -1).size()));
    // None of these values has an engine grid, so the UTM layer stays in place, while gridType()
    // answers the value that was set.
    for (const int other : { 0, 9, -3 }) {
        grid->setGridType(static_cast<GridType>(other));
        EXPECT_EQ(engine_grid(attached), utm) << other;
        EXPECT_EQ(grid->gridType(), other);
    }
}

TEST(GridTest, NewTypeKeepsVisibilityNotColours)
{
    Attached_map attached;
    Grid* grid = attached.map.grid();
    grid->setGridType(GridTypeMgrs);
    grid->setLineColor(0, QColor(10, 20, 30, 40));
    grid->setLabelColor(0, QColor(50, 60, 70, 80));
    grid->setLineWidth(0, 6);
    EXPECT_EQ(grid->lineColor(0), QColor(10, 20, 30, 40));
    EXPECT_EQ(grid->labelColor(0), QColor(50, 60, 70, 80));
    EXPECT_EQ(grid->lineWidth(0), 6);
    grid->setVisible(false);
    EXPECT_FALSE(grid->isVisible());

    // The old layer is held across the change, so differing pointers prove that a new layer was
    // made.
    const auto mgrs = engine_grid(attached);
    grid->setGridType(GridTypeLatLon);
    EXPECT_NE(engine_grid(attached), mgrs);
    // The hidden state was carried to the new layer, while the colour set on the old one was not.
    EXPECT_FALSE(grid->isVisible());
    EXPECT_NE(grid->lineColor(0), QColor(10, 20, 30, 40));
    const std::uint32_t lat_lon_default
        = Engine::grid_levels(static_cast<int>(Engine::Grid_type::lat_lon), {}, -1).at(0).properties.line_colour;
    // The engine packs red in the lowest byte and alpha in the highest: 0x281E140A is red 10,
    // green 20, blue 30, alpha 40. The shift binds tighter than the &, so each channel is moved
    // down before it is masked.
    EXPECT_EQ(grid->lineColor(0).rgba(),
        QColor(int(lat_lon_default & 0xff), int(lat_lon_default >> 8 & 0xff), int(lat_lon_default >> 16 & 0xff),
            int(lat_lon_default >> 24))
            .rgba());
    grid->setVisible(true);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(engine_grid(attached)->visible());
}

TEST(GridTest, LabelFlagReachesEveryLevel)
{
    Attached_map attached;
    Grid* grid = attached.map.grid();
    EXPECT_FALSE(grid->isLabelVisible());
    // There is no level yet to hold the flag, so this is not remembered: the USNG grid made next
    // shows its labels.
    grid->setLabelVisible(false);
    grid->setGridType(GridTypeUsng);
    ASSERT_GE(grid->levelCount(), 4);
    EXPECT_TRUE(grid->isLabelVisible());
    grid->setLabelVisible(false);
    EXPECT_FALSE(grid->isLabelVisible());
    // The flag is kept per level in the renderers, which are reached only through the concrete
    // grid layer type.
    const auto layer = std::dynamic_pointer_cast<Engine::Grid_layer>(engine_grid(attached));
    for (const auto& renderer : layer->renderers())
        EXPECT_FALSE(renderer->level_properties().labels_visible);
}

// Each new grid's levels draw their labels at the display scale factor 1.
TEST(GridTest, EveryLevelOfANewGridDrawsAtScaleFactorOne)
{
    Attached_map attached;
    Grid* grid = attached.map.grid();
    for (const GridType type : { GridTypeUtm, GridTypeMgrs, GridTypeUsng, GridTypeLatLon }) {
        grid->setGridType(type);
        const auto layer = std::dynamic_pointer_cast<Engine::Grid_layer>(engine_grid(attached));
        ASSERT_NE(layer, nullptr) << type;
        // One renderer for each level; without this the loop below could pass over missing ones.
        ASSERT_EQ(static_cast<int>(layer->renderers().size()), grid->levelCount());
        for (const auto& renderer : layer->renderers())
            EXPECT_EQ(renderer->display_scale_factor(), 1.0f) << type << " " << renderer->name();
    }
}

TEST(GridTest, LevelsOutsideTheGridAreRefused)
{
    Attached_map attached;
    Grid* grid = attached.map.grid();
    // With no grid type there are no levels. The getters then answer an invalid colour or 0, but
    // the setter throws, and its text names -1 as the upper limit because that is the count 0 less
    // one.
    EXPECT_FALSE(grid->lineColor(0).isValid());
    EXPECT_FALSE(grid->labelColor(3).isValid());
    EXPECT_EQ(grid->lineWidth(0), 0);
    EXPECT_EQ(thrown_text([&] { grid->setLineColor(0, Qt::red); }),
        "Error: A grid level of less than 0 or greater than -1 is not allowed.");

    grid->setGridType(GridTypeLatLon);
    const int count = grid->levelCount();
    // The text names the last valid level: a grid of five levels refuses those greater than 4.
    const std::string refused
        = "Error: A grid level of less than 0 or greater than " + std::to_string(count - 1) + " is not allowed.";
    // Just below the range, just past it, and far past it.
    for (const int level : { -1, count, count + 100 }) {
        EXPECT_EQ(thrown_text([&] { grid->setLineColor(level, Qt::red); }), refused) << level;
        EXPECT_EQ(thrown_text([&] { grid->setLabelColor(level, Qt::red); }), refused) << level;
        EXPECT_EQ(thrown_text([&] { grid->setLineWidth(level, 3); }), refused) << level;
        // Once the grid has levels, the getters throw as well, with a shorter text than the
        // setters.
        EXPECT_EQ(thrown_text([&] { grid->lineColor(level); }), "Invalid level value") << level;
        EXPECT_EQ(thrown_text([&] { grid->labelColor(level); }), "Invalid level value") << level;
        EXPECT_EQ(thrown_text([&] { grid->lineWidth(level); }), "Invalid level value") << level;
    }
    // The last level is still inside the range, so the limit is not off by one.
    grid->setLineColor(count - 1, QColor(1, 2, 3, 4));
    EXPECT_EQ(grid->lineColor(count - 1), QColor(1, 2, 3, 4));
}
