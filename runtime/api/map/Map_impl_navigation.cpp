// The map's navigation: zooms, pans and turns, animated through the engine
// map's animator or at once, and the conversions between view pixels and
// map points.

#include "map/Map_impl.h"

#include "core/not_a_number.h"

#include "geometry/Envelope.h"
#include "geometry/Geometry.h"
#include "geometry/Point.h"

#include "map_renderer/graphics_layers/Location_display.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/Map_animator.h"

#include <QMutexLocker>

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

// Navigation animates with one easing curve throughout.
constexpr std::int32_t navigation_curve = 2;

// The resolution-list lookups of every map's snapping take this one lock.
QMutex& resolution_lookup_mutex()
{
    // Allocated and never freed, so the lock stays usable while other statics are destroyed at
    // exit. The initialisation of a local static is itself thread-safe.
    static QMutex& mutex = *new QMutex;
    return mutex;
}

bool is_number(double value)
{
    return std::isfinite(value);
}

} // namespace

void Map_impl::set_device_pixel_ratio(float ratio)
{
    // The negated test also refuses NaN. The two members are reciprocals and must change together:
    // a ratio of 2 goes with 0.5.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return;
    m_device_pixel_ratio = ratio;
    m_inverse_device_pixel_ratio = 1.0f / ratio;
}

void Map_impl::stop_auto_pan(bool rotation_modes_only)
{
    if (!m_engine_map)
        return;
    const auto display = m_engine_map->location_display();
    if (!display)
        return;
    using Display = Vexa_runtimecore::Map_renderer::Location_display;
    const std::int32_t mode = display->mode();
    // By default navigation, compass and default mode are all switched off; rotate passes true and
    // so leaves mode_default on. A display in some other mode is not touched.
    const bool stops = mode == Display::mode_navigation || mode == Display::mode_compass
        || (!rotation_modes_only && mode == Display::mode_default);
    if (stops)
        display->set_mode(Display::mode_off);
}

// Resolutions here are map units per logical pixel, while the engine counts per device pixel: an
// engine resolution of 5 at ratio 2 is 10 here. The point is in logical pixels too.
void Map_impl::zoom_to_view_resolution_at(double target, double x, double y)
{
    if (!m_engine_map || !is_number(target) || !is_number(x) || !is_number(y))
        return;
    const double ratio = m_device_pixel_ratio;
    const double highest = m_engine_map->max_resolution() * ratio;
    const double lowest = m_engine_map->min_resolution() * ratio;
    double clamped = target;
    // A limit that is zero or negative counts as unset.
    if (highest > 0 && clamped > highest)
        clamped = highest;
    if (lowest > 0 && clamped < lowest)
        clamped = lowest;
    // Current over target, so a factor above 1 zooms in: going from 10 to 5 gives 2. A target of
    // zero or below that no limit has raised gives an infinite or negative factor, which the next
    // test refuses.
    const double factor = m_engine_map->resolution() * ratio / clamped;
    if (!(factor > 0) || !is_number(factor))
        return;
    // Taken before the map moves, so that the next frame has the old extent to compare with.
    record_cached_extent();
    const auto device_x = static_cast<float>(x * ratio);
    const auto device_y = static_cast<float>(y * ratio);
    if (animation_mode == 1 && !(animation_duration <= 0) && m_animator)
        m_animator->zoom_by(
            static_cast<float>(factor), device_x, device_y, static_cast<float>(animation_duration), navigation_curve);
    else
        m_engine_map->zoom_at(factor, device_x, device_y);
}

void Map_impl::zoom_to_view_resolution_snapped(const QPointF& view_point, double target)
{
    if (!is_number(target))
        return;
    double chosen = target;
    // A target that is already a level is kept as it is.
    if (zoom_snap_enabled && !m_resolution_list.isEmpty() && !m_resolution_list.contains(target)) {
        QMutexLocker lock(&resolution_lookup_mutex());
        // With levels 100, 50 and 25, a target of 70 lies 20 from the finer 50 and 30 from the
        // coarser 100, so it becomes 50; 80 becomes 100.
        double finer = next_finer_resolution(m_resolution_list, target);
        double coarser = next_coarser_resolution(m_resolution_list, target);
        // Past an end of the list one neighbour is missing and the end level takes its place: with
        // the same levels, 120 becomes 100 and 10 becomes 25.
        if (std::isnan(finer))
            finer = finest_resolution(m_resolution_list);
        if (std::isnan(coarser))
            coarser = coarsest_resolution(m_resolution_list);
        // A tie goes to the finer level.
        chosen = (target - finer) > (coarser - target) ? coarser : finer;
    }
    if (std::isnan(chosen))
        return;
    zoom_to_view_resolution_at(chosen, view_point.x(), view_point.y());
}

