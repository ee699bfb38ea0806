/*
 * Gives the Symbol base its implementation: a new multi-layer one, one supplied by the caller, or
 * another value's.
 */
#include "symbology/MultiLayerSymbol.h"

#include "symbology/Multi_layer_symbol_impl.h"

namespace VexaRuntimeQt {

MultiLayerSymbol::MultiLayerSymbol()
    : Symbol(new Multi_layer_symbol_impl())
{ }

MultiLayerSymbol::MultiLayerSymbol(Symbol_impl* impl)
    : Symbol(impl)
{ }

MultiLayerSymbol::MultiLayerSymbol(const Symbol& other)
    : Symbol(other)
{ }

} // namespace VexaRuntimeQt
