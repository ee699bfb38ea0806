/*
 * Sets up one paint from a font description and a typeface, then answers glyph, metric and table
 * queries from that typeface and draws glyph runs. The constructor fills `paint_`; the const
 * methods only read it, and each drawing call works on its own copy. Recording to a display list
 * and painting on a canvas share two steps: `make_run` settles ids, origin and grouping, and
 * `run_passes` settles halo and fill. A change to either step therefore alters both outputs alike.
 * The typeface may be null, so every query tests it first.
 */
#include "labeling/text/Skia_font.h"

#include "cim_rasterizer/display_list/Display_list.h"
#include "common/errors/Common_exceptions.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Typeface.h"
#include "labeling/text/text_colours.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// 3 points give 4 pixels.
constexpr float pixels_per_point = 96.0f / 72.0f;

// A run as it is drawn: the glyph ids, and either one origin for them all or
// the origin and a position per glyph.
struct Run
{
    std::vector<std::uint16_t> ids;
    bool one_call = true;
    float x = 0;
    float y = 0;
    // Borrowed from the caller, unlike the copied ids: a run must not outlive the call it was made
    // in.
    const float* positions = nullptr;

    // Positions are x, y pairs, so glyph 2 reads entries 4 and 5. Call it only when `one_call` is
    // false, which guarantees that positions exist.
    Kit::Point at(std::size_t i) const { return { x + positions[2 * i], y + positions[2 * i + 1] }; }
};

// Expects a positive count and non-null glyphs; both callers return early otherwise, as a negative
// count would turn into a huge reserve.
Run make_run(std::int32_t flags, float x, float y, const std::uint32_t* glyphs, const float* positions, bool positioned,
    std::int32_t count)
{
    Run run;
    run.ids.reserve(static_cast<std::size_t>(count));
    // Ids are cut to their low 16 bits: 0x10005 becomes 5.
    for (std::int32_t i = 0; i < count; ++i)
        run.ids.push_back(static_cast<std::uint16_t>(glyphs[i] & 0xFFFFu));
    // Without positions the run can only go in one call; positioned runs go
    // glyph by glyph.
    run.one_call = positions == nullptr || (!positioned && (flags & Physical_font::one_run) != 0);
    run.x = x;
    run.y = y;
    run.positions = positions;
    // A single call has one origin, so the first glyph's offset is folded into it: x = 10 with a
    // first position of 3 starts at 13. In glyph-by-glyph runs the origin stays as given, because
    // `at` adds every offset itself.
    if (run.one_call && positions != nullptr) {
        run.x += positions[0];
        run.y += positions[1];
    }
    return run;
}

// The halo pass, then the fill pass, each handing the paint to the drawing
// step.
template <class Step>
void run_passes(Kit::Paint paint, const Cim_rasterizer::Text_style& style, std::int32_t flags, const Step& step)
{
    const float halo = style.outline_width;
    // The halo goes first for the whole run, so no glyph's halo can cover the fill of its
    // neighbour.
    if ((flags & Physical_font::halo_pass) != 0 && halo > 0 && has_alpha(style.outline_color)) {
        const float kept = paint.stroke_width();
        // A stroke is centred on the outline and half of it falls inside the glyph, hence the
        // doubling: a 1.5 point halo is 2 pixels, stroked 4 wide.
        const float width = pixels_per_point * halo * 2;
        if (width >= 0)
            paint.set_stroke_width(width);
        paint.set_style(Kit::Paint::Style::stroke);
        paint.set_stroke_cap(Kit::Cap::round);
        paint.set_stroke_join(Kit::Join::round);
        paint.set_colour(kit_colour(style.outline_color));
        step(paint);
        // The fill pass hands on the same paint, so it gets its original stroke width back.
        if (kept >= 0)
            paint.set_stroke_width(kept);
    }
    if ((flags & Physical_font::fill_pass) != 0 && has_alpha(style.text_color)) {
        paint.set_style(Kit::Paint::Style::fill);
        paint.set_colour(kit_colour(style.text_color));
        step(paint);
    }
}

} // namespace

