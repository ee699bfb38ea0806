/*
 * Keeps the state of a text symbol, measures the box its text covers and turns it into a
 * rasterizer symbol. Setters store a value and, if it differs, go through changed() or
 * invalidate(), which drop the cached font; those that affect measuring also mark the extent
 * stale. Nothing is measured at that moment: envelope() compares the scale of the kept extent with
 * the display's and measures again only when they differ. The font and the layout are likewise
 * fetched at first use.
 */
#include "map_renderer/symbols/Text_symbol.h"

#include "cim_rasterizer/model/Symbol.h"
#include "hal/device/display_dpi.h"
#include "labeling/engine/Label_layout.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_layout.h"
#include "map_renderer/symbols/store_changed.h"
#include "map_renderer/symbols/text_cim_builders.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Texture keys of text take the serial; it counts apart from symbol ids.
std::atomic<std::int32_t> next_serial { 0 };

constexpr float text_marker_size = 15;
constexpr double text_degrees_to_radians = M_PI / 180.0;

} // namespace

Text_symbol::Text_symbol()
    : Text_symbol(Symbol_type::text, std::string(), Text_font(), Text_properties())
{ }

Text_symbol::Text_symbol(std::string text, const Text_font& font, const Text_properties& properties)
    : Text_symbol(Symbol_type::text, std::move(text), font, properties)
{ }

// The NaN scale makes the first envelope() measure. Each construction takes a serial, and assign
// leaves it alone, so a clone has another serial than its source.
Text_symbol::Text_symbol(int type, std::string text, const Text_font& font, const Text_properties& properties)
    : Marker_symbol(type, Color(properties.text_color), text_marker_size)
    , text_(std::move(text))
    , font_(font)
    , properties_(properties)
    , serial_(next_serial.fetch_add(1))
    , extent_scale_(std::nan(""))
{ }

void Text_symbol::assign(const Symbol& other)
{
    // A symbol of another kind gives null here and leaves this one unchanged, without an error.
    const auto* source = dynamic_cast<const Text_symbol*>(&other);
    if (source == nullptr || source == this)
        return;
    assign_marker(*source);
    text_ = source->text_;
    font_ = source->font_;
    properties_ = source->properties_;
    layout_ = source->layout_;
    cached_font_ = source->cached_font_;
    glyph_data_ = source->glyph_data_;
    // The scale and the extent are copied as a pair, so a copy of a measured symbol need not
    // measure again, and a copy of a stale one stays stale.
    extent_scale_ = source->extent_scale_;
    extent_ = source->extent_;
    invalidate();
}

std::shared_ptr<Symbol> Text_symbol::clone() const
{
    // The copy constructor is deleted, so a clone is a default symbol that is then assigned. A
    // derived class has to override this to keep its own type.
    auto copy = std::make_shared<Text_symbol>();
    copy->assign(*this);
    return copy;
}

void Text_symbol::invalidate()
{
    // font() builds the key from font_ again at its next call, so a changed family, size or style
    // takes effect there.
    cached_font_.reset();
    Marker_symbol::invalidate();
}

void Text_symbol::mark_extent()
{
    // NaN is unequal to every number, itself included, so the next comparison with the display
    // scale fails and forces a measurement.
    extent_scale_ = std::nan("");
}

bool Text_symbol::extent_is_stale() const
{
    // This is the same expression as in envelope(). The two must stay identical, because the
    // doubles are compared exactly.
    return extent_scale_ != static_cast<double>(HAL::points_per_inch()) / HAL::display_dpi();
}

void Text_symbol::changed(bool marks_extent)
{
    if (marks_extent)
        mark_extent();
    invalidate();
}

void Text_symbol::set_text(const std::string& text)
{
    if (!store_changed(text_, text))
        return;
    // A layout set for the old text, such as one along a line, must not place the new one;
    // layout() picks a fitting one when next asked.
    layout_.reset();
    changed(true);
}

void Text_symbol::set_layout(std::shared_ptr<const Text_layout> layout)
{
    // A label along a line covers what its placed glyphs cover.
    if (store_changed(layout_, layout))
        changed(true);
}

void Text_symbol::set_font(const Text_font& font)
{
    if (store_changed(font_, font))
        changed(true);
}

void Text_symbol::set_font_family(const std::string& family)
{
    if (store_changed(font_.family, family))
        changed(true);
}

void Text_symbol::set_font_size(float size)
{
    if (store_changed(font_.size, size))
        changed(true);
}

void Text_symbol::set_style_flag(std::int32_t flag, bool on)
{
    // Only the given bit changes: flags 5 with flag 4 switched off become 5 & ~4 = 1, while
    // switching it on leaves 5 and marks nothing.
    if (store_changed(font_.style_flags, on ? font_.style_flags | flag : font_.style_flags & ~flag))
        changed(true);
}

void Text_symbol::set_bold(bool on)
{
    set_style_flag(Font_description::bold, on);
}

void Text_symbol::set_italic(bool on)
{
    set_style_flag(Font_description::italic, on);
}

void Text_symbol::set_underline(bool on)
{
    set_style_flag(Font_description::underline, on);
}

void Text_symbol::set_strike_through(bool on)
{
    set_style_flag(Font_description::strikethrough, on);
}

void Text_symbol::set_anti_aliased(bool on)
{
    set_style_flag(Font_description::anti_aliased, on);
}

void Text_symbol::set_text_properties(const Text_properties& properties)
{
    if (store_changed(properties_, properties))
        changed(true);
}

void Text_symbol::set_horizontal_alignment(std::int32_t alignment)
{
    if (store_changed(properties_.horizontal_alignment, alignment))
        changed(true);
}

