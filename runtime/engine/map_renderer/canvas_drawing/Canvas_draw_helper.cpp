/*
 * Turns fills, strokes and clips into kit paths and either draws them on the target at once or,
 * while display_list is set, records them under draw_key. Fills and strokes go through
 * geometry_to_path, shape_paint and paint_path; clips go through push_clip and end_clip, which
 * share clip_stacks. With a highlighter, immediate drawing repeats highlighted paths and the clips
 * in its mask, so both canvases have to stay in step.
 */
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include "cim_rasterizer/display_list/Display_list_highlighter.h"
#include "cim_rasterizer/drawing/kit_paint_values.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Paint.h"
#include "hal/kit/Path.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Immediate drawing keeps one clip stack.
constexpr int immediate_clip_key = 0;

} // namespace

Canvas_draw_helper::Canvas_draw_helper(bool antialias_)
    : antialias(antialias_)
{ }

// The size is kept beside the canvas because create_highlighter builds its mask from it; a null
// canvas gives 0 by 0.
void Canvas_draw_helper::set_target(std::shared_ptr<Kit::Canvas> canvas)
{
    target = std::move(canvas);
    device_width = target ? target->device_width() : 0;
    device_height = target ? target->device_height() : 0;
}

void Canvas_draw_helper::clear_target()
{
    target.reset();
    device_width = 0;
    device_height = 0;
}

bool Canvas_draw_helper::highlight_active() const
{
    // The top byte is alpha, so a fully transparent highlight colour switches highlighting off
    // whatever the width.
    return item_selected && !image_mode && highlight_width > 0 && (highlight_colour >> 24) != 0;
}

std::uint32_t Canvas_draw_helper::paint_colour(std::uint32_t colour) const
{
    // An override with alpha 0 counts as unset: 0x00FF0000 leaves the symbol's colour, while
    // 0x80FF0000 replaces it, alpha included.
    if (!image_mode && (override_colour >> 24) != 0)
        colour = override_colour;
    return Cim_rasterizer::kit_colour(colour);
}

Kit::Paint Canvas_draw_helper::shape_paint(std::uint32_t colour, bool stroke) const
{
    Kit::Paint paint;
    paint.set_antialias(antialias);
    paint.set_style(stroke ? Kit::Paint::Style::stroke : Kit::Paint::Style::fill);
    paint.set_colour(paint_colour(colour));
    return paint;
}

bool Canvas_draw_helper::geometry_to_path(
    Kit::Path& path, const Geometry::Geometry& geometry, const Cim_rasterizer::Matrix& matrix)
{
    if (geometry.is_empty() || !(geometry.get_type() & Geometry::Geometry_kind::multi_path))
        return false;
    const auto& paths = static_cast<const Geometry::Multi_path&>(geometry);
    path.reset();
    for (int p = 0; p < paths.get_path_count(); ++p) {
        bool started = false;
        double last_px = 0;
        double last_py = 0;
        Geometry::Point_2D last;
        const int end = paths.get_path_end(p);
        for (int i = paths.get_path_start(p); i < end; ++i) {
            const auto xy = paths.get_xy(i);
            const auto mapped = matrix.transform_xy(xy.x, xy.y);
            // A point the transform sends to infinity or NaN would reach the
            // rasteriser as garbage.
            if (!std::isfinite(mapped.x) || !std::isfinite(mapped.y))
                continue;
            last = mapped;
            // Points are compared by whole pixel with the last one kept: after (10.2, 5.7), the
            // point (10.9, 5.1) is in pixel (10, 5) too and is dropped, while (11.0, 5.1) adds a
            // line. The path keeps the unrounded coordinates.
            const double px = std::floor(mapped.x);
            const double py = std::floor(mapped.y);
            if (!started) {
                path.move_to(static_cast<float>(mapped.x), static_cast<float>(mapped.y));
                started = true;
            } else if (px != last_px || py != last_py) {
                path.line_to(static_cast<float>(mapped.x), static_cast<float>(mapped.y));
            } else {
                continue;
            }
            last_px = px;
            last_py = py;
        }
        if (!started)
            continue;
        if (path.points().size() == 1)
            path.line_to(static_cast<float>(last.x), static_cast<float>(last.y));
        if (paths.has_closed_flag(p))
            path.close();
    }
    // True even when no point mapped to finite coordinates, so a caller that needs a shape tests
    // the path for emptiness as well.
    return true;
}

void Canvas_draw_helper::record(std::shared_ptr<Display_list::Item> item)
{
    display_list->add(draw_key, std::move(item));
}

void Canvas_draw_helper::create_highlighter()
{
    if (!target)
        return;
    highlighter = Display_list::Highlighter::create(
        highlight_colour, device_width, device_height, static_cast<float>(highlight_width * device_scale_x));
}

void Canvas_draw_helper::paint_mask(const Kit::Path& path, Kit::Paint paint, float grow)
{
    const auto bounds = path.bounds();
    // The rectangle is grown before it is joined, to cover a stroke's outer edge: bounds of 10 to
    // 20 with a grow of 4 count as 6 to 24.
    join_rect(highlight_bounds, { bounds.left - grow, bounds.top - grow, bounds.right + grow, bounds.bottom + grow });
    // The paint is this method's own copy. Forcing the alpha to 255 lets a translucent symbol mark
    // the mask as fully as an opaque one: 0x40112233 becomes 0xFF112233.
    paint.set_colour(paint.colour() | 0xFF000000u);
    highlighter->canvas().draw_path(path, paint);
}

