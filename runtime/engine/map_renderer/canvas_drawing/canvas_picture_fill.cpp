// Canvas_draw_helper::fill_with_picture: a rasterised marker tiled over an
// area by one repeating bitmap shader, in phase with symbol space.
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include "geometry/model/Geometry.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Paint.h"
#include "hal/kit/Path.h"
#include "hal/kit/Shader.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The position of the device origin within a tile of `size`, from
// `coordinate` in symbol space; 0 where the size gives no tile.
double tile_phase(double coordinate, double size)
{
    const double phase = std::fmod(coordinate, size);
    if (!std::isfinite(phase))
        return 0;
    return phase < 0 ? phase + size : phase;
}

} // namespace

void Canvas_draw_helper::fill_with_picture(const std::shared_ptr<Geometry::Geometry>& area,
    const std::shared_ptr<Cim_rasterizer::Marker>& marker, double angle)
{
    if (!area || !marker)
        return;
    exact_fit = true;
    std::shared_ptr<Cim_rasterizer::Marker_image> tile;
    try {
        tile = get_marker_image(marker);
    } catch (...) {
        exact_fit = false;
        throw;
    }
    exact_fit = false;
    if (!tile || !tile->bitmap || !tile->bitmap->bitmap() || tile->bitmap->width() <= 0 || tile->bitmap->height() <= 0)
        return;
    const auto forward = current_transformation();
    Kit::Path path;
    if (!geometry_to_path(path, *area, forward) || path.is_empty())
        return;

    auto inverse = forward;
    inverse.invert();
    const double tile_width = tile->nominal_width * std::hypot(inverse.xx, inverse.yx);
    const double tile_height = tile->nominal_height * std::hypot(inverse.xy, inverse.yy);
    const double phase_x = tile_phase(inverse.xd, tile_width) * std::hypot(forward.xx, forward.yx);
    const double phase_y = tile_phase(inverse.yd, tile_height) * std::hypot(forward.xy, forward.yy);
    auto local = Kit::Matrix::translate(static_cast<float>(-phase_x), static_cast<float>(phase_y));
    if (angle != 0) {
        // The angle turns counter-clockwise in symbol space, as the vector
        // drawing turns hatches; a drawing transform that flips the y axis
        // onto the device turns it the other way there.
        const bool flips = forward.xx * forward.yy - forward.xy * forward.yx < 0;
        local.post_concat(Kit::Matrix::rotate(static_cast<float>(flips ? -angle : angle)));
    }

    Kit::Paint paint;
    paint.set_antialias(antialias);
    paint.set_shader(
        Kit::Shader::image_shader(tile->bitmap->bitmap(), Kit::Tile_mode::repeat, Kit::Tile_mode::repeat, local));
    if (!local.is_identity())
        paint.set_filter(angle != 0 ? Kit::Filter::bilinear : Kit::Filter::nearest);
    if (display_list) {
        // Played back as the target draws it below: clipped to the path.
        paint_path(path, paint, highlight_fills && highlight_active());
        return;
    }
    if (!target)
        return;
    target->save();
    target->clip_path(path, false);
    target->draw_rect(path.bounds(), paint);
    target->restore();
    if (highlight_fills && highlight_active() && highlighter) {
        Kit::Paint white;
        white.set_colour(0xFFFFFFFF);
        paint_mask(path, white, 0);
    }
}

} // namespace Vexa_runtimecore::Map_renderer