Skia_font::Typeface_request Skia_font::typeface_request(const Font_description& description)
{
    Typeface_request request;
    // The limit counts UTF-16 units, so the UTF-8 name is converted before it is measured.
    const icu::UnicodeString family = icu::UnicodeString::fromUTF8(description.family);
    std::int32_t length = std::min<std::int32_t>(family.length(), 31);
    // Index 30 holds the last unit kept. If it is the first half of a pair whose second half would
    // be cut off, the whole pair goes and 30 units remain.
    if (length == 31 && U16_IS_LEAD(family.charAt(30)) && family.length() > 31 && U16_IS_TRAIL(family.charAt(31)))
        length = 30;
    family.tempSubString(0, length).toUTF8String(request.family);
    request.weight = (description.flags & Font_description::bold) != 0 ? 700 : 400;
    request.italic = (description.flags & Font_description::italic) != 0;
    return request;
}

std::shared_ptr<Skia_font> Skia_font::create(const Font_description& description)
{
    const Typeface_request request = typeface_request(description);
    return create(description, Kit::Typeface::make(request.family, request.weight, request.italic));
}

// Uses `new` because the constructor is protected and out of reach for `make_shared`.
std::shared_ptr<Skia_font> Skia_font::create(
    const Font_description& description, std::shared_ptr<const Kit::Typeface> typeface)
{
    return std::shared_ptr<Skia_font>(new Skia_font(description, std::move(typeface)));
}

Skia_font::Skia_font(const Font_description& description, std::shared_ptr<const Kit::Typeface> typeface)
    : Layout_engine_font(description)
{
    if (!typeface)
        typeface = Kit::Typeface::default_typeface();
    paint_.set_antialias((description.flags & Font_description::anti_aliased) != 0);
    // A negative or NaN size leaves the paint's own text size in place. The metrics below are read
    // at the paint's size, so they match what is drawn.
    if (description.size >= 0)
        paint_.set_text_size(description.size);
    if (typeface) {
        set_units_per_em(static_cast<std::uint16_t>(typeface->units_per_em()));
        const Kit::Face_metrics metrics = typeface->metrics(paint_.text_size());
        // The kit's y axis points down, so signs are flipped: an ascent of -12 and a descent of 3
        // are stored as 12 and -3.
        set_vertical_metrics(-metrics.ascent, -metrics.descent, metrics.line_spacing);
    }
    // Must stay last: the move empties the pointer that the metrics were read through.
    paint_.set_typeface(std::move(typeface));
}

std::uint16_t Skia_font::char_to_glyph(std::uint32_t code_point) const
{
    return paint_.typeface() ? paint_.typeface()->glyph_for(code_point) : 0;
}

Glyph_metrics Skia_font::glyph_metrics(std::uint32_t glyph) const
{
    Glyph_metrics metrics;
    if (!paint_.typeface())
        return metrics;
    const Kit::Glyph_measure measure
        = paint_.typeface()->advance_and_bounds(static_cast<std::uint16_t>(glyph & 0xFFFFu), paint_.text_size());
    // A negative advance counts as no measurement and yields the default record. As this test and
    // the typeface test come first, a vertical font throws only for a glyph that could be
    // measured.
    if (measure.advance < 0)
        return metrics;
    if (vertical())
        throw Common::Not_implemented_exception("Vertical metrics NIY");
    metrics.width = measure.bounds.right - measure.bounds.left;
    metrics.height = measure.bounds.bottom - measure.bounds.top;
    metrics.left_bearing = measure.bounds.left;
    // Bounds are y down and the bearing is y up: a top of -9 gives a bearing of 9.
    metrics.top_bearing = -measure.bounds.top;
    metrics.horizontal_advance = measure.advance;
    return metrics;
}

