#pragma once

#include "symbology/LineSymbol.h"
#include "symbology/SymbolStyles.h"

namespace VexaRuntimeQt {

// A line of one colour, solid, dashed, dotted or not drawn. A default one is
// solid, opaque black and 1 point wide.
class SimpleLineSymbol : public LineSymbol
{
public:
    SimpleLineSymbol();
    SimpleLineSymbol(const QColor& color, float width, SimpleLineSymbolStyle style);
    explicit SimpleLineSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    SimpleLineSymbol(const Symbol& other);

    // Solid when empty.
    SimpleLineSymbolStyle style() const;
    void setStyle(SimpleLineSymbolStyle style);
};

} // namespace VexaRuntimeQt
