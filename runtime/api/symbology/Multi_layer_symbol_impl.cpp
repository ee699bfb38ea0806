#include "symbology/Multi_layer_symbol_impl.h"

#include "symbology/SymbolType.h"

#include "map_renderer/symbols/CIM_symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::CIM_symbol;

// The multi-part kind: it writes the "vexaMultiPartCIMSymbol" form that the
// symbol factory reads back, also after reading a single CIM document.
Multi_layer_symbol_impl::Multi_layer_symbol_impl()
    : Symbol_impl(Vexa_runtimecore::Map_renderer::create_cim_symbol(CIM_symbol::multi_part))
{ }

Multi_layer_symbol_impl::Multi_layer_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Symbol_impl(engine_symbol_as<CIM_symbol>(symbol))
{ }

int Multi_layer_symbol_impl::type() const
{
    return SymbolTypeMultiLayerSymbol;
}

Symbol_impl* Multi_layer_symbol_impl::clone() const
{
    return new Multi_layer_symbol_impl(cloned_engine_symbol());
}

} // namespace VexaRuntimeQt
