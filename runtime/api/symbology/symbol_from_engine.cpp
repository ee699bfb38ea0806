#include "symbology/symbol_from_engine.h"

#include "symbology/Multi_layer_symbol_impl.h"
#include "symbology/Picture_marker_symbol_impl.h"
#include "symbology/Simple_fill_symbol_impl.h"
#include "symbology/Simple_line_symbol_impl.h"
#include "symbology/Simple_marker_symbol_impl.h"
#include "symbology/Text_symbol_impl.h"

#include "map_renderer/symbols/Symbol.h"

namespace VexaRuntimeQt {

namespace Symbol_type = Vexa_runtimecore::Map_renderer::Symbol_type;

Symbol symbol_from_engine(std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol)
{
    if (!symbol)
        return Symbol();
    switch (symbol->type()) {
    case Symbol_type::simple_fill:
        return Symbol(new Simple_fill_symbol_impl(symbol));
    case Symbol_type::cim:
        return Symbol(new Multi_layer_symbol_impl(symbol));
    case Symbol_type::simple_line:
        return Symbol(new Simple_line_symbol_impl(symbol));
    case Symbol_type::simple_marker:
        return Symbol(new Simple_marker_symbol_impl(symbol));
    case Symbol_type::picture_marker:
        return Symbol(new Picture_marker_symbol_impl(symbol));
    case Symbol_type::text:
    case Symbol_type::texture_font:
        return Symbol(new Text_symbol_impl(symbol));
    default:
        return Symbol();
    }
}

} // namespace VexaRuntimeQt
