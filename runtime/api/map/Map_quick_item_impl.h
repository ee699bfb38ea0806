#pragma once

#include "map/MapQuickItem.h"
#include "map/MapView.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QOpenGLPaintDevice;
class QTimer;

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {
class Map;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Map;
class Map_impl;

// The Qt Quick item that shows a map: the engine draws each frame on Qt
// Quick's render thread into a frame buffer object shown as a texture,
// flipped; a 15 ms timer on the GUI thread steps the engine map; input goes
// to the map. When the window's OpenGL context goes, the engine map's
// graphics are released on the render thread and the map is deleted on its
// own thread; when the item leaves a window that lives on (deleted or moved
// out), its graphics are released there, on the render thread too.
class Map_quick_item_impl : public MapQuickItem, public MapView
{
    Q_OBJECT
    Q_INTERFACES(VexaRuntimeQt::MapView)

public:
    using Device_factory = std::function<std::shared_ptr<Vexa_runtimecore::HAL::Device>()>;

    // Attaches the map and makes the engine's OpenGL ES device; a device
    // that cannot be made detaches the map again and throws.
    Map_quick_item_impl(Map* map, QQuickItem* parent);
    // The same with another way of making the device.
    Map_quick_item_impl(Map* map, QQuickItem* parent, const Device_factory& make_device);
    // Stops the timer, releases the engine's graphics in the window and
    // leaves the map without a view.
    ~Map_quick_item_impl() override;

    int getWidth() override;
    int getHeight() override;
    void draw_requested() override;
    int is_touch_enabled() override;
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device() override;
    void ungrab_mouse() override;
    QObject* getParent() override;

    bool is_timer_active() const;

signals:
    void start_timer();

private slots:
    void run_();
    void cleanup_();
    void on_map_destroyed_();

protected:
    QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* data) override;
    void geometryChanged(const QRectF& new_geometry, const QRectF& old_geometry) override;
    // The item leaves its window: the engine's graphics there go.
    void releaseResources() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

    // The engine's frame into the bound frame buffer (render thread); may
    // throw, which drops the frame.
    virtual void draw_engine_frame(Vexa_runtimecore::Map_renderer::Map& engine_map);

private:
    void attach(Map* map, const Device_factory& make_device);
    // GUI thread: has the window's render loop release the engine map's
    // graphics, if it made them, with its context current.
    void release_graphics_in_window();

    QPointer<Map> m_map;
    QPointer<Map_impl> m_map_impl;
    std::unique_ptr<QOpenGLPaintDevice> m_paint_device;
    std::weak_ptr<Vexa_runtimecore::Map_renderer::Map> m_engine_map;
    std::shared_ptr<Vexa_runtimecore::HAL::Device> m_device;
    QTimer* m_timer;
    std::atomic<bool> m_timer_started { false };
    bool m_cleanup_connected = false;
    // The engine map was told the current context's graphics exist.
    bool m_graphics_ready = false;
    // Why the frames since the last drawn one were dropped: a reason is
    // written once, not at every frame it drops (a refused program drops
    // them all).
    std::string m_dropped_because;
};

} // namespace VexaRuntimeQt
