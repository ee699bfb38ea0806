/*
 * Paints one marker or one period of a line pattern into a fresh bitmap and wraps it as an image.
 * For a marker, create_symbol_image makes the target, sets the device transformation and lets the
 * base class draw; the drawing calls come back through the overrides here, which map geometry to
 * bitmap pixels and paint it under the current clip. Line images skip that transformation and
 * stroke straight in pixels. The target, the scratch path and the clip path are shared by these
 * calls, so a target must exist before anything is painted.
 */
#include "map_renderer/textures/Glyph_rasterizer.h"

#include "cim_rasterizer/drawing/kit_paint_values.h"
#include "cim_rasterizer/model/Marker.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The pattern's band: white at alpha 1, so every pixel the line covers keeps
// a non-zero alpha without showing.
constexpr Kit::Colour body_colour = 0x01FFFFFF;
constexpr Kit::Colour dash_colour = 0xFFFFFFFF;

void report(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}

// Periods of the unit u in one image of a line style; 0 for the styles
// whose image is 2 pixels long whatever the width.
int line_periods(int style)
{
    switch (style) {
    case 0:
        return 4;
    case 1:
        return 6;
    case 2:
        return 8;
    case 3:
        return 2;
    default:
        return 0;
    }
}

// A line image's measures at a width: its whole pixels w, the pattern unit
// u (w, at least 2) and the length d of a dot.
struct Line_units
{
    int w;
    double u;
    double d;
};

Line_units line_units(float width)
{
    // Width 3.2 gives w 4, u 4 and d 0.4; width 0.5 gives w 1, u 2 and d 1, a longer dot in
    // proportion so that it still shows at one pixel.
    const int w = width > 0 ? static_cast<int>(std::ceil(width)) : 1;
    const double u = std::max(static_cast<double>(w), 2.0);
    return { w, u, w < 2 ? 0.5 * u : 0.1 * u };
}

} // namespace

Glyph_rasterizer::~Glyph_rasterizer() = default;

float Glyph_rasterizer::max_line_width(int style)
{
    // The height is w + 10, the length trunc(periods × w).
    const int periods = line_periods(style);
    const int by_height = max_image_side - 10;
    // For style 1 this is min(4086, 4096 / 6) = 682, whose image is 6 × 682 = 4092 pixels long;
    // for a solid line the height decides and the limit is 4086.
    return static_cast<float>(periods == 0 ? by_height : std::min(by_height, max_image_side / periods));
}

bool Glyph_rasterizer::geometry_to_path(const Geometry::Geometry& geometry, Kit::Path& out)
{
    // Emptied before the type check, so a false return leaves no points of an earlier geometry
    // behind; callers here ignore the result and then work with an empty path.
    out.reset();
    if (geometry.is_empty() || !(geometry.get_type() & Geometry::Geometry_kind::multi_path))
        return false;
    // The cast relies on the multi_path bit tested just above.
    const auto& paths = static_cast<const Geometry::Multi_path&>(geometry);
    const auto matrix = current_transformation();
    for (int p = 0; p < paths.get_path_count(); ++p) {
        const int start = paths.get_path_start(p);
        const int end = paths.get_path_end(p);
        if (start == end)
            continue;
        for (int i = start; i < end; ++i) {
            const auto xy = paths.get_xy(i);
            // Points are mapped to pixels here, which is why draw_current_path sets no matrix on
            // its canvas.
            const auto mapped = matrix.transform_xy(xy.x, xy.y);
            const auto x = static_cast<float>(mapped.x);
            const auto y = static_cast<float>(mapped.y);
            if (i == start)
                out.move_to(x, y);
            else
                out.line_to(x, y);
        }
        if (paths.has_closed_flag(p))
            out.close();
    }
    return true;
}

void Glyph_rasterizer::draw_current_path(const Kit::Paint& paint)
{
    Kit::Canvas canvas(*target);
    // An empty clip path means that no clip is set, the state end_clip restores.
    if (!clip_path.is_empty())
        canvas.clip_path(clip_path, false);
    canvas.draw_path(path, paint);
}

void Glyph_rasterizer::fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour)
{
    geometry_to_path(geometry, path);
    if (!target || !target->has_pixels() || target->width() == 0 || target->height() == 0) {
        report("SymbolDrawHelper::draw_solid_fill FAILED, Bitmap null or empty");
        return;
    }
    Kit::Paint paint;
    paint.set_style(Kit::Paint::Style::fill);
    paint.set_antialias(true);
    paint.set_colour(Cim_rasterizer::kit_colour(colour));
    draw_current_path(paint);
}

