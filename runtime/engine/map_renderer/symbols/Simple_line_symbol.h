#pragma once

#include "map_renderer/symbols/Line_symbol.h"

namespace Vexa_runtimecore::Map_renderer {

// A line of one colour in a solid, dashed, dotted or null style ("vexaSLS").
// A new one is opaque red, 1 point wide and solid.
class Simple_line_symbol : public Line_symbol
{
public:
    enum Style : int { dash = 0, dash_dot = 1, dash_dot_dot = 2, dot = 3, null = 4, solid = 5 };

    Simple_line_symbol();
    Simple_line_symbol(Color color, float width, int style);
    Simple_line_symbol(const Simple_line_symbol& other);

    // Copies a simple line's settings; the cached rasterizer symbols stay.
    void assign(const Symbol& other) override;
    // "width" replaces the width only when it draws another half pixel.
    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Symbol> clone() const override;
    void to_cim_symbol(int index) override;

    int style() const { return style_; }
    // The aux flag follows: false only for the null style.
    void set_style(int style);

private:
    int style_;
};

} // namespace Vexa_runtimecore::Map_renderer
