/*
 * Tracks a render request from new through running to canceled or complete, and keeps the areas it
 * has to draw. The transitions happen under m_mutex, and merge holds the same lock, so a request
 * cannot start while a newer one is being folded into it. merge ends in set_regions, which takes
 * no lock itself and rebuilds extents from dirty_list.
 */
#include "map_renderer/canvas/Render_properties.h"

#include "map_renderer/canvas/Image_sandwich.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

bool Canvas_layer::Render_properties::start()
{
    return leave_new_or_running(state_running);
}

bool Canvas_layer::Render_properties::cancel()
{
    if (!leave_new_or_running(state_canceled))
        return false;
    // Set only after the state has changed, so whoever sees the flag raised also finds the request
    // canceled.
    m_cancel_flag = true;
    return true;
}

bool Canvas_layer::Render_properties::leave_new_or_running(State to)
{
    std::lock_guard lock(m_mutex);
    const auto state = m_state.load();
    if (state != state_new && state != state_running)
        return false;
    m_state = to;
    return true;
}

bool Canvas_layer::Render_properties::complete()
{
    std::lock_guard lock(m_mutex);
    const auto state = m_state.load();
    if (state == state_complete)
        return true;
    if (state != state_running)
        return false;
    m_state = state_complete;
    return true;
}

namespace {

// Closed intervals; nothing overlaps an empty envelope.
bool overlaps(const Geometry::Envelope_2D& a, const Geometry::Envelope_2D& b)
{
    return !a.is_empty() && !b.is_empty() && a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax
        && b.ymin <= a.ymax;
}

double area_of(const Geometry::Envelope_2D& e)
{
    return e.is_empty() ? 0.0 : (e.xmax - e.xmin) * (e.ymax - e.ymin);
}

// Below this border (pixels) a new extent is too close to the request's edge
// to make its drawing worth finishing.
constexpr double relevance_border = 25.6;
// Clipped dirty areas no larger than this (pixels a side) are dropped.
constexpr double small_rect = 128.0;
// Dirty areas covering this share of the extent are drawn as the extent.
constexpr double whole_extent_share = 0.75;

} // namespace

bool Canvas_layer::Render_properties::intersects(const Geometry::Envelope_2D& visible_extent) const
{
    Geometry::Envelope_2D shrunk = visible_extent;
    // The border is in pixels and becomes map units here: at a resolution of 2 it is 51.2, so a
    // view from 0 to 1000 is tested as 51.2 to 948.8.
    const double border = relevance_border * resolution;
    shrunk.inflate(-border, -border);
    if (!overlaps(shrunk, image_extent))
        return false;
    for (const auto& rect : dirty_list)
        if (overlaps(rect, visible_extent))
            return true;
    return false;
}

bool Canvas_layer::Render_properties::merge(Render_properties& newer)
{
    std::lock_guard lock(m_mutex);
    if (m_state.load() != state_new || !sandwich || !newer.sandwich
        || sandwich->slot_count() != newer.sandwich->slot_count())
        return false;
    half_size = newer.half_size;
    width = newer.width;
    height = newer.height;
    for (std::size_t i = 0; i < sandwich->slot_count(); ++i) {
        const auto slot = sandwich->slot(i);
        // The newer sandwich replaces this one below, so the opacities held here are carried over
        // first.
        newer.sandwich->set_opacity(i, slot.opacity);
        if (slot.merged)
            newer.sandwich->set_layer_image(i, false, nullptr);
    }
    sandwich = newer.sandwich;

    const double threshold = small_rect * resolution;
    std::vector<Geometry::Envelope_2D> rects;
    double area = 0;
    for (auto rect : dirty_list) {
        if (!rect.is_empty() && !newer.image_extent.is_empty() && !rect.intersect(newer.image_extent))
            rect.set_empty();
        // Both sides must exceed the threshold: at a resolution of 0.5 it is 64 map units, and a
        // remainder of 100 by 60 is dropped. The negated test also drops sides that are not
        // numbers.
        if (rect.is_empty() || !(rect.xmax - rect.xmin > threshold && rect.ymax - rect.ymin > threshold))
            continue;
        area += area_of(rect);
        rects.push_back(rect);
    }
    for (const auto& rect : newer.dirty_list) {
        area += area_of(rect);
        rects.push_back(rect);
    }
    // Areas are summed without regard to overlap. For an extent of 100 by 100 the limit is 7500,
    // so areas of 5000 and 3000 become one full redraw.
    if (area >= whole_extent_share * area_of(newer.image_extent))
        rects = { newer.image_extent };
    set_regions(std::move(rects), newer.image_extent, newer.reference_offset, newer.world_width);
    return true;
}

void Canvas_layer::Render_properties::set_regions(std::vector<Geometry::Envelope_2D> rects,
    const Geometry::Envelope_2D& extent, const Geometry::Point_2D& origin, double wrap_width)
{
    extents.clear();
    world_width = wrap_width;
    image_extent = extent;
    reference_offset = origin;
    dirty_list = std::move(rects);
    for (const auto& rect : dirty_list) {
        // Written so that a NaN width, the default of world_width, also counts as no wrapping.
        if (!(wrap_width > 0)) {
            extents.push_back({ rect, origin });
            continue;
        }
        const double half = wrap_width / 2;
        double a = rect.xmin;
        // Whole worlds are taken off the left edge: with a width of 360, 190 gives floor(370 /
        // 360) = 1 and becomes -170, while -190 becomes 170 in the other branch.
        if (a > half)
            a -= std::floor((half + a) / wrap_width) * wrap_width;
        else if (a < -half)
            a += std::floor((a - half) / -wrap_width) * wrap_width;
        // The right edge and the origin take the same shift, so the area keeps its width and its
        // place relative to the origin.
        const double shift = a - rect.xmin;
        Geometry::Envelope_2D moved;
        moved.xmin = a;
        moved.ymin = rect.ymin;
        moved.xmax = rect.xmax + shift;
        moved.ymax = rect.ymax;
        const Geometry::Point_2D moved_origin { origin.x + shift, origin.y };
        extents.push_back({ moved, moved_origin });
        // With a width of 360, an area from 170 to 190 passes the edge at 180 and is added again
        // at -190 to -170, its origin moved alike.
        if (moved.xmax > half) {
            Geometry::Envelope_2D west = moved;
            west.xmin -= wrap_width;
            west.xmax -= wrap_width;
            extents.push_back({ west, { moved_origin.x - wrap_width, moved_origin.y } });
        }
    }
}

} // namespace Vexa_runtimecore::Map_renderer