void Glyph_rasterizer::stroke_geometry(
    const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour)
{
    // Written as a negation so that a NaN width is turned away together with zero and negative
    // ones.
    if (!(width > 0))
        return;
    geometry_to_path(geometry, path);
    if (!target || !target->has_pixels() || target->width() == 0 || target->height() == 0) {
        report("SymbolDrawHelper::draw_stroke FAILED, Bitmap null or empty");
        return;
    }
    Kit::Paint paint;
    paint.set_style(Kit::Paint::Style::stroke);
    paint.set_antialias(true);
    paint.set_stroke_cap(Cim_rasterizer::kit_cap(cap_style));
    paint.set_stroke_join(Cim_rasterizer::kit_join(join_style));
    paint.set_miter_limit(4);
    // The width is already in pixels and is not scaled with the path; a line thinner than one
    // pixel is drawn one pixel wide.
    paint.set_stroke_width(static_cast<float>(std::max(width, 1.0)));
    paint.set_colour(Cim_rasterizer::kit_colour(colour));
    draw_current_path(paint);
}

void Glyph_rasterizer::begin_clip(const Geometry::Geometry& geometry)
{
    // The clip is stored in bitmap pixels, so a later change of the transformation does not move
    // it.
    geometry_to_path(geometry, clip_path);
}

void Glyph_rasterizer::end_clip()
{
    clip_path.reset();
}

Geometry::Envelope_2D Glyph_rasterizer::measure_text(
    const std::string&, const Cim_rasterizer::Font_description&, const Cim_rasterizer::Text_style&)
{
    throw Common::Not_implemented_exception("Symbol_draw_helper_cpp::get_text_box", Common::facility_map_rendering);
}

void Glyph_rasterizer::draw_text(const std::string&, const Cim_rasterizer::Font_description&,
    const Cim_rasterizer::Text_style&, const Cim_rasterizer::Placement_record&)
{
    throw Common::Not_implemented_exception("Symbol_draw_helper_cpp::draw_text", Common::facility_map_rendering);
}

// Places the picture with its centre at the mapped anchor, shifted by the picture's own anchor
// offset, then scales and turns it about the pivot. Without a valid picture or a target with
// pixels it draws nothing and reports nothing.
void Glyph_rasterizer::draw_marker_image(
    const std::shared_ptr<Cim_rasterizer::Marker_image>& image, const Cim_rasterizer::Placement_record& placement)
{
    if (!image || !image->bitmap || !image->bitmap->is_valid() || !target || !target->has_pixels())
        return;
    const auto& bitmap = *image->bitmap->bitmap();
    const double w = bitmap.width();
    const double h = bitmap.height();
    const auto at = current_transformation().transform_xy(placement.anchor.x, placement.anchor.y);
    const double k = device_scale_x * symbol_scale;
    const double ox = placement.offset.x * k;
    // Placement offsets have y up while the bitmap has y down, hence the minus sign.
    const double oy = -placement.offset.y * k;
    const auto left = static_cast<float>(at.x - w / 2 + image->anchor_offset.x + ox);
    const auto top = static_cast<float>(at.y - h / 2 - image->anchor_offset.y + oy);
    const auto pivot_x = static_cast<float>(at.x + ox);
    const auto pivot_y = static_cast<float>(at.y + oy);
    const auto about_pivot = [&](const Kit::Matrix& m) {
        // Read from right to left: the pivot is moved to the origin, m is applied, and the pivot
        // is moved back, so it stays fixed.
        return Kit::Matrix::translate(pivot_x, pivot_y) * m * Kit::Matrix::translate(-pivot_x, -pivot_y);
    };
    // Scaled to the picture's size first, then turned.
    Kit::Matrix matrix;
    if (placement.angle != 0)
        matrix = about_pivot(
            Kit::Matrix::rotate(static_cast<float>(placement.angle / Cim_rasterizer::radians_per_degree)));
    // A bitmap 64 pixels wide with nominal width 16 and k = 2 is scaled by 16 × 2 / 64 = 0.5 and
    // covers 32 pixels.
    matrix.pre_concat(about_pivot(Kit::Matrix::scale(
        static_cast<float>(image->nominal_width * k / w), static_cast<float>(image->nominal_height * k / h))));
    Kit::Paint paint;
    paint.set_antialias(true);
    paint.set_filter(Kit::Filter::bilinear);
    Kit::Canvas canvas(*target);
    if (!clip_path.is_empty())
        canvas.clip_path(clip_path, false);
    canvas.set_matrix(matrix);
    canvas.draw_bitmap(bitmap, left, top, &paint);
}

