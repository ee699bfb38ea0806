#pragma once

#include "symbology/MarkerSymbol.h"
#include "symbology/SimpleLineSymbol.h"

namespace VexaRuntimeQt {

// A circle, cross, diamond, square, x or triangle of one colour with an
// optional outline. A default one is an opaque red circle of size 8 without
// outline.
class SimpleMarkerSymbol : public MarkerSymbol
{
public:
    SimpleMarkerSymbol();
    // Width and height both `size`.
    SimpleMarkerSymbol(const QColor& color, int size, SimpleMarkerSymbolStyle style);
    // The outline is shared, as by setOutline.
    SimpleMarkerSymbol(const QColor& color, int size, SimpleMarkerSymbolStyle style, const SimpleLineSymbol& outline);
    explicit SimpleMarkerSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    SimpleMarkerSymbol(const Symbol& other);

    // Invalid when empty.
    QColor color() const;
    void setColor(const QColor& color);
    // The width truncated toward zero.
    int size() const;
    // Width and height.
    void setSize(int size);
    // Circle when empty.
    SimpleMarkerSymbolStyle style() const;
    void setStyle(SimpleMarkerSymbolStyle style);
    // The marker's own outline, shared: editing it edits the marker's. Empty
    // when the marker has none; a new default line for an empty marker.
    SimpleLineSymbol outline() const;
    // The outline's engine simple line becomes the marker's, shared; an empty
    // symbol, or one that holds no simple line, clears the outline.
    void setOutline(const SimpleLineSymbol& outline);
};

} // namespace VexaRuntimeQt
