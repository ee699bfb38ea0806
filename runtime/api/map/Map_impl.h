#pragma once

#include "core/Future_synchronizer.h"
#include "core/Object_impl.h"
#include "geometry/Envelope.h"
#include "map/Layer.h"
#include "map/Overlay_image.h"
#include "map/Resolution_list.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <atomic>
#include <memory>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTouchEvent;
class QWheelEvent;

namespace Vexa_runtimecore::HAL {
class Magnifier;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {
class Map;
class Map_animator;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Callback_spatial_reference_initialized;
class Draw_request_callback;
class MapView;
class Network_manager;
class Resource_download_callback;
class TimeExtent;
class UserCredentials;

// The implementation of a Map: the engine map once attached to a view, the
// layers in map order, the settings, the overlays and the extent last
// reported. Lives on the GUI thread; the render thread only paints the
// overlays and reports extent changes (queued).
class Map_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Map_impl(QObject* parent = nullptr);
    // Removes the layers, stops the running downloads and waits for them.
    ~Map_impl() override;

    // Once, by the view: creates the engine map for it.
    void attach_view(MapView* view);
    // The view is going: the map stops asking it for frames.
    void detach_view(MapView* view);
    MapView* view() const { return m_view; }
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Map>& engine_map() const { return m_engine_map; }
    // The bridges the engine map calls, made at attach.
    const std::shared_ptr<Draw_request_callback>& draw_request_bridge() const { return m_draw_request_callback; }
    const std::shared_ptr<Callback_spatial_reference_initialized>& spatial_reference_bridge() const
    {
        return m_spatial_reference_callback;
    }
    const std::shared_ptr<Resource_download_callback>& resource_bridge() const { return m_resource_callback; }

    // Layers.
    bool insert_layer_at(Layer* layer, int index);
    void remove_layer_at(int index);
    void remove_all_layers();
    bool move_layer(int from, int to);
    const QList<Layer*>& layers() const { return m_layers; }

    Envelope extent() const;
    Envelope full_extent() const;
    void set_extent(const Envelope& envelope);
    void set_full_extent(const Envelope& envelope);
    double scale() const;
    void set_scale(double scale);
    double min_scale() const;
    double max_scale() const;
    void set_min_scale(double scale);
    void set_max_scale(double scale);
    double resolution() const;
    double rotation() const;
    SpatialReference spatial_reference() const;
    int width() const;
    int height() const;

    Resolution_list& resolution_list() { return m_resolution_list; }
    bool is_ready() const { return m_ready; }
    float device_pixel_ratio() const { return m_device_pixel_ratio; }
    float magnifier_radius() const { return m_magnifier_radius; }

    bool is_logo_visible() const;
    void set_logo_visible(bool visible);
    const QImage& logo_image() const { return m_logo.image; }
    bool is_hiding_no_data_tiles() const { return m_hiding_no_data_tiles; }
    // Throws Exception once the map is ready.
    void set_hiding_no_data_tiles(bool hiding);
    bool is_wrap_around_enabled() const { return m_wrap_around_enabled; }
    void set_wrap_around_enabled(bool enabled);
    TimeExtent* time_extent() const { return m_time_extent; }
    void set_time_extent(TimeExtent* time_extent);
    void refresh();
    UserCredentials* credentials() const { return m_credentials; }

    // Render thread, after each engine frame: the overlays, then the extent
    // check.
    void paint_overlays(QPainter& painter);
    // Whether paint_overlays has anything to paint.
    bool has_overlays() const;
    // The extent check alone, for a frame without overlays.
    void after_frame();
    // The extent the next frame compares with.
    void record_cached_extent();
    void emit_rect_changed(const QRectF& rect);

    // Input from the view (GUI thread): each reaches the map's signal.
    void key_press_event(QKeyEvent& event, bool accepted);
    void key_release_event(QKeyEvent& event, bool accepted);
    void mouse_press_event(QMouseEvent& event, bool accepted);
    void mouse_move_event(QMouseEvent& event, bool accepted);
    void mouse_release_event(QMouseEvent& event, bool accepted);
    void mouse_double_click_event(QMouseEvent& event, bool accepted);
    void wheel_event(QWheelEvent& event, bool accepted);
    void touch_event(QTouchEvent* event, bool accepted);

    // One download, on a pool thread.
    void download_resource(const QString& url, UserCredentials* credentials);

    // Settings, stored as given.
    int animation_mode = 1;
    int mouse_wheel_zoom_direction = 0;
    bool zoom_snap_enabled = false;
    bool pan_tolerance_enabled = false;
    bool keyboard_enabled = true;
    bool pan_animation_enabled = true;
    bool zoom_by_pinching_enabled = true;
    double animation_duration = 0.5;
    int pan_tolerance = 5;
    bool magnifier_on_press_and_hold_enabled = false;
    bool map_panning_by_magnifier_enabled = true;
    bool rotation_by_pinching_enabled = false;

signals:
    void extent_changed();
    void map_ready();
    void layer_progress(int progress);
    void layer_add_error(VexaRuntimeQt::Layer* layer, const QString& message);
    void rect_changed(QRectF rect);
    void mouse_press(QMouseEvent& event);
    void mouse_move(QMouseEvent& event);
    void mouse_release(QMouseEvent& event);
    void mouse_press_release(QMouseEvent& event);
    void mouse_press_and_hold(QMouseEvent& event);
    void mouse_double_click(QMouseEvent& event);
    void mouse_wheel(QWheelEvent& event);
    void key_press(QKeyEvent& event);
    void key_release(QKeyEvent& event);
    void touch(QTouchEvent& event);

public slots:
    void on_draw_requested();
    void on_get_resource(const QString& url);
    void on_layer_initialize_complete();
    void on_layer_stream_progress();
    void on_spatial_reference_initialized();

private slots:
    void on_layer_destroyed(QObject* layer);

private:
    // A copy of the credentials for an https URL of the host they
    // authenticate with, made here on the GUI thread; null otherwise.
    UserCredentials* credentials_for(const QUrl& url) const;
    // Aborts every running download in its own thread.
    void abort_downloads();

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Map_animator> m_animator;
    std::shared_ptr<Vexa_runtimecore::HAL::Magnifier> m_magnifier;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Map> m_engine_map;
    std::shared_ptr<Draw_request_callback> m_draw_request_callback;
    std::shared_ptr<Callback_spatial_reference_initialized> m_spatial_reference_callback;
    std::shared_ptr<Resource_download_callback> m_resource_callback;
    MapView* m_view = nullptr;
    float m_device_pixel_ratio = 1.0f;
    float m_inverse_device_pixel_ratio = 1.0f;
    float m_magnifier_radius = 0;
    Envelope m_cached_extent;
    TimeExtent* m_time_extent = nullptr;
    QList<Layer*> m_layers;
    Resolution_list m_resolution_list;
    QList<Overlay_image*> m_overlays;
    Overlay_image m_logo;
    bool m_ready = false;
    bool m_wrap_around_enabled = false;
    bool m_hiding_no_data_tiles = true;
    bool m_interacting = false;
    UserCredentials* m_credentials;

    // The network managers of the running downloads, so destruction can
    // abort them; closing refuses new ones.
    QMutex m_downloads_mutex;
    QList<QPointer<Network_manager>> m_running_downloads;
    bool m_closing = false;
    Future_synchronizer m_downloads;
};

} // namespace VexaRuntimeQt
