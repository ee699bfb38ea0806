/*
 * Passes the route task's language, leg and unit requests on to one directions engine, which holds
 * the working state; the network is kept here as well, to look up the directions time attribute.
 */
#include "network_analyst/solver/Directions_generator.h"

#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/records/Route_settings.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

// network_ takes its copy before the parameter is moved into the engine. Members initialise in
// declaration order, so declaring engine_ first would leave network_ null.
Directions_generator::Directions_generator(
    std::shared_ptr<Geodatabase::Transportation_network> network, const std::string& language_content)
    : network_(network)
    , engine_(std::move(network))
{
    if (!language_content.empty())
        engine_.set_language_text(language_content);
}

void Directions_generator::set_language_content(const std::string& content)
{
    engine_.set_language_text(content);
}

std::string Directions_generator::get_language_name() const
{
    const Directions_language_resources* language = engine_.language();
    return language ? language->language_id : std::string();
}

std::vector<Directions_item> Directions_generator::generate(const Traversal_result& traversal, std::int32_t from_stop,
    std::int32_t to_stop, const std::vector<std::int32_t>& stop_sequence, const Route_settings& settings)
{
    return engine_.generate_leg(traversal, from_stop, to_stop, stop_sequence, settings);
}

std::int32_t Directions_generator::get_time_attribute_units(const Route_settings& settings) const
{
    const auto& definition = network_->definition();
    const std::int32_t index = definition.attribute_index(settings.directions_time_attribute_name);
    // The sign is tested before the cast, as a negative index would become a huge one.
    return index < 0 ? 0 : definition.attributes[static_cast<std::size_t>(index)].units;
}

} // namespace Vexa_runtimecore::Network_analyst
