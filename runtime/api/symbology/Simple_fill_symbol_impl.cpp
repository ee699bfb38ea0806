#include "symbology/Simple_fill_symbol_impl.h"

#include "symbology/SymbolStyles.h"
#include "symbology/SymbolType.h"

#include "map_renderer/symbols/Simple_fill_symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Simple_fill_symbol;

Simple_fill_symbol_impl::Simple_fill_symbol_impl()
    : Fill_symbol_impl(std::make_shared<Simple_fill_symbol>())
{
    set_color(QColor(0, 0, 0, 255));
}

Simple_fill_symbol_impl::Simple_fill_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Fill_symbol_impl(engine_symbol_as<Simple_fill_symbol>(symbol))
{ }

int Simple_fill_symbol_impl::type() const
{
    return is_empty() ? SymbolTypeSimpleFillSymbol : Symbol_impl::type();
}

Symbol_impl* Simple_fill_symbol_impl::clone() const
{
    return new Simple_fill_symbol_impl(cloned_engine_symbol());
}

int Simple_fill_symbol_impl::style() const
{
    const Simple_fill_symbol* f = engine_as<Simple_fill_symbol>();
    return f ? f->style() : SimpleFillSymbolStyleSolid;
}

void Simple_fill_symbol_impl::set_style(int style)
{
    if (Simple_fill_symbol* f = engine_as<Simple_fill_symbol>())
        f->set_style(style);
}

} // namespace VexaRuntimeQt
