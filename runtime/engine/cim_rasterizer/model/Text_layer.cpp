/*
 * Copies text layers and turns the values set on them into what drawing reads. The setters keep
 * both the original value and its derived form: the symbol gives the colours and outline in style,
 * the height gives font_size, and the style name adds to text_flags. The derived fields are public
 * and can be changed on their own, so a copy has to carry them as well as their sources.
 */
#include "cim_rasterizer/model/Text_layer.h"

#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr std::uint32_t opaque_black = 0xff000000;

// The colour of the first fill layer from the bottom: its solid colour, black
// for any other pattern, transparent without a fill layer.
std::uint32_t text_color_of(const Symbol& symbol)
{
    for (std::size_t i = 0; i < symbol.get_layer_count(); ++i) {
        const auto layer = symbol.get_layer(i);
        if (!layer || layer->layer_type() != Symbol_layer::fill)
            continue;
        const auto& pattern = static_cast<const Fill_layer&>(*layer).get_pattern();
        // Black is set beforehand, so it stays when there is no pattern or the pattern has no
        // solid colour.
        std::uint32_t color = opaque_black;
        if (pattern)
            pattern->get_solid_color(color);
        // Returning here makes the lowest fill layer decide, even if a higher one has a solid
        // colour.
        return color;
    }
    return 0;
}

} // namespace

void Text_layer::copy_to(Symbol_layer& target) const
{
    auto& text_target = target_of_kind<Text_layer>(target, target.layer_type(), Symbol_layer::text, "not a text layer");
    copy_base_to(text_target);
    copy_boxed_to(text_target);
    text_target.primitive_name = primitive_name;
    text_target.text = text;
    text_target.set_font_style_name(fontStyleName_);
    // The clone keeps the two layers from sharing a symbol; set_symbol also derives colours, which
    // the style assignment below replaces.
    text_target.set_symbol(shared_clone(symbol_));
    text_target.textCase = textCase;
    text_target.textDirection = textDirection;
    text_target.style.right_to_left = textDirection == rtl;
    text_target.set_height(height_);
    text_target.letterWidth = letterWidth;
    text_target.lineGap = lineGap;
    text_target.wordSpacing = wordSpacing;
    text_target.letterSpacing = letterSpacing;
    text_target.xOffset = xOffset;
    text_target.yOffset = yOffset;
    text_target.angle = angle;
    text_target.fontFamilyName = fontFamilyName;
    // This and the next two assignments must follow the setters, which overwrite the same fields.
    // For an untouched layer, set_height(10) would otherwise leave the target's font_size at 10
    // instead of 15.
    text_target.font_size = font_size;
    text_target.text_flags = text_flags;
    text_target.style = style;
}

void Text_layer::set_font_style_name(std::string name)
{
    fontStyleName_ = std::move(name);
    // Flags are only added: from the initial 16, "Bold" gives 17, and a following "Italic" gives
    // 19.
    if (fontStyleName_ == "Bold")
        text_flags |= bold;
    else if (fontStyleName_ == "Italic")
        text_flags |= italic;
    else if (fontStyleName_ == "Bold Italic")
        text_flags |= bold | italic;
}

void Text_layer::set_symbol(std::shared_ptr<Symbol> symbol)
{
    // Colours and width are read once, now; later changes to the symbol reach style only through
    // another call.
    symbol_ = std::move(symbol);
    std::uint32_t outline_color = 0;
    double outline_width = 0;
    if (symbol_) {
        // The last stroke layer decides the outline, even one without a
        // stroke (which leaves none).
        for (std::size_t i = 0; i < symbol_->get_layer_count(); ++i) {
            const auto layer = symbol_->get_layer(i);
            if (!layer || layer->layer_type() != Symbol_layer::stroke)
                continue;
            // Forgets what a lower stroke layer gave: a layer of width 2 followed by one without a
            // stroke ends with width 0.
            outline_color = 0;
            outline_width = 0;
            const auto& stroke = static_cast<const Stroke_layer&>(*layer).get_stroke();
            if (!stroke)
                continue;
            outline_width = stroke->width;
            // get_pattern may create and keep the stroke's default pattern, so this call can
            // change the symbol's stroke.
            if (const auto pattern = stroke->get_pattern())
                pattern->get_solid_color(outline_color);
        }
    }
    // No symbol at all gives black text, while a symbol without a fill layer gives transparent
    // text.
    style.text_color = symbol_ ? text_color_of(*symbol_) : opaque_black;
    style.outline_width = static_cast<float>(outline_width);
    style.outline_color = outline_color;
}

void Text_layer::set_height(double height)
{
    height_ = height;
    font_size = static_cast<float>(height);
}

void Text_layer::set_horizontal_alignment(int code)
{
    // The code is stored unchanged, so this relies on the Text_style values from left to justify
    // being consecutive and numbered like the format's.
    if (code >= Text_style::left && code <= Text_style::justify)
        style.horizontal_alignment = code;
}

void Text_layer::set_vertical_alignment(int code)
{
    // The format counts from the top, the style from the bottom.
    constexpr int style_codes[] = { Text_style::top, Text_style::middle, Text_style::baseline, Text_style::bottom };
    // The code indexes the four-entry table, so the range test has to come first: 3 selects
    // bottom, while 4 or -1 keeps the present alignment.
    if (code >= 0 && code <= 3)
        style.vertical_alignment = style_codes[code];
}

} // namespace Vexa_runtimecore::Cim_rasterizer
