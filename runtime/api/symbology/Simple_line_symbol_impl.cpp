#include "symbology/Simple_line_symbol_impl.h"

#include "symbology/SymbolStyles.h"
#include "symbology/SymbolType.h"
#include "symbology/packed_color.h"

#include "map_renderer/symbols/Simple_line_symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Color;
using Vexa_runtimecore::Map_renderer::Simple_line_symbol;

Simple_line_symbol_impl::Simple_line_symbol_impl()
    : Line_symbol_impl(std::make_shared<Simple_line_symbol>())
{
    set_style(SimpleLineSymbolStyleSolid);
    set_color(QColor(0, 0, 0, 255));
    set_width(1.0f);
}

Simple_line_symbol_impl::Simple_line_symbol_impl(const QColor& color, float width, int style)
    : Line_symbol_impl(std::make_shared<Simple_line_symbol>(Color(packed_color(color)), width, style))
{ }

Simple_line_symbol_impl::Simple_line_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Line_symbol_impl(engine_symbol_as<Simple_line_symbol>(symbol))
{ }

int Simple_line_symbol_impl::type() const
{
    return is_empty() ? SymbolTypeSimpleLineSymbol : Symbol_impl::type();
}

Symbol_impl* Simple_line_symbol_impl::clone() const
{
    return new Simple_line_symbol_impl(cloned_engine_symbol());
}

int Simple_line_symbol_impl::style() const
{
    const Simple_line_symbol* l = engine_as<Simple_line_symbol>();
    return l ? l->style() : SimpleLineSymbolStyleSolid;
}

void Simple_line_symbol_impl::set_style(int style)
{
    if (Simple_line_symbol* l = engine_as<Simple_line_symbol>())
        l->set_style(style);
}

} // namespace VexaRuntimeQt
