/*
 * Tests a single MapServiceLayerInfo: its defaults, scale limits, sub-layer list, visibility
 * signal and cloning. Layers are built on an implementation object and linked with
 * addSubLayerInfo, which also takes ownership, so each test holds just the topmost layer in a
 * unique_ptr. The later tests aim at links that lead back to an earlier layer, since both adding
 * and cloning must cope with them.
 */
#include "map/MapServiceLayerInfo.h"
#include "map/Map_service_layer_info_impl.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VexaRuntimeQt;

namespace {

// Builds a visible layer from an implementation that the layer is constructed on. The caller owns
// the result until it is passed to addSubLayerInfo.
MapServiceLayerInfo* make_layer(int id, const QString& name = QString(), double min_scale = 0, double max_scale = 0)
{
    return new MapServiceLayerInfo(new Map_service_layer_info_impl(name, id, true, min_scale, max_scale, 0));
}

} // namespace

TEST(MapServiceLayerInfoTest, NewLayerHasItsDefaults)
{
    MapServiceLayerInfo info;
    EXPECT_EQ(info.layerId(), -1);
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.minScale(), 0.0);
    EXPECT_EQ(info.maxScale(), 0.0);
    EXPECT_TRUE(info.name().isEmpty());
    EXPECT_TRUE(info.subLayerInfos().isEmpty());
    EXPECT_EQ(info.parentLayer(), nullptr);
    EXPECT_EQ(info.toString(),
        "MapServiceLayerInfo [layerId=-1, url=, layerName=, isVisible=true, minScale=0, maxScale=0, geometryType=, "
        "subLayerIds=]");
}

// Fractions are cut towards zero, so -1500.75 gives -1500 and not -1501. Infinities land on the
// ends of the 32-bit range, and NaN becomes 0.
TEST(MapServiceLayerInfoTest, ScalesAreTruncatedAndClampedToTheirRange)
{
    struct Case
    {
        double read;
        double kept;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : { Case { 1500.75, 1500 }, Case { -1500.75, -1500 }, Case { 1e12, 2147483647.0 },
             Case { -1e12, -2147483648.0 }, Case { inf, 2147483647.0 }, Case { -inf, -2147483648.0 }, Case { nan, 0 },
             Case { 2147483647.0, 2147483647.0 } }) {
        // The same value goes in as both minimum and maximum scale, so the rule is checked for
        // each of them.
        std::unique_ptr<MapServiceLayerInfo> info(make_layer(1, "a", c.read, c.read));
        EXPECT_EQ(info->minScale(), c.kept) << c.read;
        EXPECT_EQ(info->maxScale(), c.kept) << c.read;
    }
}

TEST(MapServiceLayerInfoTest, SubLayersByIndexAndTheirText)
{
    std::unique_ptr<MapServiceLayerInfo> roads(make_layer(2, "Roads"));
    roads->addSubLayerInfo(make_layer(3));
    // A null sub-layer is ignored and takes no index, so layer 4 ends up at index 1.
    roads->addSubLayerInfo(nullptr);
    roads->addSubLayerInfo(make_layer(4));
    ASSERT_EQ(roads->subLayerInfos().size(), 2);
    EXPECT_EQ(roads->subLayerIds(), (QList<int> { 3, 4 }));
    EXPECT_EQ(roads->subLayerInfo(0)->layerId(), 3);
    EXPECT_EQ(roads->subLayerInfo(1)->layerId(), 4);
    // An index on either side of the list gives null, which also lets callers walk down until
    // nothing is left.
    EXPECT_EQ(roads->subLayerInfo(-1), nullptr);
    EXPECT_EQ(roads->subLayerInfo(2), nullptr);
    // The QObject parent is the implementation, not the public layer. That ownership is what frees
    // the sub-layers.
    EXPECT_EQ(roads->subLayerInfo(0)->parent(), roads->get_impl());
    EXPECT_EQ(roads->toString(),
        "MapServiceLayerInfo [layerId=2, url=, layerName=Roads, isVisible=true, minScale=0, maxScale=0, "
        "geometryType=, subLayerIds={3}{4}]");
}

TEST(MapServiceLayerInfoTest, VisibilityIsReportedOnEveryCall)
{
    MapServiceLayerInfo info;
    QSignalSpy spy(&info, &MapServiceLayerInfo::propertyChanged);
    info.setVisible(false);
    info.setVisible(false);
    // The second call changes nothing and still emits. The arguments are the property name, the
    // old value and the new one, hence false to false.
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0), (QVariantList { "visible", true, false }));
    EXPECT_EQ(spy.at(1), (QVariantList { "visible", false, false }));
    EXPECT_FALSE(info.isVisible());
}