std::vector<std::uint8_t> Skia_font::table_bytes(std::uint32_t tag) const
{
    const auto& typeface = paint_.typeface();
    const std::size_t size = typeface ? typeface->table_size(tag) : 0;
    // The size comes from the font file: checked before anything is
    // allocated.
    if (size == 0 || size > max_table_bytes)
        return {};
    std::vector<std::uint8_t> bytes(size);
    // The read goes through the virtual `read_table`, so a subclass can replace the source while
    // the size check above still applies.
    if (read_table(tag, bytes.data(), size) == 0) {
        std::fputs("Failed to fetch font table data\n", stderr);
        return {};
    }
    return bytes;
}

std::size_t Skia_font::read_table(std::uint32_t tag, std::uint8_t* out, std::size_t size) const
{
    return paint_.typeface() ? paint_.typeface()->read_table(tag, out, size) : 0;
}

std::shared_ptr<Kit::Bitmap> Skia_font::rasterize_glyph(std::uint32_t glyph, const Cim_rasterizer::Text_style& style,
    std::int32_t flags, float margin_x, float margin_y) const
{
    const Glyph_metrics metrics = glyph_metrics_record(glyph);
    // Same alpha test as the halo pass, so a transparent outline takes no room in the bitmap.
    const float halo = has_alpha(style.outline_color) ? pixels_per_point * style.outline_width : 0;
    // With an advance of 10, a margin of 1 and a halo of 2 the bitmap is 16 wide.
    const float width = 2 * (margin_x + halo) + metrics.horizontal_advance;
    const float height = ascent() - negative_descent() + 2 * (margin_y + halo);
    const float position[2] = { 0, ascent() };
    return draw_glyphs(
        style, flags & ~one_run, width, height, margin_x + halo, margin_y + halo, &glyph, position, false, 1);
}

void Skia_font::record_glyphs(Display_list& list, const Cim_rasterizer::Text_style& style, std::int32_t flags, float x,
    float y, const std::uint32_t* glyphs, const float* positions, bool positioned, std::int32_t count, int key) const
{
    if (glyphs == nullptr || count <= 0)
        return;
    const Run run = make_run(flags, x, y, glyphs, positions, positioned, count);
    run_passes(paint_, style, flags, [&](const Kit::Paint& paint) {
        auto item = std::make_shared<Display_list::Style>();
        // The item needs its own copy, as `run_passes` goes on changing the paint for the next
        // pass.
        item->paint = paint;
        list.add(key, std::move(item));
        if (run.one_call) {
            list.add(key, std::make_shared<Display_list::Text>(run.x, run.y, run.ids));
            return;
        }
        // Five glyphs with both passes add twelve items: two styles and ten texts.
        for (std::size_t i = 0; i < run.ids.size(); ++i) {
            const Kit::Point at = run.at(i);
            list.add(key, std::make_shared<Display_list::Text>(at.x, at.y, std::vector<std::uint16_t> { run.ids[i] }));
        }
    });
}

void Skia_font::paint_glyphs(Kit::Canvas& canvas, const Cim_rasterizer::Text_style& style, std::int32_t flags, float x,
    float y, const std::uint32_t* glyphs, const float* positions, bool positioned, std::int32_t count) const
{
    if (glyphs == nullptr || count <= 0)
        return;
    const Run run = make_run(flags, x, y, glyphs, positions, positioned, count);
    run_passes(paint_, style, flags, [&](const Kit::Paint& paint) {
        if (run.one_call) {
            // The origin already includes the first glyph's offset.
            canvas.draw_glyphs(run.ids.data(), static_cast<int>(run.ids.size()), Kit::Point { run.x, run.y }, paint);
            return;
        }
        for (std::size_t i = 0; i < run.ids.size(); ++i)
            canvas.draw_glyphs(&run.ids[i], 1, run.at(i), paint);
    });
}

} // namespace Vexa_runtimecore::Map_renderer
