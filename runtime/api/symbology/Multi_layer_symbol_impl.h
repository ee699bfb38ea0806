#pragma once

#include "symbology/Symbol_impl.h"

namespace VexaRuntimeQt {

// An engine multi-layer (CIM) symbol, read and written only as JSON; its type
// is the multi-layer code whatever it holds.
class Multi_layer_symbol_impl : public Symbol_impl
{
public:
    // A new engine multi-part symbol without parts.
    Multi_layer_symbol_impl();
    // Keeps the symbol when it is an engine multi-layer symbol.
    explicit Multi_layer_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    int type() const override;
    Symbol_impl* clone() const override;
};

} // namespace VexaRuntimeQt
