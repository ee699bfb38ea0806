// Canvas_draw_helper's text: laid out by the text stack at the helper's
// scale, placed by its alignments, rotated about its anchor, drawn or
// recorded glyph run by glyph run, and painted into the highlight.
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include "cim_rasterizer/display_list/Display_list_highlighter.h"
#include "hal/kit/Canvas.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_font.h"
#include "labeling/text/Text_layout.h"
#include "map_renderer/canvas_drawing/canvas_matrices.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Points per inch over pixels per inch: the text scale's fixed part.
constexpr double points_per_pixel = 72.0 / 96.0;

// The scale goes into the key along with family, size and flags, so the cache is asked for the
// font at this scale and not by description alone.
std::shared_ptr<Skia_font> font_at(const Cim_rasterizer::Font_description& description, double scale)
{
    Text_font font;
    font.family = description.family;
    font.size = description.size;
    font.style_flags = static_cast<std::int32_t>(description.flags);
    return Font_cache::get(make_font_key(font, scale).description());
}

// The top byte of the colour is its alpha, so a wide outline in 0x00FF0000 counts as none and adds
// no halo to the layout.
bool outline_drawn(const Cim_rasterizer::Text_style& style)
{
    return style.outline_width > 0 && (style.outline_color >> 24) != 0;
}

} // namespace

// With symbol_scale 1 and device_scale_x 2 this gives 1.5. Measuring and drawing both take their
// font at this scale, so a measured box fits the drawn text only while neither field changes in
// between.
double Canvas_draw_helper::text_scale() const
{
    return symbol_scale * device_scale_x * points_per_pixel;
}

Geometry::Envelope_2D Canvas_draw_helper::measure_text(
    const std::string& text, const Cim_rasterizer::Font_description& font, const Cim_rasterizer::Text_style& style)
{
    const double scale = text_scale();
    // The halo widens the measured box, so its width is brought to the same scale as the font
    // before measuring.
    const float halo = outline_drawn(style) ? static_cast<float>(style.outline_width * scale) : 0.0f;
    Geometry::Envelope_2D box = Text_layout::for_text(text)->measure(
        font_at(font, scale), halo, text, style.horizontal_alignment, style.vertical_alignment, 0);
    // Dividing by device_scale_x takes the box out of device pixels: 0 to 40 at a scale of 2
    // becomes 0 to 20. A scale of 0 gives an infinite factor and NaN fails the comparison, so both
    // end in an empty box, as does a negative scale.
    const double factor = 1 / device_scale_x;
    if (!(factor >= 0) || !std::isfinite(factor) || box.is_empty()) {
        box.set_empty();
        return box;
    }
    return Geometry::Envelope_2D(box.xmin * factor, box.ymin * factor, box.xmax * factor, box.ymax * factor);
}

void Canvas_draw_helper::draw_text(const std::string& text, const Cim_rasterizer::Font_description& font,
    const Cim_rasterizer::Text_style& style, const Cim_rasterizer::Placement_record& placement)
{
    // Written as a negation so that a NaN size is turned away together with zero and negative
    // ones.
    if (!(font.size > 0))
        return;
    const std::shared_ptr<Skia_font> skia_font = font_at(font, text_scale());
    const float halo = outline_drawn(style) ? style.outline_width : 0.0f;
    const Text_layout::Glyph_runs laid_out = Text_layout::for_text(text)->layout(
        skia_font, halo, text, style.horizontal_alignment, style.vertical_alignment, 2, 0);
    const float width = laid_out.width;
    const float height = laid_out.height;

    const auto at = current_transformation().transform_xy(placement.anchor.x, placement.anchor.y);
    const auto anchor = Text_layout::anchor_in_box(
        width, height, style.horizontal_alignment, style.vertical_alignment, skia_font->negative_descent());
    const auto along = static_cast<float>(anchor.x);
    const auto down = static_cast<float>(anchor.y);
    // Offsets point up while device y grows down, hence the opposite signs. With the placement at
    // (100, 50), an offset of (3, 4) and an anchor 10 along and 8 down the box, the box starts at
    // (93, 38) and turns about (103, 46).
    const float x = static_cast<float>(placement.offset.x + at.x) - along;
    const float y = static_cast<float>(at.y - placement.offset.y) - down;

    // About the anchor, not the box's corner.
    Kit::Matrix rotation;
    if (placement.angle != 0)
        rotation
            = about(Kit::Matrix::rotate(static_cast<float>(placement.angle * degrees_per_radian)), x + along, y + down);
    const bool rotated = !rotation.is_identity();
    const bool highlighting = highlight_active();
    Cim_rasterizer::Text_style drawn = style;
    // An override colour with alpha 0 means no override. In image mode the style's own colours are
    // kept.
    if (!image_mode && (override_colour >> 24) != 0)
        drawn.text_color = drawn.outline_color = override_colour;

    if (display_list) {
        if (rotated) {
            auto transform = std::make_shared<Display_list::Transform>();
            transform->matrix = rotation;
            record(std::move(transform));
        }
        if (highlighting)
            record(std::make_shared<Display_list::Highlight>());
        for (const Glyph_run& run : laid_out.runs)
            run.draw_to(*display_list, drawn, draw_key, x, y);
        // A Transform left at its default matrix ends the rotation for whatever is recorded next.
        if (rotated)
            record(std::make_shared<Display_list::Transform>());
        return;
    }
    if (!target)
        return;
    if (rotated) {
        target->save();
        target->set_matrix(rotation);
    }
    if (highlighting && highlighter) {
        auto& mask = highlighter->canvas();
        mask.save();
        if (rotated)
            mask.concat(rotation);
        // Half the outline lies outside the glyphs, and 2 more pixels are added around it: a halo
        // of 4 at a device scale of 2 grows the box by 6 on each side.
        const auto grow = static_cast<float>(halo * device_scale_x / 2 + 2);
        const Kit::Rect box = highlighter->to_target({ x - grow, y - grow, x + width + grow, y + height + grow });
        if (!box.is_empty())
            join_rect(highlight_bounds, box);
        // The mask records coverage, so translucent text is painted opaque: 0x40FF0000 becomes
        // 0xFFFF0000. The outline is raised only where there is a halo, or an invisible one would
        // show up in the mask.
        Cim_rasterizer::Text_style opaque = drawn;
        opaque.text_color |= 0xFF000000u;
        if (halo > 0)
            opaque.outline_color |= 0xFF000000u;
        for (const Glyph_run& run : laid_out.runs)
            run.draw(mask, opaque, Glyph_run::text_flags, x, y);
        mask.restore();
    }
    for (const Glyph_run& run : laid_out.runs)
        run.draw(*target, drawn, Glyph_run::text_flags, x, y);
    if (rotated)
        target->restore();
}

} // namespace Vexa_runtimecore::Map_renderer
