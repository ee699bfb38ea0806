#include "map/Map_quick_item_impl.h"

#include "core/guarded_call.h"
#include "map/Graphics_release_job.h"
#include "map/Map.h"
#include "map/Map_impl.h"
#include "map/Render_target.h"
#include "map/Texture_node.h"

#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "map_renderer/map/Map.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QQuickWindow>
#include <QSemaphore>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <exception>

namespace VexaRuntimeQt {

namespace {

std::shared_ptr<Vexa_runtimecore::HAL::Device> make_opengl_es_device()
{
    return Vexa_runtimecore::HAL::Device::create(1, nullptr);
}

} // namespace

Map_quick_item_impl::Map_quick_item_impl(Map* map, QQuickItem* parent)
    : Map_quick_item_impl(map, parent, make_opengl_es_device)
{ }

Map_quick_item_impl::Map_quick_item_impl(Map* map, QQuickItem* parent, const Device_factory& make_device)
    : MapQuickItem(parent)
    , m_timer(new QTimer(this))
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    m_timer->setInterval(15);
    m_timer->setSingleShot(false);
    connect(this, &Map_quick_item_impl::start_timer, m_timer, qOverload<>(&QTimer::start));
    connect(m_timer, &QTimer::timeout, this, &Map_quick_item_impl::run_);
    attach(map, make_device);
}

void Map_quick_item_impl::attach(Map* map, const Device_factory& make_device)
{
    if (map == nullptr)
        return;
    m_map = map;
    connect(map, &QObject::destroyed, this, &Map_quick_item_impl::on_map_destroyed_);
    m_map_impl = map->implementation();
    if (m_map_impl.isNull())
        return;
    m_map_impl->attach_view(this);
    m_engine_map = m_map_impl->engine_map();
    try {
        m_device = make_device();
    } catch (...) {
        // The map must not keep pointing at an item that never was.
        m_map_impl->detach_view(this);
        m_map_impl = nullptr;
        m_map = nullptr;
        m_engine_map.reset();
        throw;
    }
}

Map_quick_item_impl::~Map_quick_item_impl()
{
    disconnect(m_timer, &QTimer::timeout, this, &Map_quick_item_impl::run_);
    if (m_timer->isActive())
        m_timer->stop();
    delete m_timer;
    release_graphics_in_window();
    if (!m_map_impl.isNull())
        m_map_impl->detach_view(this);
    m_device.reset();
    m_engine_map.reset();
}

int Map_quick_item_impl::getWidth()
{
    return static_cast<int>(width());
}

int Map_quick_item_impl::getHeight()
{
    return static_cast<int>(height());
}

void Map_quick_item_impl::draw_requested()
{
    update();
}

int Map_quick_item_impl::is_touch_enabled()
{
    return 1;
}

std::shared_ptr<Vexa_runtimecore::HAL::Device> Map_quick_item_impl::device()
{
    return m_device;
}

void Map_quick_item_impl::ungrab_mouse()
{
    ungrabMouse();
}

QObject* Map_quick_item_impl::getParent()
{
    return parent();
}

bool Map_quick_item_impl::is_timer_active() const
{
    return m_timer->isActive();
}

void Map_quick_item_impl::draw_engine_frame(Vexa_runtimecore::Map_renderer::Map& engine_map)
{
    engine_map.draw(m_device);
}

