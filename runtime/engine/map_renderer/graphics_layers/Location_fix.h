#pragma once

#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// One reported position of the device, in map coordinates.
struct Location_fix
{
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    // NaN until known.
    double x = nan;
    double y = nan;
    // Metres; 0 when absent.
    double accuracy = 0;
    // Degrees; 0 when absent.
    double direction = 0;
    double speed = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
