#pragma once

#include "cim_rasterizer/model/Pattern.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Symbol;

// Parallel lines, drawn with the line symbol given or with a default line of
// the hatch's colour and width.
class Hatch_pattern : public Pattern
{
public:
    std::unique_ptr<Pattern> new_instance() const override { return std::make_unique<Hatch_pattern>(); }
    std::shared_ptr<Pattern> new_shared_instance() const override { return std::make_shared<Hatch_pattern>(); }
    // Throws "not a hatch pattern".
    void copy_to(Pattern& target) const override;
    int pattern_type() const override { return hatch; }

    std::uint32_t get_line_color() const { return line_color_; }
    double get_line_width() const { return line_width_; }
    // A value other than the stored one drops the default line symbol.
    void set_line_color(std::uint32_t color);
    void set_line_width(double width);
    void set_line_symbol(std::shared_ptr<Symbol> symbol) { line_symbol_ = std::move(symbol); }
    // The line symbol given, or else the default one: a butt, mitred line of
    // the hatch's width and colour, built on first request and kept.
    std::shared_ptr<Symbol> get_line_symbol();
    // What get_line_symbol answers, without keeping the default one: that is
    // made for the caller until get_line_symbol made it.
    std::shared_ptr<Symbol> get_drawn_line_symbol() const;

    double rotation = 0;
    double separation = 0;
    double offsetX = 0;
    double offsetY = 0;

private:
    std::uint32_t line_color_ = 0;
    double line_width_ = 0;
    std::shared_ptr<Symbol> line_symbol_;
    std::shared_ptr<Symbol> default_line_symbol_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
