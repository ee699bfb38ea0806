/*
 * Gives each fill symbol an outline of its own when copied or assigned, by cloning the source's,
 * while set_outline keeps the very pointer it is given. Drawing code gets the outline as extra
 * layers after the fill's.
 */
#include "map_renderer/symbols/Fill_symbol.h"

#include "cim_rasterizer/model/Symbol.h"

namespace Vexa_runtimecore::Map_renderer {

Fill_symbol::Fill_symbol(int type, Color color)
    : Symbol_2D(type, color)
{
    set_aux_flag(true);
}

Fill_symbol::Fill_symbol(const Fill_symbol& other)
    : Symbol_2D(other)
    , outline_(other.outline_ ? other.outline_->clone() : nullptr)
{
    set_aux_flag(true);
}

void Fill_symbol::set_outline(std::shared_ptr<Symbol> outline)
{
    outline_ = std::move(outline);
    invalidate();
}

void Fill_symbol::assign_fill(const Fill_symbol& other)
{
    Symbol::assign(other);
    outline_ = other.outline_ ? other.outline_->clone() : nullptr;
    // Set after the base assignment, so the flag ends up true whatever that did.
    set_aux_flag(true);
}

void Fill_symbol::append_outline_layers(Cim_rasterizer::Symbol& symbol, int index) const
{
    if (!outline_)
        return;
    const auto outline_symbol = outline_->rasterizer_symbol(index);
    for (std::size_t i = 0; i < outline_symbol->get_layer_count(); ++i)
        symbol.add_layer(outline_symbol->get_layer(i));
}

} // namespace Vexa_runtimecore::Map_renderer
