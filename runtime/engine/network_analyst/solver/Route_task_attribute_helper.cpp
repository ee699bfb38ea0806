/*
 * Fills a selection by trying attribute names one after another: each name is looked up among the
 * network's cost attributes, and its units decide whether it can serve as the time or the length.
 * Both constructors store the names and units first and then run select, which leaves a default
 * selection for later solves to borrow from. totals_selection repeats the first part of that
 * search for one solve and fills a gap from the stored defaults. It writes into a selection of its
 * own, so the helper itself stays unchanged.
 */
#include "network_analyst/solver/Route_task_attribute_helper.h"

#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/solver/Route_task.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

std::vector<std::string> cost_names(const Network_attribute_description& description)
{
    std::vector<std::string> names;
    for (const auto& attribute : description.cost_attributes)
        names.push_back(attribute.name);
    return names;
}

// Walks the attributes in the same order as cost_names, so index i means the same attribute in
// both lists; try_attribute relies on that.
std::vector<std::int32_t> cost_units(const Network_attribute_description& description)
{
    std::vector<std::int32_t> units;
    for (const auto& attribute : description.cost_attributes)
        units.push_back(attribute.units);
    return units;
}

// Units other than minutes and hours give -1, which fails the test for a factor above 0 in
// try_attribute. A cost of 1.5 hours becomes 1.5 * 60 = 90 minutes.
double minutes_per_unit(std::int32_t units)
{
    if (units == Gdb::minutes_units)
        return 1.0;
    if (units == Gdb::hours_units)
        return 60.0;
    return -1.0;
}

// The name as the impedance when the selection has none, else as one more
// accumulation.
void add_to_selection(Totals_selection& selection, const std::string& name)
{
    if (selection.impedance_name.empty())
        selection.impedance_name = name;
    else
        selection.accumulate_names.push_back(name);
}

} // namespace

Route_task_attribute_helper::Route_task_attribute_helper(const Route_task& task)
{
    const Network_attribute_description description = task.describe_network_attributes();
    // Names and units have to be stored before select runs, because try_attribute looks every name
    // up in them.
    cost_attribute_names_ = cost_names(description);
    cost_attribute_units_ = cost_units(description);
    const Route_settings defaults = task.make_default_settings();
    select(defaults.impedance_attribute_name, defaults.accumulate_attribute_names,
        defaults.directions_time_attribute_name);
}

Route_task_attribute_helper::Route_task_attribute_helper(std::vector<std::string> cost_attribute_names,
    std::vector<std::int32_t> cost_attribute_units, const std::string& impedance,
    const std::vector<std::string>& accumulate_names, const std::string& directions_time_attribute_name)
    : cost_attribute_names_(std::move(cost_attribute_names))
    , cost_attribute_units_(std::move(cost_attribute_units))
{
    // A units list that is too short is padded with unknown units and a longer one is cut, so the
    // index of a found name is valid in both lists.
    cost_attribute_units_.resize(cost_attribute_names_.size(), Gdb::unknown_units);
    select(impedance, accumulate_names, directions_time_attribute_name);
}

bool Route_task_attribute_helper::try_attribute(const std::string& name, Totals_selection& selection) const
{
    const auto found = std::find(cost_attribute_names_.begin(), cost_attribute_names_.end(), name);
    if (found == cost_attribute_names_.end())
        return false;
    const std::int32_t units = cost_attribute_units_[static_cast<std::size_t>(found - cost_attribute_names_.begin())];
    const double minutes = minutes_per_unit(units);
    const double miles = Gdb::miles_per_unit(units);
    // The first match wins: a measure that already has a name is not replaced, and one call fills
    // at most one measure. With the time still open, an attribute in hours sets the factor 60 and
    // leaves the length alone.
    if (selection.time_attribute_name.empty() && minutes > 0) {
        selection.time_attribute_name = name;
        selection.minutes_per_unit = minutes;
    } else if (selection.length_attribute_name.empty() && miles > 0) {
        selection.length_attribute_name = name;
        selection.miles_per_unit = miles;
        selection.kilometres_per_unit = Gdb::meters_per_unit(units) / 1000.0;
    }
    return !selection.time_attribute_name.empty() && !selection.length_attribute_name.empty();
}

bool Route_task_attribute_helper::try_impedance_and_accumulations(Totals_selection& selection) const
{
    if (try_attribute(selection.impedance_name, selection))
        return true;
    // The search stops at the first name that completes the pair. Accumulations after it stay in
    // the list and are still accumulated; they are just not examined here.
    return std::any_of(selection.accumulate_names.begin(), selection.accumulate_names.end(),
        [&](const std::string& name) { return try_attribute(name, selection); });
}

void Route_task_attribute_helper::select(const std::string& impedance, const std::vector<std::string>& accumulate_names,
    const std::string& directions_time_attribute_name)
{
    selection_ = Totals_selection {};
    selection_.impedance_name = impedance;
    selection_.accumulate_names = accumulate_names;
    if (try_impedance_and_accumulations(selection_))
        return;
    // A measure found from here on is recorded as the time or length but not added to
    // accumulate_names; totals_selection adds it when a solve needs it.
    if (!directions_time_attribute_name.empty() && try_attribute(directions_time_attribute_name, selection_))
        return;
    for (const std::string& name : cost_attribute_names_)
        if (try_attribute(name, selection_))
            return;
}

Totals_selection Route_task_attribute_helper::totals_selection(
    const std::string& impedance, const std::vector<std::string>& accumulate) const
{
    Totals_selection result;
    // Giving either argument makes the solve's own choice count as a whole, so a default impedance
    // is not mixed with the caller's accumulations.
    const bool own = !impedance.empty() || !accumulate.empty();
    result.impedance_name = own ? impedance : selection_.impedance_name;
    result.accumulate_names = own ? accumulate : selection_.accumulate_names;
    if (try_impedance_and_accumulations(result))
        return result;
    // Say the default time is Minutes and the caller passes no impedance but accumulates Length,
    // in miles: Minutes is borrowed and becomes the impedance. Had Length been the impedance,
    // Minutes would become an accumulation.
    if (result.time_attribute_name.empty() && !selection_.time_attribute_name.empty()) {
        result.time_attribute_name = selection_.time_attribute_name;
        result.minutes_per_unit = selection_.minutes_per_unit;
        add_to_selection(result, result.time_attribute_name);
    }
    if (result.length_attribute_name.empty() && !selection_.length_attribute_name.empty()) {
        result.length_attribute_name = selection_.length_attribute_name;
        result.miles_per_unit = selection_.miles_per_unit;
        result.kilometres_per_unit = selection_.kilometres_per_unit;
        add_to_selection(result, result.length_attribute_name);
    }
    return result;
}

} // namespace Vexa_runtimecore::Network_analyst
