#pragma once

#include "network_analyst/directions/engine/Directions_engine.h"
#include "network_analyst/directions/text/Directions_item.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Transportation_network;
}

namespace Vexa_runtimecore::Network_analyst {

class Traversal_result;
struct Route_settings;

// The route task's hand-over of each solved leg to the directions engine.
// The engine keeps the language, the style and its evaluators between legs
// and solves and rebuilds them only when the language or the directions
// time attribute changes; every failure reaches the caller as a
// Network_analyst_exception. Not reentrant: the route task serialises all
// calls under its directions lock.
class Directions_generator
{
public:
    // An empty content leaves the generator without a language until one
    // is set.
    explicit Directions_generator(
        std::shared_ptr<Geodatabase::Transportation_network> network, const std::string& language_content = {});

    // Parsed at the next leg that asks for directions. The empty content
    // is refused (type 0, "JSON-content is empty.", kind 26).
    void set_language_content(const std::string& content);
    // The current language's name; empty until a leg parsed one.
    std::string get_language_name() const;

    // The leg's items from the first to the last stop (indices into the
    // settings' stops) in the given stop order; none when the settings ask
    // for no directions.
    std::vector<Directions_item> generate(const Traversal_result& traversal, std::int32_t from_stop,
        std::int32_t to_stop, const std::vector<std::int32_t>& stop_sequence, const Route_settings& settings);

    // The units of the settings' directions time attribute; 0 when the
    // network has no attribute of that name.
    std::int32_t get_time_attribute_units(const Route_settings& settings) const;

    // The cumulative value of the directions length attribute at the leg's
    // first stop; the solve sets it before a leg and back to 0 after.
    void set_starting_length(double length) noexcept { engine_.leg_start_value = length; }
    double starting_length() const noexcept { return engine_.leg_start_value; }

    const Directions_engine& engine() const noexcept { return engine_; }

private:
    std::shared_ptr<Geodatabase::Transportation_network> network_;
    Directions_engine engine_;
};

} // namespace Vexa_runtimecore::Network_analyst
