#include "map/Position_display_impl.h"

#include "core/variant_integers.h"
#include "geometry/GeometryEngine.h"
#include "map/Map_impl.h"
#include "map/load_resource_image.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/Symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include "map_renderer/graphics_layers/Location_display.h"
#include "map_renderer/graphics_layers/Location_fix.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/Map_animator.h"

#include <QCompass>
#include <QDateTime>
#include <QEvent>
#include <QGeoCoordinate>
#include <QLoggingCategory>
#include <QThread>

#include <cmath>
#include <cstdint>

namespace VexaRuntimeQt {

namespace {

using Engine_display = Vexa_runtimecore::Map_renderer::Location_display;

constexpr float gps_symbol_factor = 0.72f;
constexpr float first_fix_zoom_seconds = 1.0f;
constexpr std::int32_t first_fix_zoom_curve = 3;

MarkerSymbol gps_picture(const QString& name)
{
    PictureMarkerSymbol symbol(load_resource_image(name, QStringLiteral("png"), QStringLiteral("gps"), true));
    symbol.setWidth(symbol.width() * gps_symbol_factor);
    symbol.setHeight(symbol.height() * gps_symbol_factor);
    return symbol;
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> engine_symbol(const Symbol& symbol)
{
    return symbol.get_impl() ? symbol.get_impl()->engine_symbol() : nullptr;
}

// The fix's attribute when it carries a finite one; 0 otherwise (Qt gives
// NaN for one the fix does not carry).
double attribute_or_zero(const QGeoPositionInfo& info, QGeoPositionInfo::Attribute attribute)
{
    const double value = info.attribute(attribute);
    return std::isfinite(value) ? value : 0;
}

// Each thread's own copy: its address tells the threads apart.
thread_local const char thread_mark = 0;

std::uint8_t alpha_byte(float opacity)
{
    // Truncated, and only the low byte kept, as the engine takes a byte; a
    // value that is no number gives 0 rather than an undefined conversion.
    return static_cast<std::uint8_t>(bounded_int32(opacity * 255.0f, Fraction::truncate).value_or(0) & 0xff);
}

} // namespace

Position_display_impl::Position_display_impl(QObject* parent)
    : Object_impl(parent)
    , m_course_symbol(gps_picture(QStringLiteral("sdk_gps_navigation")))
    , m_default_symbol(gps_picture(QStringLiteral("sdk_gps_location")))
    , m_heading_symbol(gps_picture(QStringLiteral("sdk_gps_compass")))
    , m_accuracy_symbol(SimpleFillSymbol(QColor(0, 127, 255, 80), SimpleFillSymbolStyleSolid,
          SimpleLineSymbol(QColor(0, 127, 255, 229), 0, SimpleLineSymbolStyleSolid)))
    , m_ping_symbol(SimpleMarkerSymbol(QColor(255, 255, 255, 51), 80, SimpleMarkerSymbolStyleCircle,
          SimpleLineSymbol(QColor(0, 127, 255, 229), 2.0f, SimpleLineSymbolStyleSolid)))
{ }

Position_display_impl::~Position_display_impl() = default;

void Position_display_impl::attach(Map_impl* map)
{
    m_map_impl = map;
    if (!map)
        emit position_display_error(QStringLiteral("Could not initialize position display."));
}

void Position_display_impl::set_position_source(QObject* source)
{
    if (!source)
        return;
    if (m_position_source)
        disconnect(m_position_source, SIGNAL(positionUpdated(QGeoPositionInfo)), this,
            SLOT(on_position_changed(QGeoPositionInfo)));
    m_position_source = source;
    connect(source, SIGNAL(positionUpdated(QGeoPositionInfo)), this, SLOT(on_position_changed(QGeoPositionInfo)));
    emit position_source_changed();
}

void Position_display_impl::set_compass(QCompass* compass)
{
    if (!compass)
        return;
    if (m_compass)
        disconnect(m_compass, &QCompass::readingChanged, this, &Position_display_impl::on_compass_reading_changed);
    m_compass = compass;
    connect(compass, &QCompass::readingChanged, this, &Position_display_impl::on_compass_reading_changed);
    emit compass_sensor_changed();
}

bool Position_display_impl::link()
{
    if (m_location_display)
        return true;
    if (!m_map_impl || !m_map_impl->engine_map())
        return false;
    m_location_display = m_map_impl->engine_map()->location_display();
    if (!m_location_display)
        return false;
    set_mode(m_mode);
    m_location_display->set_course_symbol(engine_symbol(m_course_symbol));
    m_location_display->set_default_symbol(engine_symbol(m_default_symbol));
    m_location_display->set_accuracy_symbol(engine_symbol(m_accuracy_symbol));
    m_location_display->set_compass_symbol(engine_symbol(m_heading_symbol));
    m_location_display->set_ping_symbol(engine_symbol(m_ping_symbol));
    m_location_display->set_wander_extent_factor(m_wander_extent_factor);
    m_location_display->set_navigation_point_height_factor(m_navigation_point_height_factor);
    m_location_display->set_opacity(alpha_byte(m_opacity));
    // Hidden until the first fix, which applies the stored flags.
    m_location_display->set_show_location(false);
    m_location_display->set_show_accuracy(false);
    m_location_display->set_show_ping(false);
    return true;
}

int Position_display_impl::mode()
{
    if (!link())
        return m_mode;
    const std::int32_t mode = m_location_display->mode();
    return mode >= 1 && mode <= 3 ? mode : 0;
}

void Position_display_impl::set_mode(int mode)
{
    if (link()) {
        m_mode = mode;
        if (mode == 0)
            m_zoomed_to_first_fix = false;
        const std::int32_t previous = m_location_display->mode();
        if (mode >= 0 && mode <= 3)
            m_location_display->set_mode(mode);
        const auto rotating
            = [](int m) { return m == Engine_display::mode_navigation || m == Engine_display::mode_compass; };
        if (rotating(previous) && !rotating(mode) && m_map_impl)
            m_map_impl->set_rotation(0);
    } else {
        m_mode = mode;
    }
    emit mode_changed();
}

float Position_display_impl::opacity() const
{
    return m_location_display ? m_location_display->opacity() / 255.0f : m_opacity;
}

void Position_display_impl::set_opacity(float opacity)
{
    m_opacity = opacity;
    if (link())
        m_location_display->set_opacity(alpha_byte(opacity));
}

float Position_display_impl::wander_extent_factor() const
{
    return m_location_display ? m_location_display->wander_extent_factor() : m_wander_extent_factor;
}

void Position_display_impl::set_wander_extent_factor(float factor)
{
    m_wander_extent_factor = factor;
    if (link())
        m_location_display->set_wander_extent_factor(factor);
}

float Position_display_impl::navigation_point_height_factor()
{
    return link() ? m_location_display->navigation_point_height_factor() : m_navigation_point_height_factor;
}

void Position_display_impl::set_navigation_point_height_factor(float factor)
{
    m_navigation_point_height_factor = factor;
    if (link())
        m_location_display->set_navigation_point_height_factor(factor);
}

bool Position_display_impl::set_show_position(bool show)
{
    m_show_position = show;
    if (!link())
        return false;
    m_location_display->set_show_location(show);
    return m_location_display->show_location() == show;
}

bool Position_display_impl::set_show_accuracy(bool show)
{
    m_show_accuracy = show;
    if (!link())
        return false;
    m_location_display->set_show_accuracy(show);
    return m_location_display->show_accuracy() == show;
}

bool Position_display_impl::set_show_ping(bool show)
{
    m_show_ping = show;
    if (!link())
        return false;
    m_location_display->set_show_ping(show);
    return m_location_display->show_ping() == show;
}

MarkerSymbol Position_display_impl::course_symbol() const
{
    return m_location_display ? MarkerSymbol(symbol_from_engine(m_location_display->course_symbol())) : m_course_symbol;
}

MarkerSymbol Position_display_impl::default_symbol() const
{
    return m_location_display ? MarkerSymbol(symbol_from_engine(m_location_display->default_symbol())) : MarkerSymbol();
}

MarkerSymbol Position_display_impl::heading_symbol() const
{
    return m_location_display ? MarkerSymbol(symbol_from_engine(m_location_display->compass_symbol()))
                              : m_heading_symbol;
}

MarkerSymbol Position_display_impl::ping_symbol() const
{
    return m_location_display ? MarkerSymbol(symbol_from_engine(m_location_display->ping_symbol())) : m_ping_symbol;
}

FillSymbol Position_display_impl::accuracy_symbol() const
{
    return m_location_display ? FillSymbol(symbol_from_engine(m_location_display->accuracy_symbol()))
                              : m_accuracy_symbol;
}

void Position_display_impl::set_course_symbol(const MarkerSymbol& symbol)
{
    if (!link()) {
        m_course_symbol = symbol;
    } else if (!symbol.isEmpty()) {
        m_course_symbol = symbol;
        m_location_display->set_course_symbol(engine_symbol(symbol));
    }
}

void Position_display_impl::set_default_symbol(const MarkerSymbol& symbol)
{
    if (!link()) {
        m_default_symbol = symbol;
    } else if (!symbol.isEmpty()) {
        m_default_symbol = symbol;
        m_location_display->set_default_symbol(engine_symbol(symbol));
    }
}

void Position_display_impl::set_heading_symbol(const MarkerSymbol& symbol)
{
    if (!link()) {
        m_heading_symbol = symbol;
    } else if (!symbol.isEmpty()) {
        m_heading_symbol = symbol;
        m_location_display->set_compass_symbol(engine_symbol(symbol));
    }
}

void Position_display_impl::set_ping_symbol(const MarkerSymbol& symbol)
{
    if (!link()) {
        m_ping_symbol = symbol;
    } else if (!symbol.isEmpty()) {
        m_ping_symbol = symbol;
        m_location_display->set_ping_symbol(engine_symbol(symbol));
    }
}

void Position_display_impl::set_accuracy_symbol(const FillSymbol& symbol)
{
    if (!link()) {
        m_accuracy_symbol = symbol;
    } else if (!symbol.isEmpty()) {
        m_accuracy_symbol = symbol;
        m_location_display->set_accuracy_symbol(engine_symbol(symbol));
    }
}

Point Position_display_impl::current_location() const
{
    if (std::isnan(m_current_x))
        return Point();
    return Point(m_current_x, m_current_y, m_map_reference);
}

bool Position_display_impl::is_duplicate(const Fix_place& place, qint64 timestamp) const
{
    // Only the same coordinate at the same time repeats a fix: a fix without
    // speed or direction after one with them is a fix of its own. The
    // coordinates compare as QGeoCoordinate does.
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || qFuzzyCompare(a, b); };
    return m_has_last_fix && timestamp == m_last_timestamp && same(place.latitude, m_last_place.latitude)
        && same(place.longitude, m_last_place.longitude) && same(place.altitude, m_last_place.altitude);
}

bool Position_display_impl::event(QEvent* event)
{
    // Sent on the old thread before a move: the next fix finds the new one.
    if (event->type() == QEvent::ThreadChange)
        m_thread_mark.store(nullptr, std::memory_order_relaxed);
    return Object_impl::event(event);
}

bool Position_display_impl::on_own_thread()
{
    // The display's thread, known by the address of its copy of a thread
    // local once a fix has shown it: asking Qt for the object's thread and
    // the current one costs more than the rest of a fix's own work.
    const void* current = &thread_mark;
    if (current == m_thread_mark.load(std::memory_order_relaxed))
        return true;
    if (QThread::currentThread() != thread())
        return false;
    m_thread_mark.store(current, std::memory_order_relaxed);
    return true;
}

void Position_display_impl::on_position_changed(const QGeoPositionInfo& info)
{
    if (!on_own_thread()) {
        QMetaObject::invokeMethod(this, [this, info] { on_position_changed(info); }, Qt::QueuedConnection);
        return;
    }
    // One copy of the coordinate and of the instant for the whole fix: each
    // copy of a QGeoCoordinate costs an atomic count up and down. A fix is
    // valid, as QGeoPositionInfo::isValid() has it, when both are; asking
    // the copies spares the fix a second walk through its data, and the
    // coordinate's range is tested on the numbers read from it, as
    // QGeoCoordinate::isValid() tests it (a NaN is in no range).
    Fix_place place;
    qint64 timestamp;
    {
        const QGeoCoordinate coordinate = info.coordinate();
        const QDateTime instant = info.timestamp();
        if (!instant.isValid())
            return;
        place = { coordinate.latitude(), coordinate.longitude(), coordinate.altitude() };
        if (!(place.latitude >= -90.0 && place.latitude <= 90.0 && place.longitude >= -180.0
                && place.longitude <= 180.0))
            return;
        timestamp = instant.toMSecsSinceEpoch();
    }
    if (!m_location_display && !link())
        return;
    if (!m_map_impl->is_ready()) {
        qDebug("Map not ready");
        return;
    }
    if (is_duplicate(place, timestamp))
        return;
    m_last_place = place;
    m_last_timestamp = timestamp;
    m_has_last_fix = true;
    double x = place.longitude;
    double y = place.latitude;
    if (!m_projection_known) {
        m_map_reference = m_map_impl->spatial_reference();
        m_needs_projection = m_map_reference != m_display_spatial_reference;
        m_projection_known = true;
    }
    if (m_needs_projection) {
        const Point projected(GeometryEngine::project(Point(x, y, m_display_spatial_reference), m_map_reference));
        if (projected.isEmpty())
            return;
        x = projected.x();
        y = projected.y();
    }
    m_current_x = x;
    m_current_y = y;
    // In this order; a flag the engine holds already is not set again.
    if (m_location_display->show_location() != m_show_position)
        m_location_display->set_show_location(m_show_position);
    if (m_location_display->show_accuracy() != m_show_accuracy)
        m_location_display->set_show_accuracy(m_show_accuracy);
    if (m_location_display->show_ping() != m_show_ping)
        m_location_display->set_show_ping(m_show_ping);
    Vexa_runtimecore::Map_renderer::Location_fix engine_fix;
    engine_fix.x = x;
    engine_fix.y = y;
    engine_fix.accuracy = attribute_or_zero(info, QGeoPositionInfo::HorizontalAccuracy);
    engine_fix.direction = attribute_or_zero(info, QGeoPositionInfo::Direction);
    engine_fix.speed = attribute_or_zero(info, QGeoPositionInfo::GroundSpeed);
    m_location_display->on_position_changed(engine_fix);
    zoom_to_first_fix();
}

void Position_display_impl::zoom_to_first_fix()
{
    if (m_zoomed_to_first_fix || m_mode == 0 || !(m_zoom_scale > 0) || !(m_map_impl->scale() > m_zoom_scale))
        return;
    const auto& animator = m_map_impl->engine_map()->animator();
    if (!animator)
        return;
    animator->zoom_to_scale(m_zoom_scale, { m_current_x, m_current_y }, first_fix_zoom_seconds, first_fix_zoom_curve);
    m_zoomed_to_first_fix = true;
}

void Position_display_impl::on_compass_reading_changed()
{
    m_compass_reading = m_compass ? m_compass->reading() : nullptr;
    if (!m_compass || !m_compass_reading || !link())
        return;
    const float azimuth = static_cast<float>(m_compass_reading->azimuth());
    if (std::isfinite(azimuth))
        m_location_display->on_compass_reading(azimuth);
}

} // namespace VexaRuntimeQt
