#pragma once

#include "map_renderer/display/Time_extent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Graphic_base;
class Symbol;

// Changes the symbol of an observation by its age: the observation's time
// against the map's time extent. The temporal renderer asks it for every
// observation that is not a track's latest.
class Observation_ager
{
public:
    virtual ~Observation_ager() = default;
    // May change the symbol in place or replace it.
    virtual void age(const Graphic_base& graphic, std::shared_ptr<Symbol>& symbol, const Time_extent& time_extent,
        std::int64_t time) const = 0;
    virtual std::string to_json() const = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
