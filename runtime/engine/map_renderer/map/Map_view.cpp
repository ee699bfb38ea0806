/*
 * Reads and changes the map's view through one Display_properties object held by the layer
 * manager. Until that object exists, setters store their values in m_pending, and several then
 * call ensure_display_properties, which builds the display once size, spatial reference, centre
 * and resolution or scale are known. From then on setters act on the live display and getters read
 * it, with m_pending as the fallback. The state is guarded by m_display_mutex. The visible extent
 * is cached in m_pending, so code that moves the view must clear it.
 */
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/map/Map.h"

#include <cmath>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double inches_per_metre = 39.37;
constexpr double inches_per_radian = 250826146.76335776;

// False for an envelope with a NaN side and for one of zero width or height, so fit_resolution
// never divides by a zero height taken from a checked extent.
bool is_valid(const Geometry::Envelope_2D& e)
{
    return std::isfinite(e.xmin) && std::isfinite(e.ymin) && std::isfinite(e.xmax) && std::isfinite(e.ymax)
        && e.xmax > e.xmin && e.ymax > e.ymin;
}

// NaN fails the comparison and infinity fails isfinite, so a value that passes can be divided by
// and stored as a scale or resolution.
bool is_positive(double value)
{
    return value > 0 && std::isfinite(value);
}

// A limit: 0 (none) or a positive finite value.
bool is_limit(double value)
{
    return value >= 0 && std::isfinite(value);
}

// The resolution that fits the extent into a view of w × h pixels.
double fit_resolution(const Geometry::Envelope_2D& e, int w, int h)
{
    // The tighter side decides, so the whole extent stays in view. An extent of 200 × 100 in a
    // view of 100 × 100 has ratio 2 against 1, so the width decides: 200 / 100 = 2 units per
    // pixel, and the height fills only 50 pixels. Callers must pass a positive w and h.
    const double ew = e.xmax - e.xmin;
    const double eh = e.ymax - e.ymin;
    return ew / eh > static_cast<double>(w) / h ? ew / w : eh / h;
}

Geometry::Point_2D middle(const Geometry::Envelope_2D& e)
{
    return { (e.xmin + e.xmax) / 2, (e.ymin + e.ymax) / 2 };
}

} // namespace

// Null means that no display has been built yet, which is how the methods here choose between live
// and pending values. The pointer is borrowed from the layer manager, so use it only while
// m_display_mutex is held.
Display_properties* Map::view() const
{
    return m_sp_layer_manager ? m_sp_layer_manager->m_sp_display_properties.get() : nullptr;
}

// A NaN xmin marks the cache as empty; visible_extent tests for it and computes the corners again.
void Map::invalidate_visible_extent()
{
    m_pending.visible_extent = Geometry::Envelope_2D();
}

void Map::set_size(int width, int height)
{
    std::lock_guard lock(m_display_mutex);
    if (width < 0 || height < 0)
        return;
    // A repeat of the current size is ignored only when the viewport origin is also at zero;
    // otherwise the call goes on and resets the origin.
    if (width == m_width && height == m_height && m_viewport_x == 0 && m_viewport_y == 0)
        return;
    auto* display = view();
    // A live view keeps its last real size rather than collapse to nothing.
    if (display && (width == 0 || height == 0))
        return;
    // Without a display even a zero size is stored; ensure_display_properties then refuses to
    // build until both sides are positive.
    m_width = width;
    m_height = height;
    m_viewport_x = 0;
    m_viewport_y = 0;
    invalidate_visible_extent();
    if (display)
        display->set_viewport(0, 0, width, height);
    else
        ensure_display_properties();
}

int Map::width() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display ? display->width : m_width;
}

int Map::height() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display ? display->height : m_height;
}

