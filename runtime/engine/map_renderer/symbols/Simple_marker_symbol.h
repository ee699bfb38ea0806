#pragma once

#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"

namespace Vexa_runtimecore::Map_renderer {

// A circle, cross, diamond, square, x or triangle of one colour with an
// optional outline ("vexaSMS"). A new one is an opaque red 8-point circle.
class Simple_marker_symbol : public Marker_symbol
{
public:
    enum Style : int { circle = 0, cross = 1, diamond = 2, square = 3, x = 4, triangle = 5 };

    Simple_marker_symbol();
    Simple_marker_symbol(int style, float size, Color color);
    // A clone of the source's outline.
    Simple_marker_symbol(const Simple_marker_symbol& other);

    void assign(const Symbol& other) override;
    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Symbol> clone() const override;
    // One rasterizer symbol, stored under both indices.
    void to_cim_symbol(int index) override;

    int style() const { return style_; }
    void set_style(int style);
    const std::shared_ptr<Simple_line_symbol>& outline() const { return outline_; }
    void set_outline(std::shared_ptr<Simple_line_symbol> outline);

private:
    int style_;
    std::shared_ptr<Simple_line_symbol> outline_;
};

} // namespace Vexa_runtimecore::Map_renderer
