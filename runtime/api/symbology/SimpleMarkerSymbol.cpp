#include "symbology/SimpleMarkerSymbol.h"

#include "symbology/Simple_marker_symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include "map_renderer/symbols/Simple_line_symbol.h"

namespace VexaRuntimeQt {

SimpleMarkerSymbol::SimpleMarkerSymbol()
    : MarkerSymbol(new Simple_marker_symbol_impl())
{ }

SimpleMarkerSymbol::SimpleMarkerSymbol(const QColor& color, int size, SimpleMarkerSymbolStyle style)
    : MarkerSymbol(new Simple_marker_symbol_impl(color, static_cast<float>(size), style))
{ }

SimpleMarkerSymbol::SimpleMarkerSymbol(
    const QColor& color, int size, SimpleMarkerSymbolStyle style, const SimpleLineSymbol& outline)
    : SimpleMarkerSymbol(color, size, style)
{
    setOutline(outline);
}

SimpleMarkerSymbol::SimpleMarkerSymbol(Symbol_impl* impl)
    : MarkerSymbol(impl)
{ }

SimpleMarkerSymbol::SimpleMarkerSymbol(const Symbol& other)
    : MarkerSymbol(other)
{ }

QColor SimpleMarkerSymbol::color() const
{
    const auto* impl = impl_as<Simple_marker_symbol_impl>();
    return impl ? impl->color() : QColor();
}

void SimpleMarkerSymbol::setColor(const QColor& color)
{
    if (auto* impl = own_impl_as<Simple_marker_symbol_impl>())
        impl->set_color(color);
}

int SimpleMarkerSymbol::size() const
{
    const auto* impl = impl_as<Simple_marker_symbol_impl>();
    return impl ? impl->size() : 0;
}

void SimpleMarkerSymbol::setSize(int size)
{
    if (auto* impl = own_impl_as<Simple_marker_symbol_impl>())
        impl->set_size(size);
}

SimpleMarkerSymbolStyle SimpleMarkerSymbol::style() const
{
    const auto* impl = impl_as<Simple_marker_symbol_impl>();
    return static_cast<SimpleMarkerSymbolStyle>(impl ? impl->style() : SimpleMarkerSymbolStyleCircle);
}

void SimpleMarkerSymbol::setStyle(SimpleMarkerSymbolStyle style)
{
    if (auto* impl = own_impl_as<Simple_marker_symbol_impl>())
        impl->set_style(style);
}

SimpleLineSymbol SimpleMarkerSymbol::outline() const
{
    const auto* impl = impl_as<Simple_marker_symbol_impl>();
    if (!impl || impl->is_empty())
        return SimpleLineSymbol();
    return SimpleLineSymbol(symbol_from_engine(impl->outline()));
}

void SimpleMarkerSymbol::setOutline(const SimpleLineSymbol& outline)
{
    auto* impl = own_impl_as<Simple_marker_symbol_impl>();
    if (!impl)
        return;
    const Symbol_impl* line = outline.get_impl();
    impl->set_outline(
        line ? engine_symbol_as<Vexa_runtimecore::Map_renderer::Simple_line_symbol>(line->engine_symbol()) : nullptr);
}

} // namespace VexaRuntimeQt
