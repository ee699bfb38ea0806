#pragma once

#include "core/Future_synchronizer.h"
#include "core/Object_impl.h"
#include "geometry/Envelope.h"
#include "map/Layer.h"
#include "map/Overlay_image.h"
#include "map/Resolution_list.h"

#include <QList>
#include <QMouseEvent>
#include <QMutex>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QTouchEvent>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QPainter;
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
class Geometry;
class MapView;
class Network_manager;
class Point;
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
    // The extent the next frame compares with. Before anything is drawn
    // there is none: the first extent drawn is then reported.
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

    // Navigation. View points are logical pixels; the engine gets device
    // pixels (times the device pixel ratio).
    void zoom(double factor, const Point& point);
    void zoom_to_scale(double scale, const Point& point);
    void zoom_to_resolution(double resolution, const Point& point);
    void zoom_to(const Geometry& geometry);
    void pan_to(const Geometry& geometry);
    void set_rotation(double angle);
    void set_rotation(double angle, float x, float y);
    Point to_map_point(double x, double y) const;
    Point to_screen_point(const Point& point) const;
    void pan_by(float dx, float dy);
    void zoom_step(const QPointF& view_point, bool in);
    // The centre of extent().
    Point extent_center() const;
    // The window moved to a screen of another ratio.
    void set_device_pixel_ratio(float ratio);

    // The input clock in milliseconds (a steady clock unless a test sets its
    // own) and the input timers, reachable so their windows can be tested.
    void set_input_clock(std::function<qint64()> clock);
    const QTimer& press_and_hold_timer() const { return m_press_and_hold_timer; }
    const QTimer& click_timer() const { return m_click_timer; }
    bool is_touch_active() const { return m_touch_active; }
    bool is_interacting() const { return m_dragging || m_pinching || m_rotating; }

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
    void on_press_and_hold_timer();
    void on_double_click_timer();

private slots:
    void on_layer_destroyed(QObject* layer);

private:
    // Takes the levels of a layer that has finished initialising, and checks
    // a tiled service's spatial reference against the map's.
    void layer_initialized(Layer_impl* impl);
    // A copy of the credentials for an https URL of the host they
    // authenticate with, made here on the GUI thread; null otherwise.
    UserCredentials* credentials_for(const QUrl& url) const;
    // Aborts every running download in its own thread.
    void abort_downloads();

    // Navigation steps.
    void stop_auto_pan(bool rotation_modes_only = false);
    void zoom_to_view_resolution_at(double target, double x, double y);
    void zoom_to_view_resolution_snapped(const QPointF& view_point, double target);
    // About the view centre without a view point.
    void rotate(double angle, const float* view_point);

    // Input steps.
    using Mouse_signal = void (Map_impl::*)(QMouseEvent&);
    bool offer_mouse(QMouseEvent& event, bool accepted, Mouse_signal signal);
    qint64 now() const;
    qint64 elapsed_since(qint64 time) const;
    void start_press_and_hold(const QPointF& point);
    void cancel_press_and_hold();
    bool move_while_held(const QPointF& point);
    void show_magnifier(const QPointF& point);
    void hide_magnifier();
    void magnifier_follows(const QPointF& point);
    bool end_press_and_hold(QMouseEvent& event);
    void start_click_timer();
    void touch_begin(QTouchEvent& event);
    void touch_update(QTouchEvent& event);
    void touch_end(QTouchEvent& event);
    void touch_pinch(const QList<QTouchEvent::TouchPoint>& active);
    void touch_pan(const QList<QTouchEvent::TouchPoint>& active, int point_count);
    void track_two_finger_tap(const QList<QTouchEvent::TouchPoint>& points);
    bool two_finger_tap(const QList<QTouchEvent::TouchPoint>& points);
    bool double_tap(const QList<QTouchEvent::TouchPoint>& points);
    void sample_velocity(const QPointF& step);
    void reset_touch();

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
    // The map got ready, or was navigated or resized, before its first
    // frame: its listeners heard of no extent that the drawn one can be
    // compared with, and the first frame reports it.
    bool m_report_first_extent = false;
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

    // The public form of the engine's spatial reference, made once the
    // engine has one: a view conversion makes none of its own.
    mutable std::shared_ptr<const void> m_converted_reference_source;
    mutable SpatialReference m_converted_reference;
    // Screen points have none; one shared empty reference for all of them.
    const SpatialReference m_no_reference;

    // Input state, each map its own.
    struct Touch_midpoint
    {
        QPointF pos;
        QPointF scene_pos;
        QPointF screen_pos;
    };
    static constexpr qint64 no_time = std::numeric_limits<qint64>::min();
    std::function<qint64()> m_clock;
    std::optional<QPointF> m_last_drag_point;
    std::optional<QPointF> m_press_point;
    bool m_panned = false;
    bool m_touch_active = false;
    qint64 m_touch_start_time = no_time;
    qint64 m_last_tap_time = no_time;
    QPointF m_last_tap_point;
    std::optional<Touch_midpoint> m_two_finger_start;
    std::optional<Touch_midpoint> m_two_finger_end;
    QTimer m_press_and_hold_timer;
    std::optional<QPointF> m_press_and_hold_point;
    bool m_press_and_hold_fired = false;
    QTimer m_click_timer;
    bool m_click_armed = true;
    bool m_double_click_seen = false;
    bool m_pending_click_is_touch = false;
    QMouseEvent m_pending_click_event;
    QTouchEvent::TouchPoint m_pending_tap_point;
    // Read by the render thread's paint_overlays.
    std::atomic<bool> m_dragging { false };
    int m_last_touch_count = 0;
    QPointF m_last_pan_point_one;
    QPointF m_last_pan_point_two;
    qint64 m_velocity_time = no_time;
    double m_velocity_x = 0;
    double m_velocity_y = 0;
    std::atomic<bool> m_pinching { false };
    double m_pinch_start_resolution = -1;
    std::optional<QPointF> m_pinch_finger_one_start;
    std::optional<QPointF> m_pinch_finger_two_start;
    double m_pinch_ratio = -1;
    qint64 m_pinch_time = no_time;
    std::atomic<bool> m_rotating { false };
    double m_rotation_reference_angle = std::numeric_limits<double>::quiet_NaN();
    // A wheel turn counts on the map it turns; an accepted synthesized press
    // consumes the touch sequence of this map only.
    int m_wheel_accumulator = 0;
    bool m_touch_consumed = false;

    // The network managers of the running downloads, so destruction can
    // abort them; closing refuses new ones.
    QMutex m_downloads_mutex;
    QList<QPointer<Network_manager>> m_running_downloads;
    bool m_closing = false;
    Future_synchronizer m_downloads;
};

} // namespace VexaRuntimeQt
