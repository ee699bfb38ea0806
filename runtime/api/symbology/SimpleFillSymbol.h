#pragma once

#include "symbology/FillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SymbolStyles.h"

namespace VexaRuntimeQt {

// An area filled solid, hatched or not at all. A default one is solid
// opaque black without outline.
class SimpleFillSymbol : public FillSymbol
{
public:
    SimpleFillSymbol();
    // The outline is shared, as by setOutline.
    SimpleFillSymbol(const QColor& color, SimpleFillSymbolStyle style, const SimpleLineSymbol& outline);
    explicit SimpleFillSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    SimpleFillSymbol(const Symbol& other);

    // Solid when empty.
    SimpleFillSymbolStyle style() const;
    void setStyle(SimpleFillSymbolStyle style);
};

} // namespace VexaRuntimeQt
