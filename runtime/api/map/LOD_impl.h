#pragma once

#include <limits>

namespace VexaRuntimeQt {

// One level of detail of a tiling scheme.
struct LOD_impl
{
    int level = -1;
    double resolution = std::numeric_limits<double>::quiet_NaN();
    double scale = std::numeric_limits<double>::quiet_NaN();
};

} // namespace VexaRuntimeQt
