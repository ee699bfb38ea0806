#pragma once

#include "case_clock.h"

#include "map_renderer/graphics_layers/Location_fix.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Common {
class JSON_value;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Map_renderer {
class Map;
class Symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace Render_cases {

// The "location" member of a map/graphics case: {"fix": {"x", "y",
// "accuracy", "direction", "speed"}, "mode" (0), "default_symbol",
// "course_symbol" (display symbol JSON, optional)}. While it lives the
// graphics clock is one it moves itself, so the display's animations end
// the same way on every run.
class Location_case
{
public:
    explicit Location_case(const Vexa_runtimecore::Common::JSON_value& location);
    ~Location_case();
    Location_case(const Location_case&) = delete;
    Location_case& operator=(const Location_case&) = delete;

    // Hands the fix to the map's location display and pulses the map
    // through three seconds of animation: moves, turns and the ping end.
    void show_on(Vexa_runtimecore::Map_renderer::Map& map) const;

private:
    Case_clock m_clock { 0 };
    Vexa_runtimecore::Map_renderer::Location_fix m_fix;
    std::int32_t m_mode = 0;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> m_sp_default_symbol;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> m_sp_course_symbol;
};

} // namespace Render_cases
