#include "symbology/SimpleLineSymbol.h"

#include "symbology/Simple_line_symbol_impl.h"

namespace VexaRuntimeQt {

SimpleLineSymbol::SimpleLineSymbol()
    : LineSymbol(new Simple_line_symbol_impl())
{ }

SimpleLineSymbol::SimpleLineSymbol(const QColor& color, float width, SimpleLineSymbolStyle style)
    : LineSymbol(new Simple_line_symbol_impl(color, width, style))
{ }

SimpleLineSymbol::SimpleLineSymbol(Symbol_impl* impl)
    : LineSymbol(impl)
{ }

SimpleLineSymbol::SimpleLineSymbol(const Symbol& other)
    : LineSymbol(other)
{ }

SimpleLineSymbolStyle SimpleLineSymbol::style() const
{
    const auto* impl = impl_as<Simple_line_symbol_impl>();
    return static_cast<SimpleLineSymbolStyle>(impl ? impl->style() : SimpleLineSymbolStyleSolid);
}

void SimpleLineSymbol::setStyle(SimpleLineSymbolStyle style)
{
    if (auto* impl = own_impl_as<Simple_line_symbol_impl>())
        impl->set_style(style);
}

} // namespace VexaRuntimeQt
