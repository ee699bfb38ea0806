#pragma once

#include "map_renderer/renderers/Class_break_info.h"

namespace VexaRuntimeQt {

// One class break in the engine's own entry form, and whether its minimum
// was given (only then is it written to JSON).
struct Class_break_info_impl
{
    bool minimum_set = false;
    Vexa_runtimecore::Map_renderer::Class_break_info info;
};

} // namespace VexaRuntimeQt
