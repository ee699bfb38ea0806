#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Settles overlapping items of a leg by the style's conflict rules: which of
// two survives, whether they fuse into one, which properties the fused item
// keeps. Rules apply lowest priority first; within a priority, the first
// rule for a pair of recognizers wins.
class Conflict_resolver
{
public:
    // Replaces the rules by the style's, in its order; extents are miles,
    // converted to the network length units. An action outside the known
    // ten fails with "Unknown conflict resolve action", keeping the rules
    // compiled before it.
    void configure(const std::vector<Conflict_rule_config>& rules, std::int32_t network_length_units);

    // Applies the rules to the leg's items, one list per element, in place,
    // then drops the emptied slots. Rules whose results keep replacing one
    // another fail with "Conflict rules do not converge" rather than loop.
    void resolve(Recognition_data& data, std::vector<Recognized_items>& lists) const;

    std::int32_t lowest_priority() const noexcept { return lowest_; }
    std::int32_t highest_priority() const noexcept { return highest_; }

private:
    struct Rule
    {
        std::uint32_t primary;
        std::uint32_t secondary;
        Conflict_action_type action;
        std::uint32_t result;
        // -1 for none.
        double extent_limit;
        std::uint32_t origin;
    };
    struct Slot
    {
        std::size_t element;
        std::size_t index;
    };
    using Rules = std::vector<Rule>;

    void scan(const Rules& rules, Slot primary, Recognition_data& data, std::vector<Recognized_items>& lists,
        std::size_t restart_limit) const;
    void apply(const Rules& rules, Slot primary, Slot secondary, Recognition_data& data,
        std::vector<Recognized_items>& lists) const;
    static void act(
        const Rule& rule, std::unique_ptr<Recognized_item>& primary, std::unique_ptr<Recognized_item>& secondary);

    std::map<std::int32_t, Rules> rules_;
    std::size_t rule_count_ = 0;
    std::int32_t lowest_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t highest_ = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
