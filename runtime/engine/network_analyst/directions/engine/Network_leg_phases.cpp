/*
 * Runs the phases of a leg directly over the transportation network. The style goes into the
 * recognition manager through configure, and recognize hands that same manager the recognition
 * data to turn into items, so these two methods share the one piece of state held here. The
 * landmark and geometry methods keep nothing in the object: each builds its helper from its
 * arguments and returns it to the caller. Both take the spatial reference from the network's
 * definition on each call.
 */
#include "network_analyst/directions/engine/Network_leg_phases.h"

#include "network_analyst/directions/recognition/Landmarks_recognizer.h"
#include "network_analyst/directions/text/Item_geometry_builder.h"
#include "network_analyst/directions/text/item_headings.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/records/Route_settings.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// Null for a network that names no reference.
std::shared_ptr<Geometry::Spatial_reference> network_reference(const Geodatabase::Transportation_network& network)
{
    // Only a positive identifier is looked up; 0 and negative values give null, which is passed on
    // to the helpers as it is.
    const std::int32_t wkid = network.definition().spatial_reference_id;
    return wkid > 0 ? Geometry::Spatial_reference::create_from_wkid(wkid) : nullptr;
}

// Fits a recognizer to the landmarks interface and owns it, so the recognizer lives exactly as
// long as the object handed to the caller.
class Network_landmarks final : public Leg_landmarks
{
public:
    explicit Network_landmarks(std::unique_ptr<Landmarks_recognizer> recognizer)
        : recognizer_(std::move(recognizer))
    { }

    void add_items(Recognition_data& data, Leg_items& items) override { recognizer_->run(data, items); }

private:
    std::unique_ptr<Landmarks_recognizer> recognizer_;
};

} // namespace

std::unique_ptr<Leg_landmarks> Network_leg_phases::build_landmarks(const Directions_style_config& style,
    const std::shared_ptr<Geodatabase::Transportation_network>& network, const Route_settings&)
{
    auto recognizer = build_landmarks_recognizer(style.landmarks, network->definition().directions.source_directions,
        network->database(), network_reference(*network));
    // A style or network without spatial landmark sources has nothing to
    // add to any leg.
    if (recognizer->recognizers().empty())
        return nullptr;
    return std::make_unique<Network_landmarks>(std::move(recognizer));
}

void Network_leg_phases::configure(
    const Directions_style_config& style, Recognition_data& data, std::int32_t network_length_units)
{
    manager_.configure(style, data, network_length_units);
}

Leg_items Network_leg_phases::recognize(Recognition_data& data)
{
    return manager_.run(data);
}

Item_geometry_access Network_leg_phases::item_geometry(Recognition_data& data, const Route_settings& settings,
    const std::shared_ptr<Geodatabase::Transportation_network>& network)
{
    // Shared by the accessors, which the text builder calls while data
    // lives.
    const auto builder = std::make_shared<Item_geometry_builder>(
        data, settings.output_lines, network_reference(*network), settings.output_spatial_reference);
    Item_geometry_access access;
    // Each of these two lambdas holds its own copy of the shared pointer, so the builder outlives
    // this method and goes away with the last accessor that uses it.
    access.item_polyline = [builder](const Recognized_item& item) { return builder->item_polyline(item); };
    access.event_point = [builder](const Recognized_item& item) -> Item_geometry_access::Geometry_handle {
        return builder->event_point(item);
    };
    // This accessor captures data by reference and so must not be called once data is gone. An
    // item without a polyline still gets a heading, taken from the recognition data instead.
    access.heading = [&data](const Recognized_item& item, const Item_geometry_access::Geometry_handle& polyline) {
        return polyline ? geometry_heading(*polyline) : shape_heading(data, item);
    };
    access.maneuver_type_from_turn_angle = maneuver_type_from_turn_angle;
    return access;
}

} // namespace Vexa_runtimecore::Network_analyst
