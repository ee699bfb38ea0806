#pragma once

#include "symbology/Symbol.h"
#include "symbology/SymbolStyles.h"

namespace VexaRuntimeQt {

// A symbol drawn at points: its rotation, offsets, anchors, angle alignment
// and size, all in the engine marker. A default MarkerSymbol is empty (there
// is no engine symbol for the abstract marker); getters of an empty one
// answer 0.
class MarkerSymbol : public Symbol
{
public:
    MarkerSymbol();
    explicit MarkerSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    MarkerSymbol(const Symbol& other);

    virtual float angle() const;
    virtual void setAngle(float angle);
    virtual float xOffset() const;
    virtual void setXOffset(float xOffset);
    virtual float yOffset() const;
    virtual void setYOffset(float yOffset);
    // Both at once: the engine signals one change.
    virtual void setOffset(float xOffset, float yOffset);
    virtual float xAnchor() const;
    virtual void setXAnchor(float xAnchor);
    virtual float yAnchor() const;
    virtual void setYAnchor(float yAnchor);
    virtual MarkerAngleAlignment alignment() const;
    virtual void setAlignment(MarkerAngleAlignment alignment);

    float width() const;
    void setWidth(float width);
    float height() const;
    void setHeight(float height);
};

} // namespace VexaRuntimeQt