// The result tells whether out is usable; out is written even when it is false. Before a display
// exists the answer is the requested extent, which may differ in shape from what the view will
// show.
bool Map::visible_extent(Geometry::Envelope_2D& out)
{
    std::lock_guard lock(m_display_mutex);
    if (!std::isnan(m_pending.visible_extent.xmin)) {
        out = m_pending.visible_extent;
        return is_valid(out);
    }
    const auto* display = view();
    if (!display) {
        out = m_pending.extent;
        return is_valid(out);
    }
    Geometry::Envelope_2D bounds;
    const double w = display->width;
    const double h = display->height;
    for (const Geometry::Point_2D corner : { Geometry::Point_2D { 0, 0 }, Geometry::Point_2D { w, 0 },
             Geometry::Point_2D { w, h }, Geometry::Point_2D { 0, h } }) {
        // Screen y runs down from the top while the display's transform takes y up from the
        // bottom, hence h - corner.y. All four corners are merged because in a rotated view two
        // opposite corners do not bound the visible area.
        const auto p = display->screen_to_map.transform_xy(corner.x, h - corner.y);
        bounds.merge(p);
    }
    // Only a usable result is cached, so a display whose transform is not valid yet is asked again
    // at the next call.
    if (display->transform_valid && is_valid(bounds))
        m_pending.visible_extent = bounds;
    else
        m_pending.visible_extent = Geometry::Envelope_2D();
    out = bounds;
    return display->transform_valid && is_valid(bounds);
}

// On false, mx and my keep their old values.
bool Map::to_map_point(float sx, float sy, double& mx, double& my) const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    if (!display || !display->transform_valid)
        return false;
    screen_to_map(sx, sy, mx, my);
    return true;
}

bool Map::to_screen_point(double mx, double my, float& sx, float& sy) const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    if (!display || !display->transform_valid)
        return false;
    map_to_screen(mx, my, sx, sy);
    return true;
}

// Does no checks of its own: the caller holds m_display_mutex and knows that the display exists.
// The y axis is flipped on the way in, so with a height of 600 a screen y of 100 enters the
// transform as 500.
void Map::screen_to_map(float sx, float sy, double& mx, double& my) const
{
    const auto* display = view();
    const auto p = display->screen_to_map.transform_xy(sx, display->height - static_cast<double>(sy));
    mx = p.x;
    my = p.y;
}

void Map::map_to_screen(double mx, double my, float& sx, float& sy) const
{
    const auto* display = view();
    const auto p = display->map_to_screen.transform_xy(mx, my);
    sx = static_cast<float>(p.x);
    // The flip comes after the transform here, mirroring screen_to_map, so that a point converted
    // there and back lands where it began, up to float rounding.
    sy = static_cast<float>(display->height - p.y);
}

// Hands out a clone, so the caller does not hold the object that the setters change; null before
// the display exists.
std::shared_ptr<Display_properties> Map::display_properties() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display ? display->clone() : nullptr;
}

// Shares the live object itself, unlike display_properties: later view changes show through it,
// and the mutex no longer protects reads once this returns. It needs a layer manager, which view()
// does not.
std::shared_ptr<Display_properties> Map::current_display_properties() const
{
    std::lock_guard lock(m_display_mutex);
    return m_sp_layer_manager->m_sp_display_properties;
}

void Map::center(double& x, double& y) const
{
    std::lock_guard lock(m_display_mutex);
    if (const auto* display = view()) {
        x = display->center.x;
        y = display->center.y;
    } else {
        // These may still be NaN when no centre was set or derived from an extent.
        x = m_pending.center_x;
        y = m_pending.center_y;
    }
}

// Must be called with m_display_mutex held, as it takes no lock itself and
// ensure_display_properties may release and retake that mutex. set_center_locked is the entry that
// locks.
void Map::set_center(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    m_pending.center_x = x;
    m_pending.center_y = y;
    invalidate_visible_extent();
    if (auto* display = view()) {
        display->apply_view({ x, y }, display->anchor, true, display->scale, display->rotation);
        display->dirty = true;
    } else {
        ensure_display_properties();
    }
}

void Map::set_center_locked(double x, double y)
{
    std::lock_guard lock(m_display_mutex);
    set_center(x, y);
}