QSGNode* Map_quick_item_impl::updatePaintNode(QSGNode* old_node, UpdatePaintNodeData*)
{
    if (!m_timer_started.exchange(true))
        emit start_timer();
    auto* node = static_cast<Texture_node*>(old_node);
    const auto engine_map = m_engine_map.lock();
    if (!engine_map || m_map_impl.isNull() || !m_device) {
        delete node;
        return nullptr;
    }
    QOpenGLContext* context = window()->openglContext();
    if (context == nullptr) {
        // The engine draws with OpenGL only; a scene graph of another back
        // end (Qt Quick's software one) shows the item empty.
        static std::atomic_bool reported { false };
        if (!reported.exchange(true))
            qWarning("The map cannot draw: the window's scene graph has no OpenGL context (Qt Quick's back end "
                     "is not OpenGL)");
        delete node;
        return nullptr;
    }
    // From the first frame on the context's teardown frees the map, whether
    // or not it ever became ready (no layer, no network, a window closed at
    // once).
    if (!m_cleanup_connected) {
        connect(context, &QOpenGLContext::aboutToBeDestroyed, this, &Map_quick_item_impl::cleanup_,
            Qt::DirectConnection);
        m_cleanup_connected = true;
    }
    // The engine map steps only once it knows its graphics exist; the
    // context is current here.
    if (!m_graphics_ready) {
        engine_map->graphics_ready();
        m_graphics_ready = true;
    }
    const QRectF bounds = boundingRect();
    const qreal ratio = m_map_impl->device_pixel_ratio();
    const QSize frame_size(static_cast<int>(std::lround(std::round(bounds.width()) * ratio)),
        static_cast<int>(std::lround(std::round(bounds.height()) * ratio)));
    if (frame_size.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!m_map_impl->is_ready())
        return node;
    if (node == nullptr || node->render_target()->textureSize() != frame_size) {
        delete node;
        node = new Texture_node(frame_size, context);
    }
    QOpenGLFramebufferObject* frame_buffer = node->render_target()->frame_buffer();
    if (frame_buffer->bind()) {
        // Told once for a run of frames dropped for the same reason.
        const auto dropped = [this](const char* what) {
            const char* why = what ? what : "unknown failure";
            if (m_dropped_because != why) {
                m_dropped_because = why;
                qWarning("A map frame was dropped: %s", why);
            }
        };
        if (!guarded(
                [&] {
                    engine_map->set_size(frame_size.width(), frame_size.height());
                    draw_engine_frame(*engine_map);
                    m_dropped_because.clear();
                    if (QOpenGLFunctions* functions = context->functions())
                        functions->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                },
                dropped)) {
            frame_buffer->release();
            window()->resetOpenGLState();
            delete node;
            return nullptr;
        }
        // A painter on the frame costs a pass of Qt's GL paint engine: only
        // for frames with overlays.
        if (m_map_impl->has_overlays()) {
            if (!m_paint_device || m_paint_device->size() != frame_size) {
                m_paint_device = std::make_unique<QOpenGLPaintDevice>(frame_size);
                m_paint_device->setDevicePixelRatio(ratio);
            }
            QPainter painter(m_paint_device.get());
            m_map_impl->paint_overlays(painter);
        } else {
            m_map_impl->after_frame();
        }
        frame_buffer->release();
        window()->resetOpenGLState();
    }
    node->setRect(bounds.x(), bounds.y() + bounds.height(), bounds.width(), -bounds.height());
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

void Map_quick_item_impl::geometryChanged(const QRectF& new_geometry, const QRectF& old_geometry)
{
    const auto engine_map = m_engine_map.lock();
    if (m_map_impl.isNull() || !engine_map) {
        MapQuickItem::geometryChanged(new_geometry, old_geometry);
        return;
    }
    MapQuickItem::geometryChanged(new_geometry, old_geometry);
    m_map_impl->emit_rect_changed(new_geometry);
    const int w = static_cast<int>(width());
    const int h = static_cast<int>(height());
    if (new_geometry != old_geometry && w > 0 && h > 0) {
        // In device pixels, as every frame sets it: an extent set before the
        // next frame is then fitted to the size that frame draws.
        const float ratio = m_map_impl->device_pixel_ratio();
        engine_map->set_size(
            static_cast<int>(static_cast<float>(w) * ratio), static_cast<int>(static_cast<float>(h) * ratio));
        m_map_impl->record_cached_extent();
    }
}

void Map_quick_item_impl::keyPressEvent(QKeyEvent* event)
{
    MapQuickItem::keyPressEvent(event);
    if (!m_map_impl.isNull()) {
        QKeyEvent copy(*event);
        m_map_impl->key_press_event(copy, event->isAccepted());
    }
}

void Map_quick_item_impl::keyReleaseEvent(QKeyEvent* event)
{
    MapQuickItem::keyReleaseEvent(event);
    if (!m_map_impl.isNull()) {
        QKeyEvent copy(*event);
        m_map_impl->key_release_event(copy, event->isAccepted());
    }
}

void Map_quick_item_impl::mousePressEvent(QMouseEvent* event)
{
    MapQuickItem::mousePressEvent(event);
    if (!m_map_impl.isNull()) {
        QMouseEvent copy(*event);
        m_map_impl->mouse_press_event(copy, event->isAccepted());
    }
    // Accepted, so the item also gets the move and the release.
    event->accept();
}

void Map_quick_item_impl::mouseMoveEvent(QMouseEvent* event)
{
    MapQuickItem::mouseMoveEvent(event);
    if (!m_map_impl.isNull()) {
        QMouseEvent copy(*event);
        m_map_impl->mouse_move_event(copy, event->isAccepted());
    }
}

void Map_quick_item_impl::mouseReleaseEvent(QMouseEvent* event)
{
    MapQuickItem::mouseReleaseEvent(event);
    if (!m_map_impl.isNull()) {
        QMouseEvent copy(*event);
        m_map_impl->mouse_release_event(copy, event->isAccepted());
    }
}

void Map_quick_item_impl::mouseDoubleClickEvent(QMouseEvent* event)
{
    MapQuickItem::mouseDoubleClickEvent(event);
    event->ignore();
    if (!m_map_impl.isNull()) {
        QMouseEvent copy(*event);
        m_map_impl->mouse_double_click_event(copy, false);
    }
}

void Map_quick_item_impl::wheelEvent(QWheelEvent* event)
{
    MapQuickItem::wheelEvent(event);
    if (!m_map_impl.isNull()) {
        QWheelEvent copy(*event);
        m_map_impl->wheel_event(copy, event->isAccepted());
    }
    event->accept();
}

void Map_quick_item_impl::touchEvent(QTouchEvent* event)
{
    MapQuickItem::touchEvent(event);
    if (!m_map_impl.isNull())
        m_map_impl->touch_event(event, event->isAccepted());
    update();
}

void Map_quick_item_impl::run_()
{
    if (const auto engine_map = m_engine_map.lock())
        engine_map->pulse();
}

void Map_quick_item_impl::releaseResources()
{
    release_graphics_in_window();
    MapQuickItem::releaseResources();
}

void Map_quick_item_impl::release_graphics_in_window()
{
    QQuickWindow* shown_in = window();
    const auto engine_map = m_engine_map.lock();
    // A window being deleted has no root item any more and has already torn
    // its scene graph down (with cleanup_ when its context went): it takes
    // no job.
    if (!m_graphics_ready || shown_in == nullptr || shown_in->contentItem() == nullptr || !engine_map)
        return;
    // Whatever this window's context does from now on is no longer the
    // item's business.
    if (QOpenGLContext* context = shown_in->openglContext())
        disconnect(context, &QOpenGLContext::aboutToBeDestroyed, this, &Map_quick_item_impl::cleanup_);
    m_cleanup_connected = false;
    m_graphics_ready = false;
    auto* job = new Graphics_release_job(engine_map, m_device, std::move(m_paint_device));
    const std::shared_ptr<QSemaphore> done = job->done();
    // A window not exposed drops a job of no stage: there it waits for the
    // next frame.
    if (!shown_in->isExposed()) {
        shown_in->scheduleRenderJob(job, QQuickWindow::BeforeSynchronizingStage);
        return;
    }
    // A job of no stage runs at once with the context current: here in the
    // basic render loop, on the render thread in the threaded one. That one
    // is waited for (as Qt Quick waits for its own releases there): layers
    // the public map removes meanwhile would escape the release and leave
    // their programs to a map no frame frees them for. The render thread
    // waits for this one only in a frame's synchronisation, which this is
    // not; the bound guards against a render thread stuck elsewhere.
    shown_in->scheduleRenderJob(job, QQuickWindow::NoStage);
    if (!done->tryAcquire(1, 5000))
        qWarning("The render thread did not release a map's graphics within 5 s");
}

void Map_quick_item_impl::cleanup_()
{
    // Render thread, the context still current: only the engine's graphics
    // go here. The map is a GUI-thread object (its destructor stops timers
    // and waits for downloads), so it is deleted on its own thread.
    if (const auto engine_map = m_engine_map.lock())
        engine_map->release_graphics(true);
    m_graphics_ready = false;
    m_device.reset();
    m_paint_device.reset();
    m_cleanup_connected = false;
    if (Map* map = m_map.data())
        map->deleteLater();
    m_map = nullptr;
    m_engine_map.reset();
}

void Map_quick_item_impl::on_map_destroyed_()
{
    m_map = nullptr;
    m_map_impl = nullptr;
}

} // namespace VexaRuntimeQt
