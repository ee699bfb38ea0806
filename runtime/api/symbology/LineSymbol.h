#pragma once

#include "symbology/Symbol.h"

namespace VexaRuntimeQt {

// A symbol drawn along lines: its colour and width. A default LineSymbol is
// empty; getters of an empty one answer an invalid colour and width 0.
class LineSymbol : public Symbol
{
public:
    LineSymbol();
    explicit LineSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    LineSymbol(const Symbol& other);
    LineSymbol(Symbol&& other) noexcept;

    QColor color() const;
    void setColor(const QColor& color);
    float width() const;
    void setWidth(float width);
};

} // namespace VexaRuntimeQt
