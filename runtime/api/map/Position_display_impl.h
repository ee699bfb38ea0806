#pragma once

#include "core/Object_impl.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "symbology/FillSymbol.h"
#include "symbology/MarkerSymbol.h"

#include <QCompass>
#include <QGeoPositionInfo>
#include <QPointer>

#include <atomic>
#include <limits>
#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Location_display;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Map_impl;

// Feeds a position source's fixes and a compass's heading to the engine
// map's location display. Settings made before the engine display exists
// are kept and handed to it, in a fixed order, when the display first links
// to it; from then on the engine holds them.
class Position_display_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Position_display_impl(QObject* parent = nullptr);
    ~Position_display_impl() override;

    // Null emits position_display_error("Could not initialize position display.").
    void attach(Map_impl* map);
    Map_impl* map_impl() const { return m_map_impl; }

    // Any QObject with positionUpdated(const QGeoPositionInfo&); null keeps
    // the source held.
    void set_position_source(QObject* source);
    QObject* position_source() const { return m_position_source; }
    // Null keeps the compass held.
    void set_compass(QCompass* compass);
    QCompass* compass() const { return m_compass; }

    int mode();
    void set_mode(int mode);
    float opacity() const;
    void set_opacity(float opacity);
    float wander_extent_factor() const;
    void set_wander_extent_factor(float factor);
    float navigation_point_height_factor();
    void set_navigation_point_height_factor(float factor);
    float zoom_scale() const { return m_zoom_scale; }
    void set_zoom_scale(float scale) { m_zoom_scale = scale; }
    bool set_show_position(bool show);
    bool set_show_accuracy(bool show);
    bool set_show_ping(bool show);

    MarkerSymbol course_symbol() const;
    MarkerSymbol default_symbol() const;
    MarkerSymbol heading_symbol() const;
    MarkerSymbol ping_symbol() const;
    FillSymbol accuracy_symbol() const;
    void set_course_symbol(const MarkerSymbol& symbol);
    void set_default_symbol(const MarkerSymbol& symbol);
    void set_heading_symbol(const MarkerSymbol& symbol);
    void set_ping_symbol(const MarkerSymbol& symbol);
    void set_accuracy_symbol(const FillSymbol& symbol);

    // The map location of the last fix shown; empty before.
    Point current_location() const;

signals:
    void position_display_error(const QString& message);
    void position_source_changed();
    void compass_sensor_changed();
    void mode_changed();

public slots:
    // Runs on the display's thread, where its setters run and where a
    // source's fixes arrive through the automatic connection; a fix handed
    // in on another thread is passed on to that thread, so that the state is
    // only ever touched by one thread and needs no lock.
    void on_position_changed(const QGeoPositionInfo& info);
    void on_compass_reading_changed();

protected:
    bool event(QEvent* event) override;

private:
    // A fix's coordinate in degrees (and metres).
    struct Fix_place
    {
        double latitude;
        double longitude;
        double altitude;
    };

    bool link();
    // Whether the caller runs on the display's thread.
    bool on_own_thread();
    // The same place at the same instant (milliseconds since the epoch).
    bool is_duplicate(const Fix_place& place, qint64 timestamp) const;
    void zoom_to_first_fix();

    QPointer<QObject> m_position_source;
    QPointer<QCompass> m_compass;
    QCompassReading* m_compass_reading = nullptr;
    int m_mode = 0;
    SpatialReference m_display_spatial_reference { 4326 };
    float m_zoom_scale = 10000;
    bool m_needs_projection = false;
    bool m_projection_known = false;
    // The map's spatial reference, read with the first fix; the location in
    // it as plain numbers (NaN before the first fix), so that a fix that
    // needs no projection makes no geometry.
    SpatialReference m_map_reference;
    double m_current_x = std::numeric_limits<double>::quiet_NaN();
    double m_current_y = std::numeric_limits<double>::quiet_NaN();
    // The display's thread as on_own_thread last found it; null before the
    // first fix and after a move. Read by any thread that hands in a fix.
    std::atomic<const void*> m_thread_mark { nullptr };
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Location_display> m_location_display;
    // The display is a Qt child of the map implementation: never left dangling.
    Map_impl* m_map_impl = nullptr;
    MarkerSymbol m_course_symbol;
    MarkerSymbol m_default_symbol;
    MarkerSymbol m_heading_symbol;
    FillSymbol m_accuracy_symbol;
    MarkerSymbol m_ping_symbol;
    float m_opacity = 1.0f;
    float m_wander_extent_factor = 0.5f;
    float m_navigation_point_height_factor = 0.125f;
    bool m_show_ping = true;
    bool m_show_accuracy = true;
    bool m_show_position = true;
    bool m_zoomed_to_first_fix = false;
    // What tells the next fix from a repeat of the last one.
    bool m_has_last_fix = false;
    Fix_place m_last_place {};
    qint64 m_last_timestamp = 0;
};

} // namespace VexaRuntimeQt
