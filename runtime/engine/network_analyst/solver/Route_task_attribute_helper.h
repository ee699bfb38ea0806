#pragma once

#include "network_analyst/solver/Totals_selection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

class Route_task;

// Picks the time and length totals of solves over one network: among the
// impedance, the accumulations, the directions time attribute and then
// every cost attribute, the first measured in time and the first measured
// in length.
class Route_task_attribute_helper
{
public:
    // The task's cost attributes, and the selection of its default settings.
    explicit Route_task_attribute_helper(const Route_task& task);
    // units holds one Attribute_units value per name.
    Route_task_attribute_helper(std::vector<std::string> cost_attribute_names,
        std::vector<std::int32_t> cost_attribute_units, const std::string& impedance,
        const std::vector<std::string>& accumulate_names, const std::string& directions_time_attribute_name);

    // The selection of one solve: of the given impedance and accumulations,
    // or of the defaults' when both are empty; a time or length the solve's
    // own attributes lack is taken from the defaults' selection and added
    // to the accumulations.
    Totals_selection totals_selection(const std::string& impedance, const std::vector<std::string>& accumulate) const;

    const Totals_selection& default_selection() const noexcept { return selection_; }

private:
    void select(const std::string& impedance, const std::vector<std::string>& accumulate_names,
        const std::string& directions_time_attribute_name);
    // Takes the named cost attribute as time or length where the selection
    // still lacks one; true once it holds both.
    bool try_attribute(const std::string& name, Totals_selection& selection) const;
    // The impedance, then the accumulations until both are found.
    bool try_impedance_and_accumulations(Totals_selection& selection) const;

    std::vector<std::string> cost_attribute_names_;
    std::vector<std::int32_t> cost_attribute_units_;
    Totals_selection selection_;
};

} // namespace Vexa_runtimecore::Network_analyst
