#pragma once

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {
class Overrides;
class Symbol;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Map_renderer {

// A rasterizer symbol to draw with its overrides (none when empty), shared
// with the symbol that made it.
struct Draw_item
{
    std::shared_ptr<Cim_rasterizer::Symbol> symbol;
    std::shared_ptr<Cim_rasterizer::Overrides> overrides;
};

using Draw_items = std::vector<Draw_item>;

// The angle brought into [0, 360) by whole turns; NaN stays NaN.
double whole_turn_angle(double angle);

} // namespace Vexa_runtimecore::Map_renderer
