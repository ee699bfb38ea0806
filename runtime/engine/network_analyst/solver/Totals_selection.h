#pragma once

#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The attributes one solve accumulates so that its route reports a total
// time in minutes and a total length in miles and kilometres, with the
// factors that turn their units into those. A factor is -1 and a name empty
// where no attribute of that measure was found.
struct Totals_selection
{
    std::string impedance_name;
    std::vector<std::string> accumulate_names;
    std::string time_attribute_name;
    double minutes_per_unit = -1.0;
    std::string length_attribute_name;
    double miles_per_unit = -1.0;
    double kilometres_per_unit = -1.0;
};

} // namespace Vexa_runtimecore::Network_analyst
