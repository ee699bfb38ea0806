#include "symbology/SimpleFillSymbol.h"

#include "symbology/Simple_fill_symbol_impl.h"

namespace VexaRuntimeQt {

SimpleFillSymbol::SimpleFillSymbol()
    : FillSymbol(new Simple_fill_symbol_impl())
{ }

SimpleFillSymbol::SimpleFillSymbol(const QColor& color, SimpleFillSymbolStyle style, const SimpleLineSymbol& outline)
    : FillSymbol(new Simple_fill_symbol_impl())
{
    setColor(color);
    setStyle(style);
    setOutline(outline);
}

SimpleFillSymbol::SimpleFillSymbol(Symbol_impl* impl)
    : FillSymbol(impl)
{ }

SimpleFillSymbol::SimpleFillSymbol(const Symbol& other)
    : FillSymbol(other)
{ }

SimpleFillSymbolStyle SimpleFillSymbol::style() const
{
    const auto* impl = impl_as<Simple_fill_symbol_impl>();
    return static_cast<SimpleFillSymbolStyle>(impl ? impl->style() : SimpleFillSymbolStyleSolid);
}

void SimpleFillSymbol::setStyle(SimpleFillSymbolStyle style)
{
    if (auto* impl = own_impl_as<Simple_fill_symbol_impl>())
        impl->set_style(style);
}

} // namespace VexaRuntimeQt
