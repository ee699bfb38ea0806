// Group and message group layers: what add refuses, lookups and removals
// (the list entry removed is the one of the engine child removed), one
// completion or one error for the children, and graphics layers added on
// request; a child deleted while in the group leaves it.

#include "layers/GroupLayer.h"
#include "layers/Add_graphics_layer_request_callback.h"
#include "layers/GraphicsLayer.h"
#include "layers/MessageGroupLayer.h"
#include "layers/Message_group_layer_impl.h"

#include "map/Layer_impl.h"

#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Group_layer_2D.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace GroupLayerTest {

namespace mr = Vexa_runtimecore::Map_renderer;

// A child whose initialisation the test finishes (or fails) by hand; its
// status stays where it was until then. Without engine layer it stands for
// a service layer not yet initialised.
class Manual_child_impl : public Layer_impl
{
public:
    explicit Manual_child_impl(bool with_engine_layer)
    {
        set_layer_type(7);
        if (with_engine_layer)
            set_layer(mr::Graphics_layer::create(nullptr, 1));
    }

    void succeed()
    {
        set_status(2);
        emit layer_create_complete();
    }
    void fail()
    {
        set_status(0);
        emit layer_create_error(QStringLiteral("child failed"));
    }

    int initialize_calls = 0;

protected:
    void internal_init() override { ++initialize_calls; }
};

struct Manual_child
{
    explicit Manual_child(bool with_engine_layer = true, const QString& name = QString())
        : impl(new Manual_child_impl(with_engine_layer))
        , layer(impl)
    {
        if (!name.isEmpty())
            layer.setName(name);
    }
    Manual_child_impl* impl;
    Layer layer;
};

TEST(GroupLayerTest, AddRefusesWhatTheGroupCannotHold)
{
    GroupLayer group;
    EXPECT_EQ(group.layerType(), 8);
    EXPECT_EQ(group.size(), 0);
    EXPECT_EQ(group.maxScale(), 0);
    EXPECT_EQ(group.minScale(), 0);
    EXPECT_EQ(group.add(nullptr), -1);
    Manual_child without_engine(false);
    EXPECT_EQ(group.add(&without_engine.layer), -1);
    GraphicsLayer graphics;
    EXPECT_EQ(group.add(&graphics), 0);
    EXPECT_TRUE(group.contains(&graphics));
    EXPECT_EQ(group.add(&graphics), -1);
    // The engine refuses a group in itself.
    EXPECT_EQ(group.add(&group), -1);
    EXPECT_EQ(group.size(), 1);
    EXPECT_FALSE(group.insertLayer(&graphics, 0));
    GraphicsLayer second;
    EXPECT_FALSE(group.insertLayer(&second, 5));
    EXPECT_TRUE(group.insertLayer(&second, 0));
    EXPECT_EQ(group.layerByIndex(0), &second);
    EXPECT_EQ(group.layerByIndex(-1), nullptr);
    EXPECT_EQ(group.layerByIndex(group.size()), nullptr);
    EXPECT_GE(group.groupLayerId(), 0);
}

TEST(GroupLayerTest, RemovalsByNameAndByIndex)
{
    GroupLayer group;
    GraphicsLayer a, b, c;
    a.setName(QStringLiteral("x"));
    b.setName(QStringLiteral("y"));
    c.setName(QStringLiteral("x"));
    group.add(&a);
    group.add(&b);
    group.add(&c);
    EXPECT_EQ(group.layerByName(QStringLiteral("x")), &a);
    group.removeLayerByName(QStringLiteral("x"));
    EXPECT_EQ(group.size(), 1);
    EXPECT_EQ(group.layerByIndex(0), &b);
    EXPECT_EQ(group.layerByName(QStringLiteral("x")), nullptr);

    // A child the engine group holds but the list does not: engine index
    // and list index differ, and the list loses the entry of the engine
    // child removed, not the one at the same index.
    GroupLayer mixed;
    GraphicsLayer listed;
    listed.setName(QStringLiteral("listed"));
    auto* engine_group = dynamic_cast<mr::Group_layer_2D*>(mixed.implementation()->get_layer().get());
    ASSERT_NE(engine_group, nullptr);
    engine_group->add(mr::Graphics_layer::create(nullptr, 1));
    EXPECT_EQ(mixed.add(&listed), 1);
    mixed.removeLayerByIndex(0);
    EXPECT_EQ(mixed.size(), 1);
    EXPECT_EQ(mixed.layerByName(QStringLiteral("listed")), &listed);
    mixed.removeLayerByIndex(0);
    EXPECT_EQ(mixed.layerByName(QStringLiteral("listed")), nullptr);
    mixed.removeLayerByIndex(0);

    group.removeAllLayers();
    EXPECT_EQ(group.size(), 0);
}

