/*
 * Checks a route's stops before the solve and locates them on the network view. The count and
 * spatial reference checks come first; then the impedance must prove to be a cost attribute before
 * a locator is built from the settings. Locating writes into the settings' own stops, and the loop
 * after it reads those results, so the order matters. Each located stop is tested on its edge or
 * junction, and the failing stop indices are gathered into one list per problem kind.
 */
#include "network_analyst/locations/stop_checks.h"

#include "network_analyst/locations/Network_locator.h"
#include "network_analyst/locations/problem_lists.h"
#include "network_analyst/network/network_enumerations.h"

#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

bool has_wkid(const std::shared_ptr<Geometry::Spatial_reference>& reference)
{
    return reference && reference->get_wkid() != 0;
}

// Whether the stop can use some direction it may take, and whether only
// under a penalty.
struct Stop_usability
{
    bool usable = false;
    bool soft = false;
};

// Looks at both directed elements of the stop's edge, drops those the curb approach rules out and
// asks the view for the traversal factor of the rest. With neither direction left, the result
// keeps its defaults and the stop counts as not usable.
Stop_usability edge_usability(Gdb::Transportation_network_view& view, const Route_stop& stop)
{
    const Network_location& at = stop.network_location;
    const auto positions
        = view.get_edges_for_source_object({ at.source_index, at.source_object_id, at.position }, false);
    if (positions.size() != 2)
        throw std::runtime_error("Transportation_network_view::get_edges_for_source_object returned an invalid number "
                                 "of Edge_position values");
    view.get_edge_direction(positions[0].eid);
    Stop_usability result;
    for (const Gdb::Edge_position& position : positions) {
        const bool along = position.eid % 2 == 1;
        // An odd eid is the along direction. With side_of_edge true, curb approach 1 keeps the
        // even eid and 2 the odd one; any other approach keeps both.
        const bool considered = stop.curb_approach == 1 ? along != at.side_of_edge
            : stop.curb_approach == 2                   ? along == at.side_of_edge
                                                        : true;
        if (!considered)
            continue;
        // A negative factor means the direction cannot be traversed, 1 that it costs nothing
        // extra, and another value that a penalty applies.
        const double factor = view.get_traversable_edge_range(position).factor;
        if (factor < 0)
            continue;
        result.usable = true;
        result.soft = result.soft || factor != 1;
    }
    return result;
}

} // namespace

void check_and_locate_stops(
    Route_settings& settings, Gdb::Transportation_network_view& view, Problems& errors, Problems& warnings)
{
    if (settings.stops.size() < 2)
        errors.push_back({ 0, {} });
    // A single stop has raised error 0 but is still located and checked, so its other problems
    // show up in the same run.
    if (settings.stops.empty())
        return;
    if (!has_wkid(settings.input_spatial_reference))
        warnings.push_back({ 23, {} });
    if (!has_wkid(settings.output_spatial_reference))
        warnings.push_back({ 24, {} });
    const Gdb::Transportation_network_definition& network = view.network().definition();
    const std::int32_t impedance = network.attribute_index(settings.impedance_attribute_name);
    if (impedance < 0 || network.attributes[static_cast<std::size_t>(impedance)].usage_type != Gdb::cost_usage)
        return;
    Network_locator locator(view, settings.impedance_attribute_name, settings.input_spatial_reference,
        settings.output_spatial_reference, settings.bearing, settings.bearing_tolerance,
        { settings.look_ahead[0], settings.look_ahead[1] });
    locator.locate_stops(settings.stops, settings.relocate_stops);
    std::vector<std::int32_t> unlocated;
    std::vector<std::int32_t> not_traversable;
    std::vector<std::int32_t> soft;
    for (std::size_t s = 0; s < settings.stops.size(); ++s) {
        const Route_stop& stop = settings.stops[s];
        const auto i = static_cast<std::int32_t>(s);
        // An unlocated stop is listed once, under error 1; its source index must not reach the
        // array lookup below.
        if (stop.located == 0) {
            unlocated.push_back(i);
            continue;
        }
        const std::int32_t source = stop.network_location.source_index;
        Stop_usability usability;
        if (network.sources[static_cast<std::size_t>(source)].element_type == Gdb::edge_element) {
            usability = edge_usability(view, stop);
        } else {
            const double factor = view.junction_is_traversable(
                view.get_junction_for_source_object({ source, stop.network_location.source_object_id }));
            usability = { factor >= 0, factor >= 0 && factor != 1 };
        }
        if (!usability.usable)
            not_traversable.push_back(i);
        else if (usability.soft)
            soft.push_back(i);
    }
    append_problem(errors, 1, std::move(unlocated));
    append_problem(errors, 2, std::move(not_traversable));
    append_problem(warnings, 3, std::move(soft));
}

} // namespace Vexa_runtimecore::Network_analyst