TEST(MapServiceLayerInfoTest, CloneIsIndependentAndStopsAtLinksBack)
{
    std::unique_ptr<MapServiceLayerInfo> roads(make_layer(2, "Roads", 10, 5));
    roads->setUrl("u/2");
    MapServiceLayerInfo* highways = make_layer(3);
    roads->addSubLayerInfo(highways);
    roads->addSubLayerInfo(make_layer(4));
    // A sub-layer pointing back at its parent: copying either must end.
    highways->setParentLayer(roads.get());
    // The two layers now name each other as parent, on top of the sub-layer link between them.
    roads->setParentLayer(highways);

    std::unique_ptr<MapServiceLayerInfo> copy(roads->clone());
    EXPECT_EQ(copy->toString(), roads->toString());
    ASSERT_EQ(copy->subLayerIds(), (QList<int> { 3, 4 }));
    // The sub-layer must be a new object. Equal texts alone would not show whether the copy shares
    // it.
    EXPECT_NE(copy->subLayerInfo(0), highways);
    ASSERT_NE(copy->parentLayer(), nullptr);
    EXPECT_EQ(copy->parentLayer()->layerId(), 3);
    copy->setVisible(false);
    copy->subLayerInfo(0)->setVisible(false);
    EXPECT_TRUE(roads->isVisible());
    EXPECT_TRUE(highways->isVisible());

    // Cloning from the other end of the loop has to finish as well and keep its parent link.
    std::unique_ptr<MapServiceLayerInfo> sub_copy(highways->clone());
    ASSERT_NE(sub_copy->parentLayer(), nullptr);
    EXPECT_EQ(sub_copy->parentLayer()->layerId(), 2);
}

TEST(MapServiceLayerInfoTest, LayerCannotBecomeItsOwnSubLayer)
{
    std::unique_ptr<MapServiceLayerInfo> top(make_layer(1));
    MapServiceLayerInfo* middle = make_layer(2);
    top->addSubLayerInfo(middle);
    MapServiceLayerInfo* bottom = make_layer(3);
    middle->addSubLayerInfo(bottom);
    // Three refused attempts: a layer under itself, under its grandchild and, next, a parent under
    // its own child. Each would close a ring of ownership.
    top->addSubLayerInfo(top.get());
    bottom->addSubLayerInfo(top.get());
    bottom->addSubLayerInfo(middle);
    EXPECT_TRUE(bottom->subLayerInfos().isEmpty());
    EXPECT_EQ(top->subLayerIds(), QList<int> { 2 });
    // A refused call must leave the parent alone, or top would be owned by its own descendant.
    EXPECT_EQ(top->parent(), nullptr);
}

TEST(MapServiceLayerInfoTest, CloneOfASubLayerRingEnds)
{
    // Moving a layer under one of its own sub-layers leaves it in the old
    // list too: top lists middle, middle lists top. A copy follows each
    // layer once and leaves the link back null.
    std::unique_ptr<MapServiceLayerInfo> holder(make_layer(9));
    MapServiceLayerInfo* top = make_layer(1);
    MapServiceLayerInfo* middle = make_layer(2);
    top->addSubLayerInfo(middle);
    // Moves middle to a new owner while top still lists it. Ownership then runs from holder to
    // middle to top, so freeing holder frees all three.
    holder->addSubLayerInfo(middle);
    middle->addSubLayerInfo(top);
    ASSERT_EQ(top->subLayerIds(), QList<int> { 2 });
    ASSERT_EQ(middle->subLayerIds(), QList<int> { 1 });

    std::unique_ptr<MapServiceLayerInfo> copy(top->clone());
    ASSERT_EQ(copy->subLayerIds(), QList<int> { 2 });
    const MapServiceLayerInfo* middle_copy = copy->subLayerInfo(0);
    // The link back keeps its place as a null entry, so the list has size 1 while subLayerIds
    // skips it and is empty.
    ASSERT_EQ(middle_copy->subLayerInfos().size(), 1);
    EXPECT_EQ(middle_copy->subLayerInfo(0), nullptr);
    EXPECT_TRUE(middle_copy->subLayerIds().isEmpty());
}

// A chain of 3000 nested layers must be copied in full, without one nested call per level
// exhausting the stack.
TEST(MapServiceLayerInfoTest, CloneOfADeepTreeNeedsNoDeepStack)
{
    std::unique_ptr<MapServiceLayerInfo> root(make_layer(0));
    MapServiceLayerInfo* level = root.get();
    for (int id = 1; id <= 3000; ++id) {
        MapServiceLayerInfo* sub = make_layer(id);
        level->addSubLayerInfo(sub);
        level = sub;
    }
    std::unique_ptr<MapServiceLayerInfo> copy(root->clone());
    int depth = 0;
    // The walk ends at the layer without sub-layers, where index 0 gives null.
    for (const MapServiceLayerInfo* at = copy.get(); at->subLayerInfo(0); at = at->subLayerInfo(0))
        ++depth;
    EXPECT_EQ(depth, 3000);
}