// A child deleted while in the group leaves it as a removed one does, in
// the engine group too; the children after it move up.
TEST(GroupLayerTest, ADeletedChildLeavesTheGroup)
{
    for (int deleted = 0; deleted < 3; ++deleted) {
        GroupLayer group;
        std::vector<GraphicsLayer*> children;
        for (int i = 0; i < 3; ++i) {
            children.push_back(new GraphicsLayer);
            children.back()->setName(QString::number(i));
        }
        ASSERT_EQ(group.add(children[0]), 0);
        ASSERT_EQ(group.add(children[2]), 1);
        ASSERT_TRUE(group.insertLayer(children[1], 1));
        auto* engine_group = dynamic_cast<mr::Group_layer_2D*>(group.implementation()->get_layer().get());
        ASSERT_NE(engine_group, nullptr);
        const std::shared_ptr<mr::Layer> gone = children[std::size_t(deleted)]->implementation()->get_layer();
        delete children[std::size_t(deleted)];
        children.erase(children.begin() + deleted);
        EXPECT_EQ(group.size(), 2) << deleted;
        ASSERT_EQ(engine_group->count(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(group.layerByIndex(i), children[std::size_t(i)]) << deleted << " " << i;
            EXPECT_NE(engine_group->layer_at(i), gone);
        }
        EXPECT_EQ(group.layerByName(QString::number(deleted)), nullptr);
        // The rest still leave as before.
        group.removeLayerByIndex(0);
        EXPECT_EQ(group.layerByIndex(0), children[1]);
        qDeleteAll(children);
        EXPECT_EQ(group.size(), 0);
    }
}

TEST(GroupLayerTest, OneErrorWhenAChildFailsAlsoWhenAnotherFailsLater)
{
    GroupLayer group;
    Manual_child first, second;
    group.add(&first.layer);
    group.add(&second.layer);
    QSignalSpy complete(&group, &Layer::layerCreateComplete);
    QSignalSpy error(&group, &Layer::layerCreateError);
    group.initialize();
    EXPECT_EQ(group.status(), 1);
    EXPECT_EQ(first.impl->initialize_calls, 1);
    first.impl->fail();
    second.impl->fail();
    ASSERT_EQ(error.count(), 1);
    EXPECT_EQ(
        error.at(0).at(0).toString(), QStringLiteral("One or more layers failed to initialize in the GroupLayer."));
    EXPECT_EQ(group.status(), 0);
    EXPECT_EQ(complete.count(), 0);
}

TEST(GroupLayerTest, ASecondInitializeCountsEachChildOnce)
{
    GroupLayer group;
    Manual_child first, second;
    group.add(&first.layer);
    group.add(&second.layer);
    QSignalSpy complete(&group, &Layer::layerCreateComplete);
    group.initialize();
    group.initialize();
    first.impl->succeed();
    EXPECT_EQ(complete.count(), 0);
    EXPECT_EQ(group.status(), 1);
    second.impl->succeed();
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(group.status(), 2);
}

TEST(GroupLayerTest, AGroupOfInitialisedChildrenCompletesAtOnce)
{
    GroupLayer group;
    GraphicsLayer a, b;
    a.initialize();
    b.initialize();
    group.add(&a);
    group.add(&b);
    QSignalSpy complete(&group, &Layer::layerCreateComplete);
    group.initialize();
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(group.status(), 2);

    // Uninitialised graphics layers complete at once themselves.
    GroupLayer fresh;
    GraphicsLayer c;
    fresh.add(&c);
    QSignalSpy fresh_complete(&fresh, &Layer::layerCreateComplete);
    fresh.initialize();
    EXPECT_EQ(fresh_complete.count(), 1);
    EXPECT_EQ(fresh.status(), 2);
}

TEST(GroupLayerTest, MessageGroupsCompleteEmptyAndAddGraphicsLayersOnRequest)
{
    MessageGroupLayer empty;
    EXPECT_EQ(empty.layerType(), 9);
    QSignalSpy complete(&empty, &Layer::layerCreateComplete);
    empty.initialize();
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(empty.status(), 3);

    MessageGroupLayer group;
    GraphicsLayer a, b;
    group.add(&a);
    group.add(&b);
    auto source = std::make_shared<Add_graphics_layer_request_callback>();
    static_cast<Message_group_layer_impl*>(group.implementation())->set_add_request_source(source);
    emit source->graphics_layer_add_request(QStringLiteral("appended"), 5);
    ASSERT_EQ(group.size(), 3);
    EXPECT_EQ(group.layerByIndex(2)->name(), QStringLiteral("appended"));
    EXPECT_NE(qobject_cast<GraphicsLayer*>(group.layerByIndex(2)), nullptr);
    QMetaObject::invokeMethod(
        group.implementation(), "on_graphics_layer_add_request", Q_ARG(QString, "first"), Q_ARG(int, 0));
    EXPECT_EQ(group.layerByIndex(0)->name(), QStringLiteral("first"));
    EXPECT_EQ(group.size(), 4);
}

} // namespace GroupLayerTest