bool Map::zoom_to_scale(double scale)
{
    std::lock_guard lock(m_display_mutex);
    if (!is_positive(scale))
        return false;
    // When the display is first built, a pending scale takes precedence over a pending resolution.
    m_pending.scale = scale;
    invalidate_visible_extent();
    if (auto* display = view()) {
        display->apply_view(display->center, display->anchor, true, scale, display->rotation);
        display->dirty = true;
    } else {
        ensure_display_properties();
    }
    return true;
}

double Map::scale() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display ? display->scale : m_pending.scale;
}

void Map::zoom_to_resolution(double resolution)
{
    std::lock_guard lock(m_display_mutex);
    if (!is_positive(resolution))
        return;
    m_pending.resolution = resolution;
    invalidate_visible_extent();
    if (auto* display = view()) {
        // Scale is map inches per screen inch: units per pixel × inches per unit × pixels per
        // inch. At 10 metres per pixel and 96 dpi that is 10 × 39.37 × 96 = 37795.2.
        display->apply_view(display->center, display->anchor, true,
            resolution * display->inches_per_unit * display->dpi, display->rotation);
        display->dirty = true;
    } else {
        ensure_display_properties();
    }
}

// The screen point matters only to a live display; without one just the resolution is kept.
void Map::zoom_to_resolution_at(double resolution, float x, float y)
{
    std::lock_guard lock(m_display_mutex);
    if (!is_positive(resolution) || !std::isfinite(x) || !std::isfinite(y))
        return;
    m_pending.resolution = resolution;
    invalidate_visible_extent();
    if (auto* display = view())
        display->zoom_to_resolution_at(x, y, resolution);
    else
        ensure_display_properties();
}

double Map::resolution() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display ? display->resolution : m_pending.resolution;
}

// A factor above 1 zooms in, as the resolution is divided by it: 8 units per pixel with factor 2
// becomes 4. Nothing is stored for later when there is no display.
bool Map::zoom(double factor)
{
    std::lock_guard lock(m_display_mutex);
    auto* display = view();
    // The quotient is checked as well as the factor, since an extreme factor can make it overflow
    // to infinity or underflow to zero.
    if (!display || !is_positive(factor) || !is_positive(display->resolution / factor))
        return false;
    const double resolution = display->resolution / factor;
    m_pending.resolution = resolution;
    display->apply_view(display->center, display->anchor, true, resolution * display->inches_per_unit * display->dpi,
        display->rotation);
    display->dirty = true;
    invalidate_visible_extent();
    return true;
}

bool Map::zoom_at(double factor, float x, float y)
{
    std::lock_guard lock(m_display_mutex);
    auto* display = view();
    if (!display || !is_positive(factor) || !is_positive(display->resolution / factor) || !std::isfinite(x)
        || !std::isfinite(y))
        return false;
    const double resolution = display->resolution / factor;
    m_pending.resolution = resolution;
    display->zoom_to_resolution_at(x, y, resolution);
    invalidate_visible_extent();
    return true;
}

