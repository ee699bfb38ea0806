#pragma once

#include "cim_rasterizer/display_list/Display_list.h"
#include "cim_rasterizer/drawing/Symbol_draw_helper.h"
#include "hal/kit/Path.h"
#include "hal/kit/Rect.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

namespace Vexa_runtimecore::Kit {
class Canvas;
class Paint;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

// Draws the primitives of CIM symbols on a canvas of the 2D kit: solid
// fills and strokes, clips, picture fills through a repeating bitmap shader,
// and marker images, which it also makes by rasterising markers and whole
// symbols with a helper of its own. With a display list attached the same
// drawing is recorded into it under draw_key instead (Highlight for selected
// items, then Style, then Shape or Image, or Text items of glyph runs), to
// be played back later. One thread at a time.
class Canvas_draw_helper : public Cim_rasterizer::Symbol_draw_helper
{
public:
    explicit Canvas_draw_helper(bool antialias_);

    // Draws nothing for a marker whose image would pass the kit's pixel cap
    // (see marker_image_fits), on the image path and the vector path alike.
    void draw_marker(const std::shared_ptr<Cim_rasterizer::Marker>& marker, Geometry::Point_2D anchor,
        const Cim_rasterizer::Matrix& matrix) override;
    void fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour) override;
    // Throws Invalid_argument_exception "Invalid stroke width." for a width
    // that is not above 0, before anything changes.
    void stroke_geometry(
        const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour) override;
    void begin_clip(const Geometry::Geometry& geometry) override;
    // Undoes the latest begin_clip; nothing when none is open.
    void end_clip() override;
    bool draws_on_canvas() const override { return true; }
    void fill_with_picture(const std::shared_ptr<Geometry::Geometry>& area,
        const std::shared_ptr<Cim_rasterizer::Marker>& marker, double angle) override;
    // The laid-out text's box in pixels divided by device_scale_x; empty for
    // a device scale that is negative or not a number.
    Geometry::Envelope_2D measure_text(const std::string& text, const Cim_rasterizer::Font_description& font,
        const Cim_rasterizer::Text_style& style) override;
    // The text's box placed by its alignments at the placement's anchor,
    // rotated about the anchor; nothing for a font size not above 0.
    void draw_text(const std::string& text, const Cim_rasterizer::Font_description& font,
        const Cim_rasterizer::Text_style& style, const Cim_rasterizer::Placement_record& placement) override;
    // Fonts are asked for at symbol_scale × device_scale_x × 72 / 96.
    double text_scale() const;
    void draw_marker_image(const std::shared_ptr<Cim_rasterizer::Marker_image>& image,
        const Cim_rasterizer::Placement_record& placement) override;
    // Null for no marker, an empty envelope, or one whose bitmap would pass
    // the kit's pixel limits.
    std::shared_ptr<Cim_rasterizer::Marker_image> rasterize_marker(
        const std::shared_ptr<Cim_rasterizer::Marker>& marker) override;
    std::shared_ptr<Cim_rasterizer::Marker_image> rasterize_symbol(
        const std::shared_ptr<Cim_rasterizer::Symbol>& symbol) override;

    // Begins a clip to the rectangle, limited to one world of that width
    // when it is above 0; the caller ends it with end_clip.
    void clip_to_rectangle(double world_width, double xmin, double ymin, double xmax, double ymax);
    bool highlight_active() const;
    // The marker's size and offset are finite and its envelope at the device
    // scale needs a bitmap within the kit's pixel cap; true too for an empty
    // envelope of finite numbers, which is left to the marker's own drawing.
    bool marker_image_fits(const Cim_rasterizer::Marker& marker) const;
    // The polyline or polygon mapped by `matrix`, points that fall into the
    // pixel of the point before dropped and points that do not map to
    // finite coordinates skipped; false, with the path untouched, when the
    // geometry is empty or not made of paths.
    static bool geometry_to_path(
        Kit::Path& path, const Geometry::Geometry& geometry, const Cim_rasterizer::Matrix& matrix);

    void set_target(std::shared_ptr<Kit::Canvas> canvas);
    void clear_target();
    // Immediate drawing of selected items also paints them into a mask of the
    // target's size, with a margin of ceil(highlight_width × device_scale_x)
    // pixels; the owner draws its glow over highlight_bounds. Nothing without
    // a target; no highlighter when the mask cannot be made.
    void create_highlighter();

    std::shared_ptr<Kit::Canvas> target;
    // When set, drawing is recorded here and the target is left alone.
    std::shared_ptr<Display_list> display_list;
    int device_width = 0;
    int device_height = 0;
    std::unordered_map<int, std::deque<bool>> clip_stacks;
    std::shared_ptr<Display_list::Highlighter> highlighter;
    // Target pixels covering what went into the highlighter's mask.
    Kit::Rect highlight_bounds;
    // Engine colours. The highlight colour outlines selected items of the
    // null line symbol; its alpha switches highlighting on.
    std::uint32_t highlight_colour = 0;
    std::uint32_t override_colour = 0;
    // Points.
    float highlight_width = 0;
    bool antialias = false;
    bool item_selected = false;
    // The fills of the current item go into the highlight too.
    bool highlight_fills = false;
    // The symbol drawn is the null line symbol, "__slss_null__".
    bool null_outline = false;
    bool exact_fit = false;

private:
    // The kit colour of an engine colour, or the override colour in its place.
    std::uint32_t paint_colour(std::uint32_t colour) const;
    Kit::Paint shape_paint(std::uint32_t colour, bool stroke) const;
    // Draws the path with the paint, or records Highlight (when
    // `highlighted`), Style and Shape.
    void paint_path(const Kit::Path& path, const Kit::Paint& paint, bool highlighted);
    // Paints the path into the highlighter's mask with `paint` made opaque,
    // its bounds grown by `grow` joined into highlight_bounds.
    void paint_mask(const Kit::Path& path, Kit::Paint paint, float grow);
    void record(std::shared_ptr<Display_list::Item> item);
    // The clip stack of this mode: per draw_key while recording.
    int clip_key() const;
    void push_clip(const Kit::Path& path);
    std::shared_ptr<Cim_rasterizer::Marker_image> rasterize(const std::shared_ptr<Cim_rasterizer::Marker>& marker,
        const std::shared_ptr<Cim_rasterizer::Symbol>& symbol, Geometry::Envelope_2D envelope, bool fit);

    // The path of the fill or stroke being drawn, kept so that a pass over
    // many items reuses its storage instead of allocating per item.
    Kit::Path shape_path_;
};

} // namespace Vexa_runtimecore::Map_renderer
