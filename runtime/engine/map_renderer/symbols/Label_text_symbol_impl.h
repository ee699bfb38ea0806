#pragma once

#include "labeling/classes/Label_symbol_interface.h"
#include "labeling/text/Text_font.h"
#include "map_renderer/symbols/Text_symbol_carrier.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Texture_font_symbol;

// The label symbol of label classes: a thin owner of a text symbol, through
// which the label engine measures texts (whole, and per grapheme for labels
// along lines) and the label layer clones the symbol of every label it
// draws. Clones share the text symbol. Built over Texture_font_symbol.
template <class Text_symbol_type>
class Label_text_symbol_impl : public Labeling::Label_symbol_interface, public Text_symbol_carrier
{
public:
    // An empty centred text in the default font: family "", 15 points,
    // anti-aliased, opaque black on a transparent background.
    Label_text_symbol_impl();
    Label_text_symbol_impl(const Text_font& font, const Text_properties& properties);
    // Null leaves the symbol without a text symbol: it then measures
    // nothing.
    explicit Label_text_symbol_impl(std::shared_ptr<Text_symbol_type> text_symbol);

    std::shared_ptr<Labeling::Label_symbol_interface> clone() const override;
    // By font family, size and style flags and the text properties.
    bool equals(const Labeling::Label_symbol_interface& other) const override;
    // A "vexaTS" object is read by the text symbol itself; an object whose
    // "type" contains "CIM" or "cim" gives the font and text properties of
    // its first text layer. Without a text layer, or when the symbol is
    // refused, the "sans" 8-point fallback applies and the parser is left on
    // the object's end.
    void read_json(Common::JSON_parser& parser) override;
    bool is_valid() const override { return text_symbol_ != nullptr; }
    double font_size() const override;
    std::string font_family() const override;
    std::int32_t horizontal_alignment() const override;
    // The line height of the symbol's font, pixels.
    double font_metric_a() const override;
    // The descent of the symbol's font below the baseline, pixels, positive.
    double font_metric_b() const override;
    // The border line size in pixels at the display resolution.
    double halo_size_pixels() const override;
    std::uint32_t text_color() const override;
    // Zeros without a text symbol.
    Geometry::Envelope_2D measure(const std::string& text) const override;
    std::shared_ptr<const Text_layout> layout_glyphs(const std::string& text) const override;
    std::shared_ptr<Labeling::Grapheme_metrics> grapheme_metrics(const std::string& text) const override;

    const std::shared_ptr<Text_symbol_type>& text_symbol() const { return text_symbol_; }
    // What the label layer draws this class's labels with; null without a
    // text symbol (its labels are then placed but not drawn).
    std::shared_ptr<const Text_symbol> carried_text_symbol() const override;

private:
    // What a label symbol falls back to when its JSON gives no usable text.
    void apply_fallback();
    void read_cim_text_layer(Common::JSON_parser& parser);

    std::shared_ptr<Text_symbol_type> text_symbol_;
};

} // namespace Vexa_runtimecore::Map_renderer
