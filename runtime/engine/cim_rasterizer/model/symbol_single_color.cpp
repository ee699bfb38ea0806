/*
 * Finds the one colour a symbol is drawn in by passing its layers' colours through a small
 * collector, Single_color. Strokes are asked first; fills, and then markers, are asked only while
 * no colour has been found. A pass ends early once two colours differ, and the answer is read from
 * the collector at the end.
 */
#include "cim_rasterizer/model/symbol_single_color.h"

#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Remembers the first opaque colour and notes any different later one.
class Single_color
{
public:
    void meet(std::uint32_t color)
    {
        // Only a zero top byte is skipped: 0x80FF0000 counts as a colour and differs from
        // 0xFFFF0000.
        if ((color >> 24) == 0)
            return;
        if (!found_) {
            found_ = true;
            color_ = color;
        } else if (color != color_) {
            mixed_ = true;
        }
    }
    bool found() const { return found_; }
    bool mixed() const { return mixed_; }
    std::uint32_t color() const { return color_; }

private:
    bool found_ = false;
    bool mixed_ = false;
    std::uint32_t color_ = 0;
};

std::uint32_t pattern_color(const Pattern& pattern)
{
    // The zero start matters: if the pattern leaves it untouched, the result is 0, which meet
    // skips.
    std::uint32_t color = 0;
    pattern.get_solid_color(color);
    return color;
}

// Meets the colour of each layer of one kind, stopping at the first mix.
template <typename Colour_of>
void meet_layers(const Symbol& symbol, int kind, Single_color& single, const Colour_of& colour_of)
{
    for (std::size_t i = 0; i < symbol.get_layer_count() && !single.mixed(); ++i) {
        const auto layer = symbol.get_layer(i);
        // This check makes the static_cast in the callbacks valid, so the kind passed in and the
        // callback's cast must stay paired.
        if (layer && layer->layer_type() == kind)
            colour_of(*layer, single);
    }
}

} // namespace

bool get_symbol_single_color(const Symbol& symbol, std::uint32_t& color)
{
    Single_color single;
    meet_layers(symbol, Symbol_layer::stroke, single, [](const Symbol_layer& layer, Single_color& s) {
        const auto& stroke = static_cast<const Stroke_layer&>(layer).get_stroke();
        if (!stroke)
            return;
        const auto pattern = stroke->get_pattern();
        // A pattern takes precedence over the stroke's own colour, even when it yields 0.
        s.meet(pattern ? pattern_color(*pattern) : stroke->color);
    });
    // A mix also counts as found, so strokes of two colours do not fall through to the fills.
    if (!single.found())
        meet_layers(symbol, Symbol_layer::fill, single, [](const Symbol_layer& layer, Single_color& s) {
            const auto& pattern = static_cast<const Fill_layer&>(layer).get_pattern();
            if (pattern)
                s.meet(pattern_color(*pattern));
        });
    if (!single.found())
        meet_layers(symbol, Symbol_layer::marker, single, [](const Symbol_layer& layer, Single_color& s) {
            const auto& marker = static_cast<const Marker_layer&>(layer).get_marker();
            std::uint32_t marker_color = 0;
            if (marker && marker->get_single_color(marker_color))
                s.meet(marker_color);
        });
    // On false the caller's color is left as it was.
    if (!single.found() || single.mixed())
        return false;
    color = single.color();
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
