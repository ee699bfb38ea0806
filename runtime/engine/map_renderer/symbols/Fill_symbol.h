#pragma once

#include "map_renderer/symbols/Symbol_2D.h"

#include <memory>

namespace Vexa_runtimecore::Map_renderer {

// A symbol that fills areas, with an optional outline of any symbol kind.
class Fill_symbol : public Symbol_2D
{
public:
    const std::shared_ptr<Symbol>& outline() const { return outline_; }
    // Stored every time; the cached rasterizer symbols are dropped.
    void set_outline(std::shared_ptr<Symbol> outline);

protected:
    Fill_symbol(int type, Color color);
    // A clone of the source's outline.
    Fill_symbol(const Fill_symbol& other);
    // The Symbol fields, a clone of the source's outline, aux flag true.
    void assign_fill(const Fill_symbol& other);
    // The layers of the outline's rasterizer symbol of the index, shared,
    // on top of `symbol`'s; nothing without an outline.
    void append_outline_layers(Cim_rasterizer::Symbol& symbol, int index) const;

private:
    std::shared_ptr<Symbol> outline_;
};

} // namespace Vexa_runtimecore::Map_renderer