void Canvas_draw_helper::paint_path(const Kit::Path& path, const Kit::Paint& paint, bool highlighted)
{
    if (!display_list) {
        if (target)
            target->draw_path(path, paint);
        if (highlighted && highlighter)
            paint_mask(path, paint, paint.style() == Kit::Paint::Style::fill ? 0 : paint.stroke_width());
        return;
    }
    if (highlighted)
        record(std::make_shared<Display_list::Highlight>());
    auto style = std::make_shared<Display_list::Style>();
    style->paint = paint;
    record(std::move(style));
    auto shape = std::make_shared<Display_list::Shape>();
    shape->path = path;
    record(std::move(shape));
}

void Canvas_draw_helper::fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour)
{
    // The shared path still holds the previous shape when geometry_to_path returns false, so the
    // result has to be tested before the path is used.
    if (!geometry_to_path(shape_path_, geometry, current_transformation()) || shape_path_.is_empty())
        return;
    paint_path(shape_path_, shape_paint(colour, false), highlight_fills && highlight_active());
}

void Canvas_draw_helper::stroke_geometry(
    const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour)
{
    // Tested in this form so that NaN is refused too, and ahead of the null outline check, so a
    // bad width throws even when nothing would be drawn.
    if (!(width > 0))
        throw Common::Invalid_argument_exception("Invalid stroke width.", Common::facility_map_rendering);
    if (width < 1.0)
        width = 1.0;
    if (null_outline) {
        // The null line symbol outlines selected items only.
        if (!item_selected)
            return;
        colour = highlight_colour;
    }
    auto paint = shape_paint(colour, true);
    paint.set_stroke_width(static_cast<float>(width));
    paint.set_stroke_cap(Cim_rasterizer::kit_cap(cap_style));
    paint.set_stroke_join(Cim_rasterizer::kit_join(join_style));
    if (!geometry_to_path(shape_path_, geometry, current_transformation()) || shape_path_.is_empty())
        return;
    // Strokes enter the highlight whether or not the item's fills do.
    paint_path(shape_path_, paint, highlight_active());
}

int Canvas_draw_helper::clip_key() const
{
    // begin_clip and end_clip find each other through this key. Switching modes between the two
    // calls, or changing draw_key while recording, would address another stack.
    return display_list ? draw_key : immediate_clip_key;
}

void Canvas_draw_helper::push_clip(const Kit::Path& path)
{
    // Each call leaves one entry, false where no clip was applied, so that end_clip pairs with its
    // begin and undoes nothing for an empty path.
    auto& stack = clip_stacks[clip_key()];
    if (path.is_empty()) {
        stack.push_back(false);
        return;
    }
    stack.push_back(true);
    if (display_list) {
        auto clip = std::make_shared<Display_list::Clip>(Display_list::Clip::intersect);
        clip->path = path;
        record(std::move(clip));
    } else if (target) {
        // save comes before clip_path so that the restore in end_clip brings back the clip that
        // was in force before.
        target->save();
        target->clip_path(path, false);
        if (highlighter) {
            highlighter->canvas().save();
            highlighter->canvas().clip_path(path, false);
        }
    }
}

void Canvas_draw_helper::begin_clip(const Geometry::Geometry& geometry)
{
    Kit::Path path;
    geometry_to_path(path, geometry, current_transformation());
    push_clip(path);
}

void Canvas_draw_helper::end_clip()
{
    const auto found = clip_stacks.find(clip_key());
    if (found == clip_stacks.end() || found->second.empty())
        return;
    const bool applied = found->second.back();
    found->second.pop_back();
    if (!applied)
        return;
    // An empty clip item ends the latest clip when the list is played back.
    if (display_list)
        record(std::make_shared<Display_list::Clip>(Display_list::Clip::intersect));
    else if (target) {
        target->restore();
        if (highlighter)
            highlighter->canvas().restore();
    }
}

void Canvas_draw_helper::clip_to_rectangle(double world_width, double xmin, double ymin, double xmax, double ymax)
{
    if (world_width > 0) {
        if (xmin < -world_width / 2)
            xmin = -world_width / 2;
        else if (xmax > world_width / 2)
            xmax = world_width / 2;
    }
    Kit::Path path;
    if (xmax > xmin && ymax > ymin) {
        // All four corners are mapped, since under a rotating transformation the rectangle is no
        // longer parallel to the axes and two corners would not describe it.
        const auto m = current_transformation();
        const Geometry::Point_2D corners[] = { m.transform_xy(xmin, ymin), m.transform_xy(xmax, ymin),
            m.transform_xy(xmax, ymax), m.transform_xy(xmin, ymax) };
        path.move_to(static_cast<float>(corners[0].x), static_cast<float>(corners[0].y));
        for (int i = 1; i < 4; ++i)
            path.line_to(static_cast<float>(corners[i].x), static_cast<float>(corners[i].y));
        path.close();
    }
    // Pushed even when the path is empty, so the caller's end_clip has an entry of its own to
    // remove.
    push_clip(path);
}

} // namespace Vexa_runtimecore::Map_renderer
