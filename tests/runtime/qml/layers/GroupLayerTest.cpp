// Group layers from QML's side: members added, inserted, found and removed,
// null members refused, the float opacity with its own signal, the factory
// rows of both group kinds, and members handed to the map item of a group
// inside a map.

#include "MapFixture.h"

#include "LogCapture.h"

#include "layers/QmlGraphicsLayer.h"
#include "layers/QmlGroupLayer.h"
#include "layers/QmlLayerFactory.h"
#include "layers/QmlMessageGroupLayer.h"

#include "layers/GroupLayer.h"
#include "layers/MessageGroupLayer.h"

#include <QQmlListReference>
#include <QSignalSpy>

TEST_F(MapFixture, groupMembers)
{
    QmlGroupLayer group;
    QSignalSpy changed(&group, &QmlGroupLayerBase::layersChanged);
    {
        // The capture lasts only for this block and so counts the two refusals: add answers an
        // index and reports failure as -1, addLayerByIndex answers a bool, and each logs the
        // message once.
        LogCapture log;
        EXPECT_EQ(group.add(nullptr), -1);
        EXPECT_FALSE(group.addLayerByIndex(nullptr, 0));
        EXPECT_EQ(log.text().count(QStringLiteral("Null layer not added")), 2);
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(group.contains(nullptr));

    // The members stay children of holder, as a group outside a map takes no ownership. Declared
    // after group, holder is destroyed before it.
    QObject holder;
    auto* first = new QmlGraphicsLayer(&holder);
    auto* second = new QmlGraphicsLayer(&holder);
    auto* third = new QmlGraphicsLayer(&holder);
    first->setName("first");
    second->setName("second");
    third->setName("third");
    EXPECT_EQ(group.add(first), 0);
    EXPECT_EQ(group.add(second), 1);
    // Inserting at 0 shifts the others up, so the order is now third, first, second. The index
    // checks below rest on it.
    EXPECT_TRUE(group.addLayerByIndex(third, 0));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(first->parent(), &holder) << "outside a map the parent stays";
    EXPECT_EQ(group.size(), 3);
    EXPECT_TRUE(group.contains(second));
    EXPECT_EQ(group.layerByIndex(0), third);
    EXPECT_EQ(group.layerByName("second"), second);
    EXPECT_EQ(group.layerByIndex(3), nullptr);
    EXPECT_EQ(group.layerByIndex(-1), nullptr);
    EXPECT_EQ(group.layerByName("none"), nullptr);

    QQmlListReference list(&group, "layers");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(2), second);
    // Taking out first leaves third and second, so index 0 then removes third and only second is
    // left. With three adds, two removals and one clear, the signal count reaches 6.
    group.removeLayerByName("first");
    group.removeLayerByIndex(0);
    EXPECT_EQ(group.size(), 1);
    list.clear();
    EXPECT_EQ(group.size(), 0);
    EXPECT_EQ(changed.count(), 6);
    group.removeLayerByName("none");
    EXPECT_EQ(changed.count(), 7) << "a name no layer has still tells";
}

TEST_F(MapFixture, groupOpacityIsAFloatWithItsOwnSignal)
{
    QmlGroupLayer group;
    // Both classes declare an opacityChanged. Naming the class in the member pointer is what keeps
    // the two signals apart.
    QSignalSpy own(&group, &QmlGroupLayerBase::opacityChanged);
    QSignalSpy base(&group, &QmlLayer::opacityChanged);
    group.setGroupOpacity(0.3f);
    group.setGroupOpacity(0.3f);
    EXPECT_EQ(own.count(), 1);
    EXPECT_EQ(base.count(), 0);
    EXPECT_EQ(group.groupOpacity(), 0.3f);
    EXPECT_EQ(group.property("opacity").toFloat(), 0.3f);
    // As doubles the values differ, since 0.3f is about 0.300000012. The write counts as no change
    // only because 0.3 is narrowed to float before it is compared.
    EXPECT_TRUE(group.setProperty("opacity", 0.3));
    EXPECT_EQ(own.count(), 1) << "0.3 compares equal to the stored float";
}

TEST_F(MapFixture, theFactoryMakesBothGroupKinds)
{
    VexaRuntimeQt::GroupLayer group;
    VexaRuntimeQt::MessageGroupLayer messages;
    // Declared after the public layers, the wrappers are destroyed before the objects they wrap.
    std::unique_ptr<QmlLayer> plain(QmlLayerFactory::create(&group));
    std::unique_ptr<QmlLayer> message(QmlLayerFactory::create(&messages));
    EXPECT_TRUE(qobject_cast<QmlGroupLayer*>(plain.get()));
    EXPECT_TRUE(qobject_cast<QmlMessageGroupLayer*>(message.get()));
    EXPECT_EQ(QmlMessageGroupLayer::App6B, 1);
}

TEST_F(MapFixture, aGroupInAMapHandsItsMembersToTheMapItem)
{
    auto* map
        = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300\n"
                                      "  TerrixLocalTiledLayer { path: \"%1\" }\n"
                                      "  GroupLayer { objectName: \"group\"; GraphicsLayer { name: \"declared\" } }\n"
                                      "}")
                           .arg(package(3857)));
    ASSERT_TRUE(map && makeReady(map));
    auto* group = map->findChild<QmlGroupLayer*>(QStringLiteral("group"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->size(), 1);
    EXPECT_EQ(group->map(), map);
    QObject holder;
    auto* added = new QmlGraphicsLayer(&holder);
    // The declared member holds index 0, so the new one gets 1.
    EXPECT_EQ(group->add(added), 1);
    // holder is destroyed at the end of this test. Without the change of parent it would delete a
    // layer that the map still shows.
    EXPECT_EQ(added->parent(), map) << "the map item owns the layers it shows";
}
