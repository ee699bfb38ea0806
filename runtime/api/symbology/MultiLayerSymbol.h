#pragma once

#include "symbology/Symbol.h"

namespace VexaRuntimeQt {

// A symbol of several drawing layers, read and written only as JSON (the
// engine's "vexaMultiPartCIMSymbol" form). A default one holds a new engine
// multi-layer symbol without layers, whose JSON is empty.
class MultiLayerSymbol : public Symbol
{
public:
    MultiLayerSymbol();
    explicit MultiLayerSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    MultiLayerSymbol(const Symbol& other);
};

} // namespace VexaRuntimeQt
