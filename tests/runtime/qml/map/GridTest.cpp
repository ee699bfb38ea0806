// The map grid as scripts see it: neutral before a grid type, visibility
// kept apart from the type, levels checked before they reach the grid.

#include "MapFixture.h"

#include "map/QmlGrid.h"

#include "map_renderer/grid_layer/Grid_layer.h"
#include "map_renderer/grids/Grid_renderer.h"

#include <QSignalSpy>

// Drives a map's grid object from C++ and checks what it reports back and which signals it emits.
// One test stays in the state before a type is set, where reads give neutral values and a line
// width write is dropped. The other sets the MGRS type first, because the levels it then writes to
// exist only from that point on, and it ends by reading the label flag from the renderers of the
// engine's grid layer.
TEST_F(MapFixture, gridIsNeutralUntilATypeIsChosen)
{
    auto* map = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300 }"));
    ASSERT_TRUE(map);
    QmlGrid* grid = map->grid();
    EXPECT_EQ(grid->parent(), map);
    EXPECT_EQ(grid->levelCount(), 0);
    EXPECT_EQ(grid->lineWidth(0), 0);
    EXPECT_FALSE(grid->lineColor(0).isValid());
    EXPECT_FALSE(grid->labelColor(0).isValid());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(grid->gridType(), QmlEnums::GridTypeNoType);
    QSignalSpy visible(grid, &QmlGrid::visibleChanged);
    grid->setVisible(false);
    EXPECT_EQ(visible.count(), 0);
    grid->setLineWidth(0, 3);
    EXPECT_EQ(grid->lineWidth(0), 0);
}

TEST_F(MapFixture, choosingAGridTypeShowsTheGrid)
{
    auto* map = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300 }"));
    ASSERT_TRUE(map);
    QmlGrid* grid = map->grid();
    QSignalSpy visible(grid, &QmlGrid::visibleChanged);
    QSignalSpy type(grid, &QmlGrid::gridTypeChanged);
    grid->setGridType(QmlEnums::GridTypeMgrs);
    EXPECT_EQ(type.count(), 1);
    EXPECT_TRUE(grid->isVisible());
    // The type change has just turned visibility from false to true without this signal, so a
    // listener must watch gridTypeChanged as well.
    EXPECT_EQ(visible.count(), 0);
    grid->setVisible(true);
    EXPECT_EQ(visible.count(), 0);
    grid->setVisible(false);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(visible.count(), 1);

    const int levels = grid->levelCount();
    ASSERT_GT(levels, 0);
    const int width = grid->lineWidth(levels - 1);
    // Valid indices run from 0 to levels - 1. The last level's width was read beforehand to show
    // that an index one too high is dropped, not clamped.
    grid->setLineWidth(levels, 2);
    grid->setLineWidth(-1, 2);
    EXPECT_EQ(grid->lineWidth(levels - 1), width);
    EXPECT_EQ(grid->lineWidth(levels), 0);
    grid->setLineWidth(0, 4);
    EXPECT_EQ(grid->lineWidth(0), 4);
    grid->setLineColor(1, QColor(10, 20, 30, 40));
    EXPECT_EQ(grid->lineColor(1), QColor(10, 20, 30, 40));

    QSignalSpy labels(grid, &QmlGrid::labelVisibleChanged);
    // The toggle forces at least one change whatever the start value: from true it hides at once,
    // from false it shows and the next call hides.
    grid->setLabelVisible(!grid->isLabelVisible());
    grid->setLabelVisible(false);
    EXPECT_FALSE(grid->isLabelVisible());
    EXPECT_GE(labels.count(), 1);
    // Every level's labels, not only the first one's.
    const auto layer = std::dynamic_pointer_cast<Vexa_runtimecore::Map_renderer::Grid_layer>(
        map->rtMap()->implementation()->engine_map()->grid_layer());
    // The cast gives null for a missing layer or one of another kind, and the loop below
    // dereferences it.
    ASSERT_TRUE(layer);
    for (const auto& renderer : layer->renderers())
        EXPECT_FALSE(renderer->level_properties().labels_visible);
}
