/*
 * Holds the zoom limits of a display as resolutions and as scales, tied by scale = resolution *
 * inches_per_unit * dpi, so the largest resolution pairs with min_scale and the smallest with
 * max_scale. A limit of 0 means none. update_limits works out the largest resolution from an
 * override, the maximum extent or the world width and hands it to apply_max_resolution. A changed
 * limit is followed by apply_view with the current centre, anchor, scale and rotation, so that the
 * view is worked out again under it.
 */
#include "map_renderer/display/Display_properties.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Relative rounding below which two maximum resolutions count as equal.
constexpr double resolution_epsilon = 2.220446049250313e-16;

bool is_valid(const Geometry::Envelope_2D& e)
{
    // NaN coordinates fail too, since comparisons with NaN are false.
    return e.xmax > e.xmin && e.ymax > e.ymin;
}

} // namespace

void Display_properties::apply_max_resolution(double r)
{
    // A limit of 0 skips the clamp and stays unlimited.
    if (r > 0 && r < min_resolution)
        r = min_resolution;
    max_resolution = r;
    min_scale = r * inches_per_unit * dpi;
    apply_view(center, anchor, true, scale, rotation);
}

void Display_properties::set_min_scale(double s)
{
    if (s < scale)
        dirty = true;
    // The two limits may meet but not cross: asking for 1000 while max_scale is 5000 stores 5000.
    if (s > 0 && max_scale > 0 && s < max_scale)
        s = max_scale;
    min_scale = s;
    max_resolution = s / (inches_per_unit * dpi);
    apply_view(center, anchor, true, scale, rotation);
    // Makes update_limits prefer this limit to the maximum extent; s = 0 stores 0 and so gives the
    // choice back to the extent.
    max_resolution_override = max_resolution;
}

void Display_properties::set_max_scale(double s)
{
    if (s > scale)
        dirty = true;
    if (s > 0 && min_scale > 0 && s > min_scale)
        s = min_scale;
    max_scale = s;
    min_resolution = s / (inches_per_unit * dpi);
    apply_view(center, anchor, true, scale, rotation);
}

void Display_properties::set_min_resolution(double r)
{
    // A maximum of 0 is no limit, not a ceiling of 0.
    if (r > 0 && max_resolution > 0 && r > max_resolution)
        r = max_resolution;
    min_resolution = r;
    max_scale = r * inches_per_unit * dpi;
    apply_view(center, anchor, true, scale, rotation);
    dirty = true;
}

void Display_properties::set_max_extent(const Geometry::Envelope_2D& extent)
{
    // A real extent replaces an earlier override; a NaN one leaves it in force.
    if (!std::isnan(extent.xmin))
        max_resolution_override = 0;
    max_extent = extent;
    apply_view(center, anchor, true, scale, rotation);
    update_limits();
}

void Display_properties::update_limits()
{
    if (width <= 0 || height <= 0)
        return;
    double c = 0;
    // The larger ratio lets the whole extent fit: 1000 by 400 on a 500 by 100 display gives max(2,
    // 4) = 4.
    if (max_resolution_override > 0)
        c = max_resolution_override;
    else if (is_valid(max_extent))
        c = std::max((max_extent.xmax - max_extent.xmin) / width, (max_extent.ymax - max_extent.ymin) / height);
    // A wrapping map shows at most one world width: a world of 360 on a display 720 wide caps c at
    // 0.5, also when there was no limit.
    if (wrap_around) {
        const double a = world_width / width;
        if (c > a || !(c > 0))
            c = a;
    }
    const bool degenerate_extent = !std::isnan(max_extent.xmin)
        && (max_extent.xmax - max_extent.xmin == 0 || max_extent.ymax - max_extent.ymin == 0);
    // A zero-width or zero-height extent with no other limit goes on with c = 0, which lifts the
    // limit. Otherwise a missing c keeps the present limit, and one equal up to rounding avoids
    // applying the view again.
    if (!(degenerate_extent && !(c > 0))) {
        if (!(c > 0))
            return;
        if (max_resolution > 0 && std::abs(max_resolution * resolution_epsilon) > std::abs(max_resolution - c))
            return;
    }
    apply_max_resolution(c);
    dirty = true;
}

void Display_properties::zoom_to_resolution_about(double new_resolution, const Geometry::Point_2D& new_center)
{
    apply_view(new_center, anchor, true, new_resolution * inches_per_unit * dpi, rotation);
    dirty = true;
}

void Display_properties::set_screen_anchor(const Geometry::Point_2D& point)
{
    if (!transform_valid)
        return;
    // The map point now under the new anchor is passed as the centre, so the two stay together.
    apply_view(screen_to_map.transform_xy(point.x, point.y), point, false, scale, rotation);
    dirty = true;
}

void Display_properties::screen_to_map_point(const Geometry::Point_2D* in, Geometry::Point_2D* out) const
{
    if (in && out && transform_valid)
        *out = screen_to_map.transform_xy(in->x, in->y);
}

void Display_properties::set_wrap_around(bool active)
{
    if (active != wrap_around) {
        wrap_around = active;
        apply_view(center, anchor, true, scale, rotation);
        update_limits();
    }
    // Runs even when the flag did not change, which refreshes the index. With a world of 360 and a
    // view from 300 to 500, (400 + 180) / 360 = 1.6 gives world 1.
    if (active && world_width > 0) {
        const auto [low, high] = visible_bounds();
        world_index = static_cast<std::int32_t>(std::floor(((low.x + high.x) / 2 + world_width / 2) / world_width));
    } else {
        world_index = 0;
    }
}

void Display_properties::set_time_extent(const Time_extent& extent)
{
    if (extent != time_extent) {
        time_extent = extent;
        time_extent_changed = true;
    }
}

} // namespace Vexa_runtimecore::Map_renderer