bool Map::pan(float dx, float dy)
{
    std::lock_guard lock(m_display_mutex);
    auto* display = view();
    if (!display || !display->transform_valid || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    // Finds the map point that has to end up at the anchor. Dragging right by 10 brings in the
    // point 10 pixels to the left, hence minus dx; dy counts downwards but the anchor's y counts
    // upwards, hence plus dy.
    const auto under = display->screen_to_map.transform_xy(display->anchor.x - dx, display->anchor.y + dy);
    display->apply_view(under, display->anchor, true, display->scale, display->rotation);
    display->dirty = true;
    invalidate_visible_extent();
    return true;
}

void Map::set_rotation(double degrees)
{
    std::lock_guard lock(m_display_mutex);
    if (!std::isfinite(degrees))
        return;
    // Kept even without a display, as ensure_display_properties reads m_rotation. Rotation is not
    // among the values a first view waits for, so no attempt to build one is made here.
    m_rotation = add_rotation(degrees, 0);
    invalidate_visible_extent();
    if (auto* display = view()) {
        display->apply_view(display->center, display->anchor, true, display->scale, m_rotation);
        display->dirty = true;
    }
}

// Before a display exists only the angle is remembered; the point to turn about is dropped.
void Map::rotate_around(double degrees, float x, float y)
{
    std::lock_guard lock(m_display_mutex);
    if (!std::isfinite(degrees) || !std::isfinite(x) || !std::isfinite(y))
        return;
    m_rotation = add_rotation(degrees, 0);
    invalidate_visible_extent();
    if (auto* display = view())
        display->rotate_around(x, y, m_rotation);
}

double Map::rotation() const
{
    std::lock_guard lock(m_display_mutex);
    return m_rotation;
}

double Map::rotation_0_360() const
{
    std::lock_guard lock(m_display_mutex);
    // The stored angle may be negative: -90 is reported as 270, while rotation() returns it as
    // stored.
    return m_rotation < 0 ? m_rotation + 360 : m_rotation;
}

void Map::set_screen_anchor(float x, float y)
{
    std::lock_guard lock(m_display_mutex);
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // Stored as given, with y down from the top, because the height may still change before the
    // display is built; ensure_display_properties does the flip then.
    m_pending.anchor_x = x;
    m_pending.anchor_y = y;
    invalidate_visible_extent();
    if (auto* display = view(); display && display->transform_valid)
        display->set_screen_anchor({ x, display->height - static_cast<double>(y) });
}

void Map::set_extent(const Geometry::Envelope_2D& extent)
{
    std::lock_guard lock(m_display_mutex);
    // Stored before any check. An unusable extent therefore leaves a live view where it is, and
    // keeps a first view from being built only if the centre or resolution must come from it.
    m_pending.extent = extent;
    invalidate_visible_extent();
    auto* display = view();
    if (!display) {
        ensure_display_properties();
        return;
    }
    if (!is_valid(extent) || display->width <= 0 || display->height <= 0)
        return;
    const double resolution = fit_resolution(extent, display->width, display->height);
    if (!is_positive(resolution))
        return;
    const auto center = middle(extent);
    // Keeps the pending values in step with what the live display is asked to show.
    m_pending.resolution = resolution;
    m_pending.center_x = center.x;
    m_pending.center_y = center.y;
    display->zoom_to_resolution_about(resolution, center);
}

void Map::set_max_extent(const Geometry::Envelope_2D& extent)
{
    std::lock_guard lock(m_display_mutex);
    // A NaN extent is stored as all zeros, which is_valid rejects, so a display built later is
    // given no maximum extent. A live display is passed the zeros.
    m_pending.max_extent = std::isnan(extent.xmin) ? Geometry::Envelope_2D(0, 0, 0, 0) : extent;
    if (auto* display = view())
        display->set_max_extent(m_pending.max_extent);
}

void Map::set_max_scale(double scale)
{
    std::lock_guard lock(m_display_mutex);
    if (!is_limit(scale))
        return;
    // Zero is stored too and clears an earlier limit, since ensure_display_properties applies only
    // limits above zero.
    m_pending.max_scale = scale;
    if (auto* display = view())
        display->set_max_scale(scale);
}

double Map::max_scale() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    // The display's own limits count only once limits_set is true; until then the requested value
    // is returned.
    return display && display->limits_set ? display->max_scale : m_pending.max_scale;
}

void Map::set_min_scale(double scale)
{
    std::lock_guard lock(m_display_mutex);
    if (!is_limit(scale))
        return;
    m_pending.min_scale = scale;
    if (auto* display = view())
        display->set_min_scale(scale);
}

double Map::min_scale() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display && display->limits_set ? display->min_scale : m_pending.min_scale;
}

// A larger resolution means further out, so this limits the same end of the zoom range as the
// minimum scale, which wins when both are pending at the first build.
void Map::set_max_resolution(double resolution)
{
    std::lock_guard lock(m_display_mutex);
    if (!is_limit(resolution))
        return;
    m_pending.max_resolution = resolution;
    if (auto* display = view()) {
        display->max_resolution_override = resolution;
        display->update_limits();
    }
}

