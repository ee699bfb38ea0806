#pragma once

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/Transportation_network_definition.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/view/Network_view_records.h"

#include <cstdint>
#include <string>
#include <vector>

// The names a caller put into route settings, checked against the network's
// attributes. Each kind of wrong input becomes one problem listing the
// positions of every entry that showed it; the checks never throw, so a
// solve reports all its bad inputs at once. Called in this order, the
// impedance comes first in the cost lists.
namespace Vexa_runtimecore::Network_analyst {

using Problems = std::vector<Network_analyst_exception::Problem>;

// Accepted values go to the view as {value, parameter, attribute index}.
// Errors: 15 attribute unknown, 16 parameter unknown, 17 another type, 18 a
// restriction usage of 0; warning 19 a restriction usage of 1.
void check_attribute_parameters(const Geodatabase::Transportation_network_definition& network,
    const Route_settings& settings, std::vector<Geodatabase::Attribute_parameter_value>& accepted, Problems& errors,
    Problems& warnings);

// Error 10 when the impedance is no cost attribute.
void check_impedance(const Geodatabase::Transportation_network_definition& network, const Route_settings& settings,
    std::vector<std::string>& names, std::vector<std::int32_t>& indices, std::vector<double>& seconds_per_unit,
    Problems& errors);

// Error 12 for accumulate names that are no cost attribute; with directions,
// 13 for a time attribute not in minutes or hours and 14 for a length
// attribute in time or without units. The directions' attributes are added
// once when not already there.
void check_accumulations(const Geodatabase::Transportation_network_definition& network, const Route_settings& settings,
    std::vector<std::string>& names, std::vector<std::int32_t>& indices, std::vector<double>& seconds_per_unit,
    Problems& errors);

// Error 11 for names that are no restriction attribute.
void check_restrictions(const Geodatabase::Transportation_network_definition& network, const Route_settings& settings,
    std::vector<std::string>& names, std::vector<std::int32_t>& indices, Problems& errors);

} // namespace Vexa_runtimecore::Network_analyst
