/*
 * Fills a text symbol from JSON and answers questions about its font, colours and text sizes.
 * read_json peeks at the object's type, then either lets the text symbol read itself or copies
 * font and style from the first text layer of a CIM symbol; if neither works, a fallback style is
 * set. The getters and grapheme measuring read text_symbol_ and give a neutral result when it is
 * null. Clones hold the same pointer, so reading JSON into one changes what the others report.
 */
#include "map_renderer/symbols/Label_text_symbol_impl.h"

#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Symbol_layer.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"
#include "hal/device/display_dpi.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_layout.h"
#include "map_renderer/symbols/CIM_symbol.h"
#include "map_renderer/symbols/Grapheme_metrics.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Common::JSON_token;

// Whether the object at the parser names a CIM symbol in its "type"; the
// parser is left where it stood.
bool names_cim_symbol(Common::JSON_parser& parser)
{
    bool cim = false;
    parser.save_state();
    if (parser.current_token() == JSON_token::start_object) {
        for (auto token = parser.next_token(); token == JSON_token::field_name; token = parser.next_token()) {
            // Compared before the parser moves on, because current_string gives the value's text
            // once next_token has run.
            const bool is_type = parser.current_string() == std::string_view("type");
            const JSON_token value = parser.next_token();
            if (is_type && value == JSON_token::value_string) {
                const std::string& type = parser.current_string();
                // The match is by substring and case: "CIMTextSymbol" counts, "vexaTS" and "Cim"
                // do not. If "type" occurs twice with text values, the last one decides.
                cim = type.find("CIM") != std::string::npos || type.find("cim") != std::string::npos;
            }
            // Steps over a nested object or array, so that a "type" inside it is not taken for
            // this object's own.
            parser.skip_children();
        }
    }
    parser.restore_state();
    return cim;
}

// Looks only into the first part of a CIM symbol and gives null for any other kind of symbol. The
// pointer does not own the layer, so the caller must hold the symbol while it reads from it.
const Cim_rasterizer::Text_layer* first_text_layer(const Symbol* symbol)
{
    const auto* cim = dynamic_cast<const CIM_symbol*>(symbol);
    if (cim == nullptr || cim->parts().empty() || !cim->parts().front().symbol)
        return nullptr;
    const Cim_rasterizer::Symbol& rasterizer_symbol = *cim->parts().front().symbol;
    for (std::size_t i = 0; i < rasterizer_symbol.get_layer_count(); ++i) {
        const auto layer = rasterizer_symbol.get_layer(i);
        // The type tag is what makes the static_cast below valid; layers of other kinds and null
        // layers are passed over.
        if (layer && layer->layer_type() == Cim_rasterizer::Symbol_layer::text)
            return static_cast<const Cim_rasterizer::Text_layer*>(layer.get());
    }
    return nullptr;
}

} // namespace

template <class Text_symbol_type>
Label_text_symbol_impl<Text_symbol_type>::Label_text_symbol_impl()
    : Label_text_symbol_impl(Text_font {}, Text_properties {})
{ }

template <class Text_symbol_type>
Label_text_symbol_impl<Text_symbol_type>::Label_text_symbol_impl(
    const Text_font& font, const Text_properties& properties)
    : text_symbol_(Text_symbol_type::make(std::string(), font, properties))
{ }

template <class Text_symbol_type>
Label_text_symbol_impl<Text_symbol_type>::Label_text_symbol_impl(std::shared_ptr<Text_symbol_type> text_symbol)
    : text_symbol_(std::move(text_symbol))
{ }

template <class Text_symbol_type>
std::shared_ptr<Labeling::Label_symbol_interface> Label_text_symbol_impl<Text_symbol_type>::clone() const
{
    return std::make_shared<Label_text_symbol_impl>(text_symbol_);
}

// A symbol without a text symbol equals nothing, not even its own clone. The text itself is not
// compared.
template <class Text_symbol_type>
bool Label_text_symbol_impl<Text_symbol_type>::equals(const Labeling::Label_symbol_interface& other) const
{
    const auto* text = dynamic_cast<const Label_text_symbol_impl*>(&other);
    if (text == nullptr || !text_symbol_ || !text->text_symbol_)
        return false;
    return text_symbol_->font_record() == text->text_symbol_->font_record()
        && text_symbol_->properties() == text->text_symbol_->properties();
}

template <class Text_symbol_type>
void Label_text_symbol_impl<Text_symbol_type>::read_json(Common::JSON_parser& parser)
{
    // Created here because both readers and apply_fallback use text_symbol_ without checking it.
    if (!text_symbol_)
        text_symbol_ = Text_symbol_type::make();
    // A parser that has not started stands on no token; it must stand on the object's start before
    // the peek and the final skip_children.
    if (parser.current_token() == JSON_token::none)
        parser.next_token();
    const bool cim = names_cim_symbol(parser);
    // Marks the object's start, to which the parser returns below however the read ends. The peek
    // has already restored its own saved state, so the two do not overlap.
    parser.save_state();
    try {
        if (cim)
            read_cim_text_layer(parser);
        else
            text_symbol_->read_json(parser);
    } catch (const Common::Exception&) {
        // A refused symbol still leaves a usable label symbol.
        apply_fallback();
    }
    // Past the whole object, however far the reader came, so that the label
    // class reads on.
    parser.restore_state();
    parser.skip_children();
}

