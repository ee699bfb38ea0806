#pragma once

#include "layers/Graphics_layer_impl.h"

#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "symbology/LineSymbol.h"
#include "symbology/MarkerSymbol.h"

#include <QGeoPositionInfo>
#include <QMutex>
#include <QPointer>

namespace VexaRuntimeQt {

// The device position on the map: one graphic for the current fix (the
// location picture, or the navigation picture turned to the direction while
// the device moves), and behind it a trail segment and a dot for every
// earlier fix.
class Position_layer_impl : public Graphics_layer_impl
{
    Q_OBJECT

public:
    explicit Position_layer_impl(QObject* parent = nullptr);
    ~Position_layer_impl() override;

    // A null source is ignored; a new one replaces the old one.
    void set_position_source(QObject* source);
    QObject* position_source() const { return m_position_source; }

    MarkerSymbol course_symbol() const { return m_course_symbol; }
    void set_course_symbol(const MarkerSymbol& symbol) { m_course_symbol = symbol; }
    MarkerSymbol default_symbol() const { return m_default_symbol; }
    void set_default_symbol(const MarkerSymbol& symbol) { m_default_symbol = symbol; }
    MarkerSymbol track_point_symbol() const { return m_track_point_symbol; }
    void set_track_point_symbol(const MarkerSymbol& symbol) { m_track_point_symbol = symbol; }
    LineSymbol trail_symbol() const { return m_trail_symbol; }
    void set_trail_symbol(const LineSymbol& symbol) { m_trail_symbol = symbol; }
    bool show_trail() const { return m_show_trail; }
    void set_show_trail(bool show) { m_show_trail = show; }
    bool show_track_points() const { return m_show_track_points; }
    void set_show_track_points(bool show) { m_show_track_points = show; }
    bool show_course_symbol() const { return m_show_course_symbol; }
    void set_show_course_symbol(bool show) { m_show_course_symbol = show; }
    // Whether fixes are projected to the map's spatial reference, decided
    // at the first fix the layer draws.
    bool projects_fixes() const { return m_project_fixes; }
    qint64 current_graphic_id() const { return m_current_graphic_id; }

signals:
    void position_layer_error(QString error_message);
    void position_source_changed();

public slots:
    void on_position_changed(const QGeoPositionInfo& new_position);

private:
    QPointer<QObject> m_position_source;
    MarkerSymbol m_course_symbol;
    MarkerSymbol m_default_symbol;
    MarkerSymbol m_track_point_symbol;
    LineSymbol m_trail_symbol;
    SpatialReference m_position_spatial_reference;
    bool m_show_trail = true;
    bool m_show_track_points = true;
    bool m_show_course_symbol = true;
    bool m_project_fixes = false;
    bool m_projection_decided = false;
    qint64 m_current_graphic_id = -1;
    Point m_current_point;
    Point m_previous_point;
    QMutex m_position_mutex;
};

} // namespace VexaRuntimeQt
