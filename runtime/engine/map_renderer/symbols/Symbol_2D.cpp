/*
 * Turns symbols into draw items and renders them into bitmaps. draw_swatch measures the symbol,
 * has swatch_geometry make a sample that leaves room for that extent, and passes it to
 * draw_to_bitmap. That method collects the items through add_draw_items, places the origin and
 * draws them on a canvas over the bitmap.
 */
#include "map_renderer/symbols/Symbol_2D.h"

#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

double pixels_per_point(float dpi)
{
    return (dpi > 0 ? dpi : HAL::display_dpi()) / HAL::points_per_inch();
}

// Point-like geometry types carry the 0x200 bit.
bool is_point_like(int geometry_type)
{
    return (geometry_type & 0x200) != 0;
}

} // namespace

std::shared_ptr<Geometry::Geometry> swatch_geometry(
    int geometry_type, const Geometry::Envelope_2D& box, int width, int height)
{
    // Half the bitmap less a margin of one pixel. With a width of 40 and a box from -4 to 2, hw is
    // 19, x0 is -15 and x1 is 17; adding the symbol's extent gives -19 to 19, inside the bitmap's
    // -20 to 20.
    const double hw = width * 0.5 - 1;
    const double hh = height * 0.5 - 1;
    const double x0 = -box.xmin - hw;
    const double y0 = -box.ymin - hh;
    const double x1 = hw - box.xmax;
    const double y1 = hh - box.ymax;
    switch (geometry_type) {
    case Geometry::Geometry_type::Point:
    case Geometry::Geometry_type::Multi_point:
        // The box plays no part for points, as draw_to_bitmap centres a point symbol by its own
        // extent. A multipoint is also shown as a single point.
        return std::make_shared<Geometry::Point>(Geometry::Point_2D { 0, 0 });
    case Geometry::Geometry_type::Envelope:
    case Geometry::Geometry_type::Polygon: {
        auto polygon = std::make_shared<Geometry::Polygon>();
        polygon->start_path(x0, y0);
        polygon->line_to(x0, y1);
        polygon->line_to(x1, y1);
        polygon->line_to(x1, y0);
        return polygon;
    }
    case Geometry::Geometry_type::Line:
    case Geometry::Geometry_type::Cubic_bezier:
    case Geometry::Geometry_type::Elliptic_arc:
    case Geometry::Geometry_type::Polyline: {
        auto line = std::make_shared<Geometry::Polyline>();
        line->start_path(x0, y0);
        line->line_to(x1, y1);
        return line;
    }
    default:
        throw Common::Invalid_argument_exception("Invalid geometry type.", Common::facility_map_rendering);
    }
}

double whole_turn_angle(double angle)
{
    // Brings the angle to within half a turn of 0 first, then lifts negative values by 360. For
    // example, 540 becomes -180 and then 180, -90 becomes 270, and 360 becomes 0.
    double a = angle;
    if (a > 180)
        a -= 360 * std::floor((a + 180) / 360);
    else if (a <= -180)
        a += 360 * std::floor((a - 180) / -360);
    if (a < 0)
        a += 360;
    return a;
}

void Symbol_2D::add_draw_items(Draw_items& items, float angle, int index)
{
    // The cache is checked again after building because rasterizer_symbol would return a new empty
    // symbol where none was made, and that would add a useless item. Should another thread drop
    // the entry after the second check, rasterizer_symbol still returns something usable.
    if (!has_rasterizer_symbol(index))
        to_cim_symbol(index);
    if (!has_rasterizer_symbol(index))
        return;
    const auto symbol = rasterizer_symbol(index);
    if (angle == 0) {
        items.push_back({ symbol, nullptr });
        return;
    }
    auto overrides = Cim_rasterizer::Overrides::create();
    overrides->set_double("", Cim_rasterizer::Overrides::symbol_rotation, whole_turn_angle(angle));
    items.push_back({ symbol, std::move(overrides) });
}

std::shared_ptr<Kit::Bitmap> Symbol_2D::draw_swatch(
    int geometry_type, int width, int height, Color background, float dpi)
{
    const double s = pixels_per_point(dpi);
    const auto points = envelope();
    Geometry::Envelope_2D box(points.xmin * s, points.ymin * s, points.xmax * s, points.ymax * s);
    // An empty extent counts as a box of size 0, so the sample is inset by the one-pixel margin
    // alone.
    if (points.is_empty())
        box = Geometry::Envelope_2D(0, 0, 0, 0);
    return draw_to_bitmap(swatch_geometry(geometry_type, box, width, height), width, height, background, dpi);
}

std::shared_ptr<Kit::Bitmap> Symbol_2D::draw_to_bitmap(
    const std::shared_ptr<Geometry::Geometry>& geometry, int width, int height, Color background, float dpi)
{
    const double s = pixels_per_point(dpi);
    auto bitmap = std::make_shared<Kit::Bitmap>();
    // The limits are checked first, so allocate is not tried with a size beyond them.
    if (!Kit::fits_decoding_limits(width, height) || !bitmap->allocate(width, height))
        throw Common::Internal_error_exception("Unable to allocate bitmap pixels.", Common::facility_map_rendering);
    // Erasing comes before the early return, so a symbol without items or a null geometry still
    // yields a bitmap filled with the background.
    bitmap->erase(Kit::argb(static_cast<std::uint8_t>(background.alpha()), static_cast<std::uint8_t>(background.red()),
        static_cast<std::uint8_t>(background.green()), static_cast<std::uint8_t>(background.blue())));
    Draw_items items;
    add_draw_items(items, 0, 0);
    if (items.empty() || !geometry)
        return bitmap;

    Geometry::Envelope_2D extent;
    // For other geometry the extent stays empty, which keeps the origin at the bitmap's middle
    // below.
    if (is_point_like(geometry->get_type())) {
        for (const auto& item : items)
            extent.merge(item.symbol->query_extent());
    }
    Canvas_draw_helper helper(true);
    helper.device_scale_x = s;
    // Negative because y runs up in the geometry but down in the bitmap.
    helper.device_scale_y = -s;
    helper.reference_scale = s;
    // The middle of a point symbol's extent at the middle of the bitmap,
    // whole pixels; other geometry is given around that middle.
    helper.device_offset_x = width * 0.5;
    helper.device_offset_y = height * 0.5;
    if (!extent.is_empty()) {
        // With s = 2, a width of 100 and an extent from -5 to 15, the offset is (100 - 20) / 2 =
        // 40; the extent's middle, 5 points, then falls at 40 + 10 = 50. The vertical formula adds
        // instead of subtracting because y is flipped.
        helper.device_offset_x = std::floor((width - s * (extent.xmin + extent.xmax)) * 0.5);
        helper.device_offset_y = std::floor((height + s * (extent.ymin + extent.ymax)) * 0.5);
    }
    helper.device_dirty = true;
    helper.set_target(std::make_shared<Kit::Canvas>(*bitmap));
    for (const auto& item : items)
        helper.draw_symbol(item.symbol, geometry, item.overrides.get());
    helper.clear_target();
    return bitmap;
}

} // namespace Vexa_runtimecore::Map_renderer