template <class Text_symbol_type>
void Label_text_symbol_impl<Text_symbol_type>::read_cim_text_layer(Common::JSON_parser& parser)
{
    // Kept in a local until the end of the method, since layer points into it.
    const auto symbol = read_symbol(parser);
    const Cim_rasterizer::Text_layer* layer = first_text_layer(symbol.get());
    if (layer == nullptr) {
        apply_fallback();
        return;
    }
    text_symbol_->set_font(
        Text_font { layer->fontFamilyName, layer->font_size, static_cast<std::int32_t>(layer->text_flags) });
    // Starts from the defaults, so properties not copied below do not survive from an earlier
    // read.
    Text_properties properties;
    properties.horizontal_alignment = layer->style.horizontal_alignment;
    properties.vertical_alignment = layer->style.vertical_alignment;
    properties.border_line_size = layer->style.outline_width;
    properties.text_color = layer->style.text_color;
    properties.border_line_color = layer->style.outline_color;
    properties.background_color = layer->style.reserved;
    properties.right_to_left = layer->style.right_to_left;
    text_symbol_->set_text_properties(properties);
}

// Needs a text symbol. Font and properties are both replaced, so nothing half read from a refused
// symbol stays in them.
template <class Text_symbol_type>
void Label_text_symbol_impl<Text_symbol_type>::apply_fallback()
{
    text_symbol_->set_font(Text_font { "sans", 8.0f, Font_description::anti_aliased });
    Text_properties fallback;
    fallback.border_line_size = 1.0f;
    // Black at alpha 0x88, red in the low byte.
    fallback.text_color = 0x88000000u;
    // Properties that already match are not set again.
    if (text_symbol_->properties() != fallback)
        text_symbol_->set_text_properties(fallback);
}

template <class Text_symbol_type>
double Label_text_symbol_impl<Text_symbol_type>::font_size() const
{
    return text_symbol_ ? text_symbol_->font_record().size : 0.0;
}

template <class Text_symbol_type>
std::string Label_text_symbol_impl<Text_symbol_type>::font_family() const
{
    return text_symbol_ ? text_symbol_->font_record().family : std::string();
}

template <class Text_symbol_type>
std::int32_t Label_text_symbol_impl<Text_symbol_type>::horizontal_alignment() const
{
    return text_symbol_ ? text_symbol_->properties().horizontal_alignment : Cim_rasterizer::Text_style::center;
}

// Gives 0 in two cases: there is no text symbol, or it has no font to offer.
template <class Text_symbol_type>
double Label_text_symbol_impl<Text_symbol_type>::font_metric_a() const
{
    const auto font = text_symbol_ ? text_symbol_->font() : nullptr;
    return font ? font->line_spacing() : 0.0;
}

template <class Text_symbol_type>
double Label_text_symbol_impl<Text_symbol_type>::font_metric_b() const
{
    const auto font = text_symbol_ ? text_symbol_->font() : nullptr;
    // The font counts its descent as negative below the baseline: -3 becomes 3.
    return font ? -static_cast<double>(font->negative_descent()) : 0.0;
}

template <class Text_symbol_type>
double Label_text_symbol_impl<Text_symbol_type>::halo_size_pixels() const
{
    if (!text_symbol_)
        return 0.0;
    // Points to pixels, in double precision from the start: a 1.5 point border at 96 dpi and 72
    // points per inch gives 1.5 × 96 / 72 = 2 pixels.
    return static_cast<double>(text_symbol_->properties().border_line_size) * HAL::display_dpi()
        / HAL::points_per_inch();
}

template <class Text_symbol_type>
std::uint32_t Label_text_symbol_impl<Text_symbol_type>::text_color() const
{
    return text_symbol_ ? text_symbol_->properties().text_color : 0u;
}

template <class Text_symbol_type>
Geometry::Envelope_2D Label_text_symbol_impl<Text_symbol_type>::measure(const std::string& text) const
{
    if (!text_symbol_)
        return Geometry::Envelope_2D(0, 0, 0, 0);
    return text_symbol_->measure_text(1.0, text);
}

// Depends on the text alone, so it also works without a text symbol.
template <class Text_symbol_type>
std::shared_ptr<const Text_layout> Label_text_symbol_impl<Text_symbol_type>::layout_glyphs(
    const std::string& text) const
{
    return Text_layout::for_text(text);
}

// Lays the text out with the symbol's font and hands the glyph runs to Grapheme_metrics. Null
// without a font, so callers must check the result.
template <class Text_symbol_type>
std::shared_ptr<Labeling::Grapheme_metrics> Label_text_symbol_impl<Text_symbol_type>::grapheme_metrics(
    const std::string& text) const
{
    const auto font = text_symbol_ ? text_symbol_->font() : nullptr;
    if (!font)
        return nullptr;
    constexpr int glyph_flags_detail = 4;
    // A font was found, so text_symbol_ cannot be null here.
    Glyph_runs runs = Text_layout::for_text(text)->layout(font, 0.0f, text,
        text_symbol_->properties().horizontal_alignment, Cim_rasterizer::Text_style::middle, glyph_flags_detail, 0);
    return Grapheme_metrics::measure(std::move(runs), *font);
}

template <class Text_symbol_type>
std::shared_ptr<const Text_symbol> Label_text_symbol_impl<Text_symbol_type>::carried_text_symbol() const
{
    return text_symbol_;
}

// The member definitions are in this source file, not the header, so other sources can link only
// against the types instantiated here. Another text symbol type needs its own line.
template class Label_text_symbol_impl<Texture_font_symbol>;

} // namespace Vexa_runtimecore::Map_renderer
