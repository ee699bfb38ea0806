/*
 * Collects the map area a layer must draw again and derives its symbol scale, highlight and
 * anti-aliasing from the layer's settings, the screen and the map. Edits, binding, showing and
 * scale range changes merge areas into one union under a mutex, and take_dirty_state hands that
 * union out and empties it. Whatever depends on the map goes through a short-lived
 * Layer_change_scope, which needs the layer to be owned by a shared pointer; without an owner or a
 * map those methods fall back to null, 0 or a default.
 */
#include "map_renderer/canvas/Canvas_layer.h"

#include "hal/device/display_dpi.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr float full_quality_dpi_limit = 240.0f;

bool has_nan(const Geometry::Envelope_2D& area)
{
    return std::isnan(area.xmin) || std::isnan(area.ymin) || std::isnan(area.xmax) || std::isnan(area.ymax);
}

} // namespace

Canvas_layer::Canvas_layer(std::shared_ptr<Spatial_reference_status_callback> callback)
    : Layer_2D(std::move(callback), layer_kind_canvas)
{
    m_dirty_area.set_empty();
    m_canvas_full_extent.set_empty();
}

bool Canvas_layer::on_bind()
{
    invalidate_all();
    return true;
}

void Canvas_layer::draw_items(Item::Queue& queue, const Render_properties& /*render_properties*/,
    const std::vector<Geometry::Envelope_2D>& /*regions*/)
{
    queue.submit(queue.acquire());
}

void Canvas_layer::draw_items_in_background(Item::Queue& queue, const Render_properties& /*render_properties*/)
{
    queue.submit(queue.acquire());
}

const Geometry::Envelope_2D* Canvas_layer::extent() const
{
    // The strict comparisons turn away zero width, zero height and NaN bounds alike. The pointer
    // leads into the layer itself, so it must not outlive it.
    const auto& e = m_canvas_full_extent;
    return e.xmax > e.xmin && e.ymax > e.ymin ? &e : nullptr;
}

void Canvas_layer::set_dpi(float dpi)
{
    const float screen = HAL::display_dpi();
    const float old = this->dpi();
    // An old DPI above the screen's counts as the screen's: with 192 stored on a 96 DPI screen,
    // setting 96 returns early and 192 stays stored.
    const float effective_old = old > 0 ? std::min(old, screen) : old;
    if (effective_old == dpi)
        return;
    Layer::set_dpi(dpi);
    const bool reduced_old = effective_old > 0 && effective_old != screen;
    const bool reduced_new = dpi > 0 && dpi < screen;
    // On a 96 DPI screen, going from 48 to 24 only stores the value, since both are reduced; going
    // from 96 to 48 also redraws the map.
    if (reduced_old == reduced_new)
        return;
    // A layer not yet owned by a shared pointer cannot be attached.
    const auto self = weak_from_this().lock();
    if (!self)
        return;
    Layer_change_scope scope(self);
    if (scope.attached())
        scope.map()->request_full_redraw();
}

void Canvas_layer::on_visibility_changed()
{
    if (visible())
        invalidate_all();
}

void Canvas_layer::on_max_scale_changed()
{
    invalidate_all();
}

void Canvas_layer::on_min_scale_changed()
{
    invalidate_all();
}

void Canvas_layer::invalidate(const Geometry::Envelope_2D& area)
{
    if (has_nan(area))
        return;
    // The display is consulted before the mutex is taken, so the map's scope is never opened while
    // the dirty area is locked.
    const auto display = current_display_state();
    if (!display || !visible() || !is_visible_at_scale(display->scale))
        return;
    std::lock_guard lock(m_dirty_mutex);
    m_dirty_area.merge(area);
}

Canvas_layer::Dirty_state Canvas_layer::take_dirty_state()
{
    std::lock_guard lock(m_dirty_mutex);
    // The area is copied before it is emptied, under one lock, so an area merged later waits for
    // the next call.
    Dirty_state state { m_dirty_area, take_changed() };
    m_dirty_area.set_empty();
    return state;
}

Geometry::Envelope_2D Canvas_layer::dirty_area() const
{
    std::lock_guard lock(m_dirty_mutex);
    return m_dirty_area;
}

double Canvas_layer::reference_scale_ratio(double scale) const
{
    return clamped_scale_ratio(m_reference_scale, scale);
}

double Canvas_layer::clamped_scale_ratio(double reference_scale, double scale)
{
    // Written as negations so that NaN also gives 1, as an unset reference scale of 0 does.
    if (!(reference_scale > 0) || !(scale > 0))
        return 1.0;
    // A reference scale of 10000 gives 5 at scale 2000; at scale 500 the 20 is cut to 15.
    return std::clamp(reference_scale / scale, 0.01, 15.0);
}

float Canvas_layer::highlight_width() const
{
    if (m_highlight_width > 0)
        return m_highlight_width;
    if (get_map())
        return std::trunc(HAL::points_per_inch() / HAL::display_dpi() * 4.0f);
    return 7.0f;
}

std::uint32_t Canvas_layer::highlight_colour() const
{
    // The selection colour is a 32-bit ARGB word: blue, green, red, alpha in
    // memory.
    const auto& c = m_selection_color;
    // Widened before shifting, because an alpha of 128 or more moved up 24 bits does not fit a
    // signed int. Opaque red, stored as 0, 0, 255, 255, becomes 0xFF0000FF.
    return static_cast<std::uint32_t>(c[2]) | static_cast<std::uint32_t>(c[1]) << 8
        | static_cast<std::uint32_t>(c[0]) << 16 | static_cast<std::uint32_t>(c[3]) << 24;
}

double Canvas_layer::map_units_per_point() const
{
    const auto display = current_display_state();
    if (!display)
        return 0.0;
    const double pixels_per_point = HAL::display_dpi() / HAL::points_per_inch();
    // With 96 DPI, 72 points per inch, resolution 3 and ratio 1 this is 4/3 * 3 = 4 map units.
    return pixels_per_point * display->resolution * reference_scale_ratio(display->scale);
}

std::shared_ptr<Display_properties> Canvas_layer::current_display_state() const
{
    // The scope needs a shared owner; a layer under construction has none.
    const auto self = std::const_pointer_cast<Layer_2D>(weak_from_this().lock());
    if (!self)
        return nullptr;
    Layer_change_scope scope(self);
    return scope.attached() ? scope.map()->display_properties() : nullptr;
}

bool Canvas_layer::anti_aliased() const
{
    if (m_render_mode == 1)
        return false;
    if (m_render_mode != 0)
        return true;
    const float screen = HAL::display_dpi();
    // On a 480 DPI screen a layer set to 192 is smoothed, while one without a DPI of its own
    // counts as 480 and is not.
    return (dpi() > 0 ? std::min(dpi(), screen) : screen) <= full_quality_dpi_limit;
}

void Canvas_layer::invalidate_all()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const auto* full = extent();
    // Without a proper extent the infinite rectangle stands for everything.
    const Geometry::Envelope_2D all = full ? *full : Geometry::Envelope_2D(-inf, -inf, inf, inf);
    std::lock_guard lock(m_dirty_mutex);
    m_dirty_area.merge(all);
}

} // namespace Vexa_runtimecore::Map_renderer