double Map::max_resolution() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display && display->limits_set ? display->max_resolution : m_pending.max_resolution;
}

double Map::min_resolution() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display && display->limits_set ? display->min_resolution : m_pending.min_resolution;
}

void Map::set_time_extent(std::int64_t start, std::int64_t end)
{
    std::lock_guard lock(m_display_mutex);
    m_pending.time_extent = { start, end };
    if (auto* display = view())
        display->set_time_extent(m_pending.time_extent);
    else
        ensure_display_properties();
}

Time_extent Map::time_extent() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display ? display->time_extent : m_pending.time_extent;
}

// Only asks for wrap-around: the state goes from off to requested, and settle_wrap_around later
// turns it into active or unavailable. In any other state the call does nothing.
void Map::enable_wrap_around()
{
    std::lock_guard lock(m_display_mutex);
    if (m_wrap_around_state != wrap_around_off)
        return;
    m_wrap_around_state = wrap_around_requested;
    m_sp_layer_manager->invalidate_draw_list();
}

void Map::disable_wrap_around()
{
    std::lock_guard lock(m_display_mutex);
    if (m_wrap_around_state == wrap_around_off)
        return;
    m_wrap_around_state = wrap_around_off;
    double x = m_pending.center_x;
    double y = m_pending.center_y;
    if (const auto* display = view()) {
        x = display->center.x;
        y = display->center.y;
    }
    // With wrap-around on, the centre may have moved beyond one world width, so it is brought back
    // before the map is shown as a single world. A centre that is not known yet is left alone.
    if (std::isfinite(x) && std::isfinite(y))
        set_center(wrap_into_world(x, world_width_locked()), y);
    m_sp_layer_manager->invalidate_draw_list();
}

std::int32_t Map::wrap_around_state() const
{
    std::lock_guard lock(m_display_mutex);
    return m_wrap_around_state;
}

// Answers a pending request only, so an answer that arrives after disable_wrap_around cannot turn
// wrapping on again.
void Map::settle_wrap_around(bool available)
{
    std::lock_guard lock(m_display_mutex);
    if (m_wrap_around_state != wrap_around_requested)
        return;
    m_wrap_around_state = available ? wrap_around_active : wrap_around_unavailable;
    if (auto* display = view()) {
        // The width is put in place first, so that it is there when wrapping is switched on.
        display->world_width = world_width_locked();
        display->set_wrap_around(available);
    }
}

double Map::world_width()
{
    std::lock_guard lock(m_display_mutex);
    return world_width_locked();
}

// NaN means not worked out yet and -1 means no pannable world. A pannable extent from -180 to 180
// gives 360. The caller holds m_display_mutex.
double Map::world_width_locked()
{
    if (!std::isnan(m_world_width))
        return m_world_width;
    // This -1 is not cached, so the width is still measured once a spatial reference arrives.
    // After that the cache can stay, as set_spatial_reference accepts only the first one.
    if (!m_sp_spatial_reference)
        return -1;
    m_world_width = -1;
    if (m_sp_spatial_reference->is_pannable()) {
        const auto extent = m_sp_spatial_reference->get_pannable_extent();
        m_world_width = extent.xmax - extent.xmin;
    }
    return m_world_width;
}

// Succeeds once per map; a null or second reference is refused. True means the reference was
// taken, not that a display was built. Call it with m_display_mutex held, as with set_center.
bool Map::set_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> spatial_reference)
{
    if (m_sp_spatial_reference || !spatial_reference)
        return false;
    invalidate_visible_extent();
    m_sp_spatial_reference = std::move(spatial_reference);
    ensure_display_properties();
    return true;
}

std::shared_ptr<Geometry::Spatial_reference> Map::spatial_reference() const
{
    std::lock_guard lock(m_display_mutex);
    return m_sp_spatial_reference;
}

