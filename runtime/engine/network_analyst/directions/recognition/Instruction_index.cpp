/*
 * Chooses the sentence for each recognized item. build_instruction_index() compiles the configured
 * rules into rules_ and files the instructions under their recognizer's key, each with a position
 * in rules_. select_instructions() looks an item up by its key, and select_instruction() tries
 * that recognizer's instructions in order against the context that context_of() derives. The index
 * has to be built first, since an item whose key is not found is dropped.
 */
#include "network_analyst/directions/recognition/Instruction_index.h"

#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/directions/rules/compile_rule.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The passage a rule is asked about: into the item's last element (or the
// element its recognizer or a conflict rule named) from the element before
// its first one.
Rule_context context_of(const Recognized_item& item)
{
    const std::int32_t first = item.begin.element;
    const std::int32_t last = item.end.element;
    Rule_context context;
    // An item over elements 5 to 8 asks from 4; one over 0 to 3 has nothing before it and asks
    // from 2; one on element 0 alone asks from 0.
    context.from = first > 0 ? first - 1 : last > 0 ? last - 1 : last;
    context.to = last;
    if (const auto target = item.get_int(Item_property::road_element))
        context.to = *target;
    // Tested last so that it wins over road_element when an item has both.
    if (const auto restricted = item.get_int(Item_property::restricted_from))
        context.to = *restricted;
    // Only the address is kept, so the context must not outlive the item.
    context.item = &item;
    return context;
}

} // namespace

std::int32_t default_maneuver_type(std::int32_t instruction_type)
{
    switch (static_cast<Instruction_type>(instruction_type)) {
    case Instruction_type::eITUTurn:
        return static_cast<std::int32_t>(Maneuver_type::vexaDMTUTurn);
    case Instruction_type::eITFerry:
        return static_cast<std::int32_t>(Maneuver_type::vexaDMTFerry);
    case Instruction_type::eITHeader:
    case Instruction_type::eITDepart:
        return static_cast<std::int32_t>(Maneuver_type::vexaDMTDepart);
    case Instruction_type::eITFooter:
    case Instruction_type::eITArrive:
        return static_cast<std::int32_t>(Maneuver_type::vexaDMTStop);
    case Instruction_type::eITRoundabout:
        return static_cast<std::int32_t>(Maneuver_type::vexaDMTRoundabout);
    case Instruction_type::eITPassage:
        return static_cast<std::int32_t>(Maneuver_type::vexaDMTPassage);
    default:
        // select_instruction() also reads 0 as an unset type, so an item that reaches this case
        // stays at 0.
        return 0;
    }
}

void Instruction_index::build_instruction_index(
    const std::vector<Instruction_evaluator_config>& entries, const Recognition_data& data)
{
    rules_.clear();
    entries_.clear();
    // Fills position 0, so that 0 can mean no rule and compiled rules start at 1.
    rules_.emplace_back();
    for (const Instruction_evaluator_config& entry : entries) {
        std::vector<Instruction_entry> list;
        for (const Instruction_config& instruction : entry.instructions) {
            std::size_t position = 0;
            if (!instruction.rule.empty()) {
                auto rule = compile_rule(instruction.rule, data.evaluators());
                if (!rule)
                    continue;
                rules_.push_back(std::move(rule));
                position = rules_.size() - 1;
            }
            list.push_back({ static_cast<std::int32_t>(instruction.type), position, instruction.string_id,
                instruction.keyed_string_id });
        }
        // Stored even when the list came out empty; the items of that recognizer are then dropped.
        entries_[recognizer_key(entry.recognizer_id)] = std::move(list);
    }
}

void Instruction_index::select_instructions(std::vector<Recognized_items>& lists) const
{
    for (Recognized_items& list : lists) {
        std::size_t kept = 0;
        for (auto& item : list) {
            if (!item)
                continue;
            const auto found = entries_.find(item->key);
            if (found == entries_.end() || !select_instruction(found->second, *item))
                continue;
            // Survivors move towards the front in their old order. kept never passes the element
            // being read, so nothing unread is overwritten, and the resize cuts off the rest.
            list[kept++] = std::move(item);
        }
        list.resize(kept);
    }
}

bool Instruction_index::select_instruction(const std::vector<Instruction_entry>& entries, Recognized_item& item) const
{
    for (const Instruction_entry& entry : entries) {
        if (entry.rule_position != 0) {
            // A position outside rules_ falls back to the empty slot 0, which skips the
            // instruction instead of accepting it.
            const auto& rule = entry.rule_position < rules_.size() ? rules_[entry.rule_position] : rules_.front();
            if (!rule || !rule->evaluate(context_of(item)))
                continue;
        }
        item.string_id = entry.string_id;
        // A type set by the recognizer, such as 30 for stairs, is kept.
        if (item.maneuver_type == 0)
            item.maneuver_type = default_maneuver_type(entry.instruction_type);
        item.instruction_type = entry.instruction_type;
        if (!entry.keyed_string_id.empty())
            item.set_text(Item_property::second_string, entry.keyed_string_id);
        return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Network_analyst
