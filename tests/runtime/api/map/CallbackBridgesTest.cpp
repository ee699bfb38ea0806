/*
 * Checks the three QObject bridges that turn engine callbacks into Qt signals: their cast names,
 * their single signal, the text a request carries and the thread a call arrives on. The threaded
 * tests call a bridge from a std::thread, join it, and only then let the GUI thread process
 * events, so that a delivery is seen to wait in the queue. The worker's lambda holds its own
 * shared pointer to the bridge, which therefore lives as long as the worker may call it.
 */
#include "map/Callback_spatial_reference_initialized.h"
#include "map/Draw_request_callback.h"
#include "map/Map.h"
#include "map/Map_impl.h"
#include "map/Resource_download_callback.h"

#include "Attached_map.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

namespace Engine = Vexa_runtimecore::Map_renderer;

TEST(CallbackBridges, AnswerTheirClassNamesAndHaveOneSignal)
{
    Draw_request_callback draw;
    Callback_spatial_reference_initialized initialized;
    Resource_download_callback resource;
    EXPECT_EQ(draw.qt_metacast("VexaRuntimeQt::Draw_request_callback"), &draw);
    // The engine interface is a base beside QObject and may lie at an offset in the object, so the
    // expected address comes from a static_cast, not from plain &draw.
    EXPECT_EQ(draw.qt_metacast("Vexa_runtimecore::Map_renderer::Map::Draw_request_callback"),
        static_cast<Engine::Map::Draw_request_callback*>(&draw));
    EXPECT_EQ(initialized.qt_metacast("VexaRuntimeQt::Callback_spatial_reference_initialized"), &initialized);
    EXPECT_EQ(initialized.qt_metacast("Vexa_runtimecore::Map_renderer::Map::Spatial_reference_initialized_callback"),
        static_cast<Engine::Map::Spatial_reference_initialized_callback*>(&initialized));
    EXPECT_EQ(resource.qt_metacast("VexaRuntimeQt::Resource_download_callback"), &resource);
    EXPECT_EQ(resource.qt_metacast("Vexa_runtimecore::Map_renderer::Resource_request_callback"),
        static_cast<Engine::Resource_request_callback*>(&resource));
    EXPECT_EQ(draw.qt_metacast("QObject"), static_cast<QObject*>(&draw));
    EXPECT_EQ(draw.qt_metacast("Something_else"), nullptr);
    for (const QObject* bridge : std::initializer_list<const QObject*> { &draw, &initialized, &resource }) {
        const QMetaObject* meta = bridge->metaObject();
        // methodOffset() is the index of the first method the class adds itself; the difference
        // leaves out what QObject brings.
        EXPECT_EQ(meta->methodCount() - meta->methodOffset(), 1) << meta->className();
        EXPECT_EQ(meta->method(meta->methodOffset()).methodType(), QMetaMethod::Signal);
    }
}

TEST(CallbackBridges, ResourceRequestCarriesTheUrl)
{
    Resource_download_callback resource;
    QSignalSpy spy(&resource, &Resource_download_callback::get_resource);
    // Called through the engine's interface, as the engine holds it. The signal comes within the
    // call, so no events are processed before the spy is read.
    static_cast<Engine::Resource_request_callback&>(resource).request("https://example.invalid/pictures/ö.png");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("https://example.invalid/pictures/ö.png"));
}

class Recording_view : public Test_view
{
public:
    void draw_requested() override
    {
        // Notes the calling thread before the base class acts. The list has no lock; the test
        // reads it only after the worker has been joined.
        threads.append(QThread::currentThread());
        Test_view::draw_requested();
    }
    QList<QThread*> threads;
};

// The engine calls on its own threads; each call asks the view for one
// repaint, on the GUI thread.
TEST(CallbackBridges, DrawRequestsFromAWorkerReachTheViewOnTheGuiThread)
{
    Recording_view view;
    Map map;
    map.implementation()->attach_view(&view);
    const std::shared_ptr<Engine::Map::Draw_request_callback> engine_side = map.implementation()->draw_request_bridge();
    ASSERT_NE(engine_side, nullptr);
    std::thread worker([engine_side] {
        engine_side->draw_requested();
        engine_side->draw_requested();
    });
    worker.join();
    // Both calls have returned, yet the view has heard nothing: they wait in the GUI thread's
    // queue.
    EXPECT_TRUE(view.threads.isEmpty());
    QCoreApplication::processEvents();
    // Two entries, so the two requests are not merged into one. The second round of events below
    // shows that none is left over.
    EXPECT_EQ(view.threads, (QList<QThread*> { QThread::currentThread(), QThread::currentThread() }));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.threads.size(), 2);
}

TEST(CallbackBridges, SpatialReferenceMakesTheMapReadyOnce)
{
    Attached_map attached;
    QSignalSpy ready(&attached.map, &Map::mapReady);
    const std::shared_ptr<Engine::Map::Spatial_reference_initialized_callback> engine_side
        = attached.map.implementation()->spatial_reference_bridge();
    std::thread worker([engine_side] { engine_side->spatial_reference_initialized(); });
    worker.join();
    EXPECT_FALSE(attached.map.isMapReady());
    // wait() runs an event loop, which delivers the queued call, and returns once the signal comes
    // or after five seconds.
    EXPECT_TRUE(ready.wait(5000));
    EXPECT_TRUE(attached.map.isMapReady());
    // A second report, this time from the GUI thread. Events are processed again so that a queued
    // repeat would be counted too.
    engine_side->spatial_reference_initialized();
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 1);
}

} // namespace
