#pragma once

#include "symbology/LineSymbol.h"

namespace VexaRuntimeQt {

// A symbol that fills areas: its colour and its outline. A default
// FillSymbol is empty; its colour then reads opaque black and its outline an
// empty LineSymbol.
class FillSymbol : public Symbol
{
public:
    FillSymbol();
    explicit FillSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    FillSymbol(const Symbol& other);

    QColor color() const;
    void setColor(const QColor& color);
    // The fill's own outline, shared: editing it edits the fill's. Empty
    // when there is none.
    LineSymbol outline() const;
    // The outline's engine line symbol becomes the fill's, shared; an empty
    // symbol, or one that is no line symbol, clears the outline.
    void setOutline(const LineSymbol& outline);
};

} // namespace VexaRuntimeQt
