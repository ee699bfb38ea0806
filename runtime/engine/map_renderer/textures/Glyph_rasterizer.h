#pragma once

#include "cim_rasterizer/drawing/Symbol_draw_helper.h"
#include "geometry/base/Point_2D.h"
#include "hal/kit/Path.h"

#include <memory>

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Kit {
class Bitmap;
class Paint;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

// Turns one marker or one simple line pattern into a small white-or-coloured
// image from which the textures manager makes a glyph. It is a symbol draw
// helper whose primitives paint into a bitmap of its own; texts cannot be
// rasterised here (both text operations throw). Made on the stack for one
// image; one thread per rasterizer, several may run at once.
class Glyph_rasterizer : public Cim_rasterizer::Symbol_draw_helper
{
public:
    // No side of an image made here passes this many pixels: larger sizes
    // from symbols are clamped so that the glyph stays drawable.
    static constexpr int max_image_side = 4096;

    Glyph_rasterizer() = default;
    ~Glyph_rasterizer() override;

    void fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour) override;
    void stroke_geometry(
        const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour) override;
    // One clip path, not a stack: a push replaces it, a pop empties it.
    void begin_clip(const Geometry::Geometry& geometry) override;
    void end_clip() override;
    // Both raise Not_implemented_exception: a marker that draws text cannot
    // become a glyph.
    Geometry::Envelope_2D measure_text(const std::string& text, const Cim_rasterizer::Font_description& font,
        const Cim_rasterizer::Text_style& style) override;
    void draw_text(const std::string& text, const Cim_rasterizer::Font_description& font,
        const Cim_rasterizer::Text_style& style, const Cim_rasterizer::Placement_record& placement) override;
    void draw_marker_image(const std::shared_ptr<Cim_rasterizer::Marker_image>& image,
        const Cim_rasterizer::Placement_record& placement) override;

    // The marker fitted into width × height pixels plus the paddings (its
    // envelope's left edge on the left padding, its bottom on the bottom
    // padding). Outputs in image pixels, y down. Empty for a missing marker
    // or sizes that are not finite.
    std::shared_ptr<HAL::Image_ARGB_32> create_symbol_image(const std::shared_ptr<Cim_rasterizer::Marker>& marker,
        float width, float height, int padding_x, int padding_y, Geometry::Point_2D& anchor,
        Geometry::Point_2D& box_min, Geometry::Point_2D& box_max);
    // One period of a simple line pattern in white (style 0 dash, 1 dash dot,
    // 2 dash dot dot, 3 dot, 4 the faint body only, 5 a short solid segment,
    // others solid), over a band of alpha 1 that keeps the line's whole width
    // covered. Empty for a width that is not finite.
    std::shared_ptr<HAL::Image_ARGB_32> create_line_image(
        float width, int style, Geometry::Point_2D& anchor, Geometry::Point_2D& box_min, Geometry::Point_2D& box_max);

    // The largest line width whose image fits max_image_side on both sides.
    static float max_line_width(int style);
    // Where the middle of the first dash (or dot) of create_line_image's
    // pattern lies, in pixels from the image's left edge; 0 for the styles
    // without dashes. Canvases centre the first dash on a line's start.
    static float line_pattern_start(float width, int style);

private:
    // The geometry's paths in bitmap pixels through the current
    // transformation; false for geometry that is not made of paths.
    bool geometry_to_path(const Geometry::Geometry& geometry, Kit::Path& out);
    void draw_current_path(const Kit::Paint& paint);
    // Replaces the target by a new w × h bitmap cleared to transparent
    // black; false, with the matching message printed, when that fails.
    bool make_target(int w, int h, const char* no_bitmap_message, const char* empty_message);

    std::shared_ptr<Kit::Bitmap> target;
    Kit::Path path;
    Kit::Path clip_path;
};

} // namespace Vexa_runtimecore::Map_renderer
