#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"
#include "network_analyst/directions/text/Directions_text_builder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Transportation_network;
}

namespace Vexa_runtimecore::Network_analyst {

struct Route_settings;

// The recognized items of a leg: per route element, in element order, the
// items recognized there in their order.
using Leg_items = std::vector<std::vector<std::unique_ptr<Recognized_item>>>;

// The landmarks recognizer of one style: adds its items to a leg's lists.
class Leg_landmarks
{
public:
    virtual ~Leg_landmarks() = default;
    virtual void add_items(Recognition_data& data, Leg_items& items) = 0;
};

// The phases of a leg that the engine drives but other packages hold: the
// recognition manager (recognizers, conflicts, instruction selection), the
// style's landmarks recognizer and the item geometry of the leg.
class Leg_phases
{
public:
    virtual ~Leg_phases() = default;

    // Built with the style; the engine commits it together with the style
    // and the evaluators, so a failure leaves the previous set.
    virtual std::unique_ptr<Leg_landmarks> build_landmarks(const Directions_style_config& style,
        const std::shared_ptr<Geodatabase::Transportation_network>& network, const Route_settings& settings)
        = 0;
    // Once per style, before its first leg.
    virtual void configure(
        const Directions_style_config& style, Recognition_data& data, std::int32_t network_length_units)
        = 0;
    virtual Leg_items recognize(Recognition_data& data) = 0;
    // The polylines, points and headings of the leg's items, valid while
    // data is.
    virtual Item_geometry_access item_geometry(Recognition_data& data, const Route_settings& settings,
        const std::shared_ptr<Geodatabase::Transportation_network>& network)
        = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