bool Glyph_rasterizer::make_target(int w, int h, const char* no_bitmap_message, const char* empty_message)
{
    // The former target is let go first, so it is gone even when this returns false.
    target = std::make_shared<Kit::Bitmap>();
    if (!target) {
        report(no_bitmap_message);
        return false;
    }
    // allocate() clears every byte: transparent black.
    if (w <= 0 || h <= 0 || !target->allocate(w, h)) {
        report(empty_message);
        return false;
    }
    return true;
}

std::shared_ptr<HAL::Image_ARGB_32> Glyph_rasterizer::create_symbol_image(
    const std::shared_ptr<Cim_rasterizer::Marker>& marker, float width, float height, int padding_x, int padding_y,
    Geometry::Point_2D& anchor_out, Geometry::Point_2D& box_min, Geometry::Point_2D& box_max)
{
    // Sizes that are not finite must be refused before the conversions to int below, which are
    // undefined for them.
    if (!marker || !std::isfinite(width) || !std::isfinite(height))
        return nullptr;
    // Sizes come from symbols: a huge one is clamped so that the image stays
    // within the largest side a texture is given.
    width = std::min(width, static_cast<float>(max_image_side - padding_x));
    // The padding is taken off before rounding up, so the sum keeps the limit: height 5000 with
    // padding 2 becomes 4094, and h is 4096.
    height = std::min(height, static_cast<float>(max_image_side - padding_y));
    const int w = static_cast<int>(std::ceil(width)) + padding_x;
    const int h = static_cast<int>(std::ceil(height)) + padding_y;
    if (!make_target(w, h, "SymbolDrawHelper::create_symbol_image FAILED to create_ SkBitmap",
            "SymbolDrawHelper::create_symbol_image FAILED, SkBitmap is NULL or empty"))
        return nullptr;

    auto envelope = marker->query_envelope();
    if (envelope.is_empty())
        envelope = Geometry::Envelope_2D(0, 0, 0, 0);
    const double extent_x = envelope.xmax - envelope.xmin;
    const double extent_y = envelope.ymax - envelope.ymin;
    // One scale for both axes keeps the proportions: an extent of 10 × 20 in 40 × 40 pixels gives
    // min(40 / 20, 40 / 10) = 2. An envelope without width or height is drawn at scale 1.
    const double o = extent_x > 0 && extent_y > 0 ? std::min(height / extent_y, width / extent_x) : 1.0;
    // y points down: the envelope's left edge on the left padding, its
    // bottom on the bottom padding.
    device_scale_x = o;
    device_scale_y = -o;
    device_rotation = 0;
    // Each padding is the total of two sides, so half goes to each. With padding 2, xmin -5 and o
    // 2 the offset is 1 + 10 = 11, and the left edge lands at -10 + 11 = 1.
    device_offset_x = padding_x * 0.5 - envelope.xmin * o;
    device_offset_y = envelope.ymin * o + h - padding_y * 0.5;
    device_dirty = true;

    // The anchor is the pixel on which the symbol's origin falls, so it can be asked for only
    // after the device values above are set.
    anchor_out = current_transformation().transform_xy(0, 0);
    draw_marker_at_origin(marker);

    box_min = { 1, 1 };
    box_max = { static_cast<double>(w - 1), static_cast<double>(h - 1) };
    auto image = HAL::Image_ARGB_32::create(target);
    if (!image || !image->is_valid()) {
        report("SymbolDrawHelper::create_symbol_image FAILED, could not create_ Image_ARGB_32");
        return nullptr;
    }
    return image;
}

