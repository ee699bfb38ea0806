#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/recognition/Maneuver_recognizer.h"
#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The maneuver type an instruction type implies: a U-turn, a ferry, a
// departure, a stop, a roundabout or a passage; none for the others.
std::int32_t default_maneuver_type(std::int32_t instruction_type);

// The style's instructions by recognizer: which sentence describes an item
// is the first instruction of its recognizer whose rule holds for it.
class Instruction_index
{
public:
    // Replaces the index by the style's evaluator entries; a later entry of
    // a recognizer replaces an earlier one, an instruction whose rule
    // compiles to nothing is left out. Compiler errors propagate, leaving
    // the entries completed before.
    void build_instruction_index(
        const std::vector<Instruction_evaluator_config>& entries, const Recognition_data& data);

    // Gives every item its instruction's string id, instruction type and,
    // when the recognizer set none, maneuver type; drops the items that get
    // none, keeping the order of the others.
    void select_instructions(std::vector<Recognized_items>& lists) const;

private:
    struct Instruction_entry
    {
        std::int32_t instruction_type;
        // 0 for none.
        std::size_t rule_position;
        std::string string_id;
        std::string keyed_string_id;
    };

    bool select_instruction(const std::vector<Instruction_entry>& entries, Recognized_item& item) const;

    std::map<std::uint32_t, std::vector<Instruction_entry>> entries_;
    // Position 0 holds none.
    std::vector<std::unique_ptr<Directions_rule::Evaluator_base>> rules_;
};

} // namespace Vexa_runtimecore::Network_analyst