double Map::inches_per_unit() const
{
    const auto unit = m_sp_spatial_reference->get_unit();
    if (!unit)
        return Display_properties::nan;
    switch (unit->get_unit_type()) {
    case Geometry::Unit::linear:
        return unit->get_factor() * inches_per_metre;
    case Geometry::Unit::angular:
        return unit->get_factor() * inches_per_radian;
    case Geometry::Unit::area:
        std::fputs("Area units are not supported!\n", stderr);
        return Display_properties::nan;
    default:
        return Display_properties::nan;
    }
}

// Fills gaps in m_pending from the requested extent; explicit values win. An extent of 1000 × 500
// from the origin in a 500 × 500 view gives centre (500, 250) and resolution 2. The caller has
// checked that the size is positive. A centre derived here stays stored even if the resolution
// then fails.
bool Map::resolve_initial_view()
{
    auto& p = m_pending;
    // One missing coordinate replaces both, so a derived centre never mixes with half of an
    // explicit one.
    if (std::isnan(p.center_x) || std::isnan(p.center_y)) {
        if (!is_valid(p.extent))
            return false;
        const auto c = middle(p.extent);
        p.center_x = c.x;
        p.center_y = c.y;
    }
    // A requested scale gives the resolution once the unit is known.
    if (std::isnan(p.resolution) && !is_positive(p.scale)) {
        if (!is_valid(p.extent))
            return false;
        const double resolution = fit_resolution(p.extent, m_width, m_height);
        if (!is_positive(resolution))
            return false;
        p.resolution = resolution;
    }
    return true;
}

// Builds the display at most once, so it can be called after any change; false leaves the pending
// values for the next try. The mutex must be held on entry and is held again on return, but is
// released while the callback runs.
bool Map::ensure_display_properties()
{
    if (view())
        return true;
    if (!m_sp_spatial_reference || m_width <= 0 || m_height <= 0)
        return false;
    if (!resolve_initial_view())
        return false;
    const double inches = inches_per_unit();
    if (!is_positive(inches))
        return false;
    const auto& p = m_pending;
    // For example, 2 metres per pixel at 96 dpi gives 2 × 39.37 × 96 = 7559.04.
    const double scale = is_positive(p.scale) ? p.scale : p.resolution * inches * m_dpi;
    const double rotation = m_rotation < 0 ? m_rotation + 360 : m_rotation;
    auto display
        = Display_properties::create(m_width, m_height, m_dpi, inches, { p.center_x, p.center_y }, scale, rotation);
    if (!display || !display->transform_valid)
        return false;
    // The stored anchor counts from the top: in a view 600 high, 150 becomes 450.
    if (!std::isnan(p.anchor_x) && !std::isnan(p.anchor_y))
        display->set_screen_anchor({ p.anchor_x, m_height - static_cast<double>(p.anchor_y) });
    display->set_time_extent(p.time_extent);
    if (is_valid(p.max_extent))
        display->set_max_extent(p.max_extent);
    // Either value limits zooming out, and the scale wins if both are set. The pair below does the
    // same for zooming in.
    if (p.min_scale > 0) {
        display->set_min_scale(p.min_scale);
    } else if (p.max_resolution > 0) {
        display->max_resolution_override = p.max_resolution;
        display->update_limits();
    }
    if (p.max_scale > 0)
        display->set_max_scale(p.max_scale);
    else if (p.min_resolution > 0)
        display->set_min_resolution(p.min_resolution);
    // Published before the callback, so the owner finds a live view and a nested call to this
    // method returns at once.
    m_sp_layer_manager->m_sp_display_properties = std::move(display);
    if (const auto callback = m_sp_initialized_callback) {
        // The owner may call back into the map; another thread may change it
        // meanwhile, so the view is looked up again afterwards.
        m_display_mutex.unlock();
        try {
            callback->spatial_reference_initialized();
        } catch (...) {
            // Callers hold a lock_guard that unlocks during unwinding, so the mutex must be locked
            // again before the exception leaves.
            m_display_mutex.lock();
            throw;
        }
        m_display_mutex.lock();
    }
    return view() != nullptr;
}

} // namespace Vexa_runtimecore::Map_renderer