float Glyph_rasterizer::line_pattern_start(float width, int style)
{
    if (!std::isfinite(width) || width <= 0)
        return 0;
    // The same clamp as in create_line_image, so that both work with the same unit.
    const auto units = line_units(std::min(width, max_line_width(style)));
    switch (style) {
    case 0:
    case 1:
    case 2:
        // The first dash runs from 0.5u to 2.5u, so its middle is 1.5u: 4.5 pixels at width 3.
        return static_cast<float>(1.5 * units.u);
    case 3:
        return static_cast<float>(0.5 * units.u + 0.5 * units.d);
    default:
        return 0;
    }
}

std::shared_ptr<HAL::Image_ARGB_32> Glyph_rasterizer::create_line_image(
    float width, int style, Geometry::Point_2D& anchor_out, Geometry::Point_2D& box_min, Geometry::Point_2D& box_max)
{
    if (!std::isfinite(width))
        return nullptr;
    if (width <= 0) {
        width = 0;
        // A line without width becomes the faint body alone, one pixel thick in an image 2 × 11
        // pixels in size. The style is changed before the clamp, which depends on it.
        style = 4;
    }
    width = std::min(width, max_line_width(style));
    const auto [w, u, d] = line_units(width);
    const int image_height = w + 10;
    const double c = image_height * 0.5;

    Kit::Path dashes;
    const auto segment = [&](double from, double to) {
        dashes.move_to(static_cast<float>(from), static_cast<float>(c));
        dashes.line_to(static_cast<float>(to), static_cast<float>(c));
    };
    int length = 2;
    switch (style) {
    case 0:
        length = static_cast<int>(4 * u);
        // Starting half a unit in leaves room for the round cap, which reaches half the width
        // beyond each end. At width 3, style 1 has a dash from 1.5 to 7.5 and a dot from 13.5 to
        // 13.8 in 18 pixels.
        segment(0.5 * u, 2.5 * u);
        break;
    case 1:
        length = static_cast<int>(6 * u);
        segment(0.5 * u, 2.5 * u);
        segment(4.5 * u, 4.5 * u + d);
        break;
    case 2:
        length = static_cast<int>(8 * u);
        segment(0.5 * u, 2.5 * u);
        segment(4.5 * u, 4.5 * u + d);
        segment(6.5 * u, 6.5 * u + d);
        break;
    case 3:
        length = static_cast<int>(2 * u);
        segment(0.5 * u, 0.5 * u + d);
        break;
    default:
        segment(0, 2);
        break;
    }

    if (!make_target(length, image_height, "SymbolDrawHelper::create_line_image FAILED to create_ SkBitmap",
            "SymbolDrawHelper::create_line_image FAILED, SkBitmap is NULL or empty"))
        return nullptr;
    {
        // The canvas lives in a block of its own, so it is gone before the bitmap is handed to the
        // image.
        Kit::Canvas canvas(*target);
        if (style != 5) {
            Kit::Path body;
            body.move_to(0, static_cast<float>(c));
            body.line_to(static_cast<float>(length), static_cast<float>(c));
            Kit::Paint paint;
            paint.set_style(Kit::Paint::Style::stroke);
            // Antialiasing would weaken an alpha of 1 at the edges to nothing, so it is off for
            // the body.
            paint.set_antialias(false);
            paint.set_stroke_cap(Kit::Cap::round);
            paint.set_stroke_width(static_cast<float>(w));
            paint.set_colour(body_colour);
            canvas.draw_path(body, paint);
        }
        if (style != 4) {
            Kit::Paint paint;
            paint.set_style(Kit::Paint::Style::stroke);
            paint.set_antialias(true);
            paint.set_stroke_cap(Kit::Cap::round);
            // The dashes keep the fractional width, while the body beneath them uses the whole
            // pixels w.
            paint.set_stroke_width(width);
            paint.set_colour(dash_colour);
            canvas.draw_path(dashes, paint);
        }
    }

    auto image = HAL::Image_ARGB_32::create();
    if (!image) {
        report("SymbolDrawHelper::create_line_image FAILED, could not create_ Image_ARGB_32");
        return nullptr;
    }
    if (!image->set_bitmap(target)) {
        report("SymbolDrawHelper::create_line_image FAILED, could not set Image_ARGB_32 from SkBitmap*");
        return nullptr;
    }
    box_min = { 0, 0 };
    box_max = { static_cast<double>(length), static_cast<double>(image_height) };
    // The anchor is at the left edge on the line's middle, half the image height down.
    anchor_out = { 0, c };
    return image;
}

} // namespace Vexa_runtimecore::Map_renderer