// Moves from the current resolution to the neighbouring level or, without snapping, halves or
// doubles it: 40 becomes 20 going in and 80 going out. Either way the target needs no further
// snapping and goes straight to zoom_to_view_resolution_at.
void Map_impl::zoom_step(const QPointF& view_point, bool in)
{
    if (!m_engine_map)
        return;
    const double current = m_engine_map->resolution() * m_device_pixel_ratio;
    double target = 0;
    if (zoom_snap_enabled && !m_resolution_list.isEmpty()) {
        const double last_level = in ? finest_resolution(m_resolution_list) : coarsest_resolution(m_resolution_list);
        // Already on the last level in this direction, so there is nowhere to step.
        if (same_resolution_level(current, last_level))
            return;
        // Held only to the end of this block, so the zoom itself runs without the lock.
        QMutexLocker lock(&resolution_lookup_mutex());
        target = in ? next_finer_resolution(m_resolution_list, current)
                    : next_coarser_resolution(m_resolution_list, current);
        if (std::isnan(target))
            target = last_level;
        if (std::isnan(target))
            return;
    } else {
        target = current * (in ? 0.5 : 2.0);
    }
    zoom_to_view_resolution_at(target, view_point.x(), view_point.y());
}

// An empty extent gives a NaN point, which zoom_to_scale and zoom_to_resolution treat as no point
// at all and for which zoom does not change the resolution.
Point Map_impl::extent_center() const
{
    const Envelope current = extent();
    if (current.isEmpty())
        return Point(std::nan(""), std::nan(""));
    return current.center();
}

void Map_impl::zoom(double factor, const Point& point)
{
    stop_auto_pan();
    if (!m_engine_map || !is_number(factor))
        return;
    // Here the factor multiplies the resolution, so 0.5 zooms in and 2 zooms out, the reverse of
    // the factor in zoom_to_view_resolution_at.
    const double target = factor * m_engine_map->resolution() * m_device_pixel_ratio;
    const Point view_point = to_screen_point(point);
    zoom_to_view_resolution_snapped(QPointF(view_point.x(), view_point.y()), target);
}

void Map_impl::zoom_to(const Geometry& geometry)
{
    stop_auto_pan();
    if (!m_engine_map)
        return;
    pan_to(geometry);
    const Envelope envelope = geometry.queryEnvelope();
    if (envelope.isEmpty())
        return;
    const Point view_point = to_screen_point(envelope.center());
    // Only the widths are compared.
    const double fit = extent().width() / envelope.width();
    // An extent 1000 wide and an envelope 250 wide give a fit of 4, so a resolution of 8 becomes
    // 2. Snapping may then move that to a neighbouring level.
    const double target = m_engine_map->resolution() * m_device_pixel_ratio / fit;
    zoom_to_view_resolution_snapped(QPointF(view_point.x(), view_point.y()), target);
}

void Map_impl::pan_to(const Geometry& geometry)
{
    stop_auto_pan();
    if (!m_engine_map)
        return;
    // The map is centred on the middle of the bounding envelope, which need not lie on the
    // geometry itself.
    const Envelope envelope = geometry.queryEnvelope();
    const double x = envelope.centerX();
    const double y = envelope.centerY();
    if (envelope.isEmpty() || !is_number(x) || !is_number(y))
        return;
    record_cached_extent();
    if (animation_mode == 1 && !std::isnan(animation_duration) && pan_animation_enabled && m_animator)
        m_animator->pan_to({ x, y }, static_cast<float>(animation_duration), navigation_curve);
    else
        m_engine_map->set_center_locked(x, y);
}

// The scale goes to the engine as given, without the snapping to levels that zoom applies. The
// location display's modes are stopped even when the arguments are then refused.
void Map_impl::zoom_to_scale(double scale, const Point& point)
{
    stop_auto_pan();
    if (!m_engine_map || !(scale > 0) || !is_number(scale))
        return;
    record_cached_extent();
    if (animation_mode == 1 && !std::isnan(animation_duration) && m_animator && is_number(point.x())
        && is_number(point.y()))
        m_animator->zoom_to_scale(
            scale, { point.x(), point.y() }, static_cast<float>(animation_duration), navigation_curve);
    else
        m_engine_map->zoom_to_scale(scale);
}

