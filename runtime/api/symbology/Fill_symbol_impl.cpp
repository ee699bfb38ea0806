/*
 * Reads and changes the colour and outline of an engine fill symbol, which may be absent. Each
 * accessor goes through fill() and tests it for null, so an empty implementation gives defaults
 * and ignores changes.
 */
#include "symbology/Fill_symbol_impl.h"

#include "symbology/SymbolType.h"
#include "symbology/packed_color.h"

#include "map_renderer/symbols/Fill_symbol.h"
#include "map_renderer/symbols/Line_symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Color;
using Vexa_runtimecore::Map_renderer::Fill_symbol;

Fill_symbol_impl::Fill_symbol_impl() = default;

// A symbol of another kind is not kept, which leaves this implementation empty.
Fill_symbol_impl::Fill_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Symbol_impl(engine_symbol_as<Fill_symbol>(symbol))
{ }

Fill_symbol* Fill_symbol_impl::fill() const
{
    return engine_as<Fill_symbol>();
}

int Fill_symbol_impl::type() const
{
    return SymbolTypeFillSymbol;
}

Symbol_impl* Fill_symbol_impl::clone() const
{
    return new Fill_symbol_impl(cloned_engine_symbol());
}

QColor Fill_symbol_impl::color() const
{
    const Fill_symbol* f = fill();
    return f ? color_from_packed(f->color().value) : QColor(0, 0, 0, 255);
}

void Fill_symbol_impl::set_color(const QColor& color)
{
    // Setting red on an empty implementation stores nothing, and color() still returns opaque
    // black afterwards; no engine symbol is created on demand.
    if (Fill_symbol* f = fill())
        f->set_color(Color(packed_color(color)));
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> Fill_symbol_impl::outline() const
{
    const Fill_symbol* f = fill();
    return f ? f->outline() : nullptr;
}

void Fill_symbol_impl::set_outline(std::shared_ptr<Vexa_runtimecore::Map_renderer::Line_symbol> outline)
{
    if (Fill_symbol* f = fill())
        f->set_outline(std::move(outline));
}

} // namespace VexaRuntimeQt
