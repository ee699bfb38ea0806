/*
 * Gives a Symbol value its fill colour and outline by forwarding to a Fill_symbol_impl. Since any
 * Symbol can be converted to a FillSymbol, the implementation may be of another kind; getters then
 * return defaults and setters do nothing.
 */
#include "symbology/FillSymbol.h"

#include "symbology/Fill_symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include "map_renderer/symbols/Line_symbol.h"

namespace VexaRuntimeQt {

FillSymbol::FillSymbol()
    : Symbol(new Fill_symbol_impl())
{ }

FillSymbol::FillSymbol(Symbol_impl* impl)
    : Symbol(impl)
{ }

FillSymbol::FillSymbol(const Symbol& other)
    : Symbol(other)
{ }

QColor FillSymbol::color() const
{
    const auto* impl = impl_as<Fill_symbol_impl>();
    return impl ? impl->color() : QColor(0, 0, 0, 255);
}

void FillSymbol::setColor(const QColor& color)
{
    if (auto* impl = own_impl_as<Fill_symbol_impl>())
        impl->set_color(color);
}

LineSymbol FillSymbol::outline() const
{
    const auto* impl = impl_as<Fill_symbol_impl>();
    if (!impl || impl->is_empty())
        return LineSymbol();
    return LineSymbol(symbol_from_engine(impl->outline()));
}

void FillSymbol::setOutline(const LineSymbol& outline)
{
    auto* impl = own_impl_as<Fill_symbol_impl>();
    if (!impl)
        return;
    const Symbol_impl* line = outline.get_impl();
    // A null line symbol is passed on deliberately: it is how an empty or non-line outline clears
    // the fill's.
    impl->set_outline(
        line ? engine_symbol_as<Vexa_runtimecore::Map_renderer::Line_symbol>(line->engine_symbol()) : nullptr);
}

} // namespace VexaRuntimeQt
