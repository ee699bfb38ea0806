/*
 * Copies hatch patterns and supplies the symbol their lines are drawn with: the one given, or else
 * a default stroke built from the stored width and colour. That default is cached, so the colour
 * and width setters drop it when their value changes. Both symbol getters prefer the given symbol,
 * and only the non-const one stores a default it had to build.
 */
#include "cim_rasterizer/model/Hatch_pattern.h"

#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Hatch_pattern::copy_to(Pattern& target) const
{
    auto& hatch_target = target_of_kind<Hatch_pattern>(target, target.pattern_type(), hatch, "not a hatch pattern");
    hatch_target.set_line_color(line_color_);
    hatch_target.set_line_width(line_width_);
    hatch_target.line_symbol_ = shared_clone(line_symbol_);
    hatch_target.rotation = rotation;
    hatch_target.separation = separation;
    hatch_target.offsetX = offsetX;
    hatch_target.offsetY = offsetY;
    // Assigned after the setters above, because they can reset the target's default symbol.
    hatch_target.default_line_symbol_ = shared_clone(default_line_symbol_);
}

void Hatch_pattern::set_line_color(std::uint32_t color)
{
    if (color != line_color_)
        default_line_symbol_.reset();
    line_color_ = color;
}

void Hatch_pattern::set_line_width(double width)
{
    // Compared as values: a NaN width is never equal, so it always drops.
    if (!(width == line_width_))
        default_line_symbol_.reset();
    line_width_ = width;
}

std::shared_ptr<Symbol> Hatch_pattern::get_line_symbol()
{
    // A default is built only when neither symbol exists, so repeated calls return the same object
    // until a setter drops it.
    if (!line_symbol_ && !default_line_symbol_)
        default_line_symbol_ = get_drawn_line_symbol();
    return line_symbol_ ? line_symbol_ : default_line_symbol_;
}

std::shared_ptr<Symbol> Hatch_pattern::get_drawn_line_symbol() const
{
    if (line_symbol_)
        return line_symbol_;
    if (default_line_symbol_)
        return default_line_symbol_;
    // This method is const and keeps nothing: two calls before get_line_symbol give two separate
    // symbols.
    auto symbol = Symbol::create();
    symbol->add_layer(std::make_shared<Stroke_layer>(
        std::make_shared<Stroke>(line_width_, line_color_, Stroke::butt, Stroke::miter)));
    return symbol;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