void Text_symbol::set_vertical_alignment(std::int32_t alignment)
{
    if (store_changed(properties_.vertical_alignment, alignment))
        changed(true);
}

void Text_symbol::set_border_line_size(float size)
{
    if (store_changed(properties_.border_line_size, size))
        changed(true);
}

void Text_symbol::set_right_to_left(bool on)
{
    if (store_changed(properties_.right_to_left, on))
        changed(true);
}

void Text_symbol::set_text_color(Color color)
{
    // The text colour lives both in the properties and as the marker's base colour. They can
    // differ, since set_text_properties changes only the first, so each is compared on its own;
    // the last branch serves the case where the base colour already matches.
    const bool text_changed = store_changed(properties_.text_color, color.value);
    const bool base_changed = this->color() != color;
    if (base_changed)
        set_color(color);
    else if (text_changed)
        invalidate();
}

void Text_symbol::set_border_line_color(Color color)
{
    if (store_changed(properties_.border_line_color, color.value))
        changed(false);
}

void Text_symbol::set_background_color(Color color)
{
    if (store_changed(properties_.background_color, color.value))
        changed(false);
}

std::shared_ptr<Skia_font> Text_symbol::font()
{
    if (!cached_font_)
        cached_font_ = Font_cache::get(make_font_key(font_, 1.0).description());
    return cached_font_;
}

std::shared_ptr<const Text_layout> Text_symbol::layout()
{
    if (!layout_)
        layout_ = Text_layout::for_text(text_);
    return layout_;
}

Geometry::Envelope_2D Text_symbol::measure_text(double scale, const std::string& text)
{
    // A border with a fully transparent colour does not widen the box.
    const float border = Color(properties_.border_line_color).alpha() != 0 ? properties_.border_line_size : 0.0f;
    // The layout comes from the text passed in, not from layout_, so this is the straight text's
    // box even when a label layout is set.
    Geometry::Envelope_2D box = Text_layout::for_text(text)->measure(
        font(), border, text, properties_.horizontal_alignment, properties_.vertical_alignment, 0);
    // A scale that is not a number measures nothing, as a negative one: four
    // NaN bounds would never equal a later scale and be measured forever.
    if (!(scale >= 0) || box.is_empty()) {
        box.set_empty();
        return box;
    }
    box.xmin *= scale;
    box.ymin *= scale;
    box.xmax *= scale;
    box.ymax *= scale;
    return box;
}

Geometry::Envelope_2D Text_symbol::measure_extent(double scale)
{
    // layout_ is read directly, not through layout(): when none is set, the cast gives null and
    // the straight text is measured.
    const auto* along_line = dynamic_cast<const Label_layout*>(layout_.get());
    if (along_line == nullptr || !along_line->follows_line())
        return measure_text(scale, text_);
    Geometry::Envelope_2D box = along_line->placed_extent(
        font(), text_, properties_.horizontal_alignment, properties_.vertical_alignment);
    if (!box.is_empty()) {
        box.xmin *= scale;
        box.ymin *= scale;
        box.xmax *= scale;
        box.ymax *= scale;
    }
    return box;
}

Geometry::Envelope_2D Text_symbol::envelope()
{
    const double scale = static_cast<double>(HAL::points_per_inch()) / HAL::display_dpi();
    if (extent_scale_ != scale) {
        extent_ = measure_extent(scale);
        extent_scale_ = scale;
    }
    // Empty text extents return an empty envelope, without the offsets.
    Geometry::Envelope_2D result;
    if (extent_.is_empty())
        return result;
    // The minus turns a clockwise angle into the counter-clockwise one the formula takes. For 90
    // degrees c is 0 and s is -1, so the corner (10, 0) lands at (0, -10).
    const double theta = -angle() * text_degrees_to_radians;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const Geometry::Point_2D corners[] = {
        { extent_.xmin, extent_.ymin },
        { extent_.xmax, extent_.ymin },
        { extent_.xmax, extent_.ymax },
        { extent_.xmin, extent_.ymax },
    };
    // The offsets are added after the rotation, so they do not turn with the text. A box 10 wide
    // and 2 high from the origin, turned by 90 degrees, gives x from 0 to 2 and y from -10 to 0.
    for (const Geometry::Point_2D& corner : corners)
        result.merge(
            Geometry::Point_2D { corner.x * c - corner.y * s + xoffset(), corner.x * s + corner.y * c + yoffset() });
    return result;
}

void Text_symbol::to_cim_symbol(int)
{
    Text_font_settings font;
    font.family = font_.family;
    font.size = font_.size;
    font.bold = (font_.style_flags & Font_description::bold) != 0;
    font.italic = (font_.style_flags & Font_description::italic) != 0;
    font.underline = (font_.style_flags & Font_description::underline) != 0;
    font.strikethrough = (font_.style_flags & Font_description::strikethrough) != 0;
    Text_drawing_settings drawing;
    drawing.horizontal_alignment = properties_.horizontal_alignment;
    drawing.vertical_alignment = properties_.vertical_alignment;
    drawing.right_to_left = properties_.right_to_left;
    drawing.border_size = properties_.border_line_size;
    drawing.text_color = Color(properties_.text_color);
    drawing.border_color = Color(properties_.border_line_color);
    drawing.angle = angle();
    drawing.xoffset = xoffset();
    drawing.yoffset = yoffset();
    auto symbol = Cim_rasterizer::Symbol::create();
    text_symbol_to_cim(*symbol, text_, font, drawing);
    // Both indices share one symbol, so the pointer is passed by copy first and moved only in the
    // last call.
    store_rasterizer_symbol(0, symbol);
    store_rasterizer_symbol(1, std::move(symbol));
}

} // namespace Vexa_runtimecore::Map_renderer
