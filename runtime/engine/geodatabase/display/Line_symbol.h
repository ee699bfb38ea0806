#pragma once

#include "geodatabase/display/Symbol.h"

namespace Vexa_runtimecore::Geodatabase {

// A symbol drawn along lines, with its width in points.
class Line_symbol : public Symbol
{
public:
    float width() const { return width_; }
    // Stores the width and drops the drawing form only when the width in
    // display pixels, rounded up to the next half pixel, changes: a change
    // that draws the same is not worth converting the symbol again, and the
    // stored width then stays as it was.
    void set_width(float width);

protected:
    Line_symbol() = default;

private:
    float width_ = 1.0f;
};

} // namespace Vexa_runtimecore::Geodatabase
