#pragma once

#include "map_renderer/symbols/Fill_symbol.h"

namespace Vexa_runtimecore::Map_renderer {

// An area filled solid, with a hatch or not at all ("vexaSFS"). A new one is
// transparent black, solid, without outline.
class Simple_fill_symbol : public Fill_symbol
{
public:
    enum Style : int {
        backward_diagonal = 0,
        cross = 1,
        diagonal_cross = 2,
        forward_diagonal = 3,
        horizontal = 4,
        null = 5,
        solid = 6,
        vertical = 7,
    };

    Simple_fill_symbol();
    Simple_fill_symbol(const Simple_fill_symbol& other) = default;

    void assign(const Symbol& other) override;
    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Symbol> clone() const override;
    // The fill, then the outline's layers of the same index, shared.
    void to_cim_symbol(int index) override;

    int style() const { return style_; }
    void set_style(int style);

private:
    int style_ = solid;
};

} // namespace Vexa_runtimecore::Map_renderer
