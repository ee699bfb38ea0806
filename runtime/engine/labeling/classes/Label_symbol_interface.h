#pragma once

#include "geometry/base/Envelope_2D.h"
#include "labeling/classes/Grapheme_metrics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {
class JSON_parser;
}

namespace Vexa_runtimecore::Map_renderer {
class Text_layout;
}

namespace Vexa_runtimecore::Labeling {

// What label classes, the label engine and the label layer need of the
// symbol that draws a class's labels; the drawing code implements it over its
// text symbols.
class Label_symbol_interface
{
public:
    virtual ~Label_symbol_interface() = default;
    virtual std::shared_ptr<Label_symbol_interface> clone() const = 0;
    virtual bool equals(const Label_symbol_interface& other) const = 0;
    // Reads a "symbol" value: the parser stands on its start_object and is
    // left on its end_object.
    virtual void read_json(Common::JSON_parser& parser) = 0;
    // True when the symbol holds a text symbol.
    virtual bool is_valid() const = 0;
    virtual double font_size() const = 0;
    virtual std::string font_family() const = 0;
    virtual std::int32_t horizontal_alignment() const = 0;
    // The line height.
    virtual double font_metric_a() const = 0;
    // The descent, as a positive value.
    virtual double font_metric_b() const = 0;
    virtual double halo_size_pixels() const = 0;
    // 32-bit ARGB.
    virtual std::uint32_t text_color() const = 0;
    // The extent of a text at size factor 1.0.
    virtual Geometry::Envelope_2D measure(const std::string& text) const = 0;
    virtual std::shared_ptr<const Map_renderer::Text_layout> layout_glyphs(const std::string& text) const = 0;
    // The text measured per grapheme, for labels that place each character
    // along a line; empty when the symbol has no font to measure with.
    // Symbols that never follow lines keep this answer.
    virtual std::shared_ptr<Grapheme_metrics> grapheme_metrics(const std::string& /*text*/) const { return nullptr; }
};

} // namespace Vexa_runtimecore::Labeling