void Map_impl::zoom_to_resolution(double resolution, const Point& point)
{
    stop_auto_pan();
    if (!m_engine_map || !(resolution > 0) || !is_number(resolution))
        return;
    // The caller's value is per logical pixel: 10 at ratio 2 becomes 5 for the engine.
    const double engine_resolution = resolution * m_inverse_device_pixel_ratio;
    const bool at_point = is_number(point.x()) && is_number(point.y());
    if (animation_mode == 1 && m_animator && at_point) {
        m_animator->zoom_to_resolution(
            engine_resolution, { point.x(), point.y() }, static_cast<float>(animation_duration), navigation_curve);
        return;
    }
    if (at_point)
        m_engine_map->set_center_locked(point.x(), point.y());
    m_engine_map->zoom_to_resolution(engine_resolution);
}

void Map_impl::set_rotation(double angle)
{
    rotate(angle, nullptr);
}

void Map_impl::set_rotation(double angle, float x, float y)
{
    // Without a usable point there is no turn, but navigation and compass mode still stop.
    if (!is_number(x) || !is_number(y)) {
        stop_auto_pan(true);
        return;
    }
    const float view_point[] = { x, y };
    rotate(angle, view_point);
}

void Map_impl::rotate(double angle, const float* view_point)
{
    stop_auto_pan(true);
    if (!m_engine_map || !is_number(angle))
        return;
    const bool about_point = view_point != nullptr;
    const float device_x = about_point ? view_point[0] * m_device_pixel_ratio : 0;
    const float device_y = about_point ? view_point[1] * m_device_pixel_ratio : 0;
    record_cached_extent();
    // A turn still running is cancelled for both paths below, so that it does not carry on against
    // the new angle.
    if (m_animator)
        m_animator->cancel_rotation();
    if (animation_mode != 1 || std::isnan(animation_duration) || !m_animator) {
        if (about_point)
            m_engine_map->rotate_around(angle, device_x, device_y);
        else
            m_engine_map->set_rotation(angle);
        return;
    }
    if (angle == m_engine_map->rotation_0_360())
        return;
    constexpr double degrees_per_radian = 180.0 / M_PI;
    const double current = m_engine_map->rotation();
    // From 350 to 10 the difference is -340 degrees; atan2 of its sine and cosine folds that to
    // 20, so the target is 370 and the map turns 20 forward instead of 340 back. The target can
    // therefore lie outside 0 to 360.
    const double turn = (angle - current) / degrees_per_radian;
    // The shortest signed turn, within half a turn either way.
    const double target = current + std::atan2(std::sin(turn), std::cos(turn)) * degrees_per_radian;
    const auto duration = static_cast<float>(animation_duration);
    if (about_point)
        m_animator->rotate_to_around(static_cast<float>(target), device_x, device_y, duration, navigation_curve);
    else
        m_animator->rotate_to(static_cast<float>(target), duration, navigation_curve);
}

void Map_impl::pan_by(float dx, float dy)
{
    if (!m_engine_map)
        return;
    // Recorded before the pan, which happens at once whatever the animation settings are.
    record_cached_extent();
    m_engine_map->pan(dx * m_device_pixel_ratio, dy * m_device_pixel_ratio);
    stop_auto_pan();
}

Point Map_impl::to_map_point(double x, double y) const
{
    // Not std::nan(""), which parses its text on every call.
    double map_x = not_a_number;
    double map_y = not_a_number;
    if (m_engine_map)
        m_engine_map->to_map_point(
            static_cast<float>(x * m_device_pixel_ratio), static_cast<float>(y * m_device_pixel_ratio), map_x, map_y);
    if (!m_engine_map)
        return Point(map_x, map_y);
    // The engine map takes its spatial reference once and keeps it.
    if (!m_converted_reference_source) {
        // While the engine has no reference the source stays empty and the next call asks again;
        // after that the converted one is reused. Both members are mutable so that this const
        // method can fill them.
        auto engine_reference = m_engine_map->spatial_reference();
        m_converted_reference = spatial_reference_from_engine(engine_reference);
        m_converted_reference_source = std::move(engine_reference);
    }
    return Point(map_x, map_y, m_converted_reference);
}

// Without an engine map, or for coordinates that are not finite, both results are NaN, and
// zoom_to_view_resolution_at refuses those. Otherwise device pixels become logical ones: 300 at
// ratio 2 comes back as 150.
Point Map_impl::to_screen_point(const Point& point) const
{
    float screen_x = std::numeric_limits<float>::quiet_NaN();
    float screen_y = std::numeric_limits<float>::quiet_NaN();
    const double x = point.x();
    const double y = point.y();
    if (m_engine_map && is_number(x) && is_number(y))
        m_engine_map->to_screen_point(x, y, screen_x, screen_y);
    return Point(static_cast<double>(screen_x * m_inverse_device_pixel_ratio),
        static_cast<double>(screen_y * m_inverse_device_pixel_ratio), m_no_reference);
}

} // namespace VexaRuntimeQt
