/*
 * Sets up the style's recognizers, conflict rules and instructions, and runs a leg through them.
 * Items are gathered element by element, and the later stages then work on the lists of the whole
 * leg. Configure must come before run, which has no recognizers until then and returns no lists.
 */
#include "network_analyst/directions/recognition/Recognition_manager.h"

#include "network_analyst/directions/recognition/item_order.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

void Recognition_manager::configure(
    const Directions_style_config& style, Recognition_data& data, std::int32_t network_length_units)
{
    // Everything that can fail is built in locals first; the members change after the last of
    // these steps, so an exception leaves them untouched.
    Typed_recognizers recognizers = create_recognizers(style.recognizers, data.evaluators(), network_length_units);
    Conflict_resolver resolver;
    resolver.configure(style.conflict_rules, network_length_units);
    Instruction_index instructions;
    instructions.build_instruction_index(style.evaluators, data);

    style_id_ = style.id;
    recognizers_ = std::move(recognizers);
    resolver_ = std::move(resolver);
    instructions_ = std::move(instructions);
}

std::vector<Recognized_items> Recognition_manager::run(Recognition_data& data)
{
    std::vector<Maneuver_recognizer*> active;
    // A recognizer that declines is left out of both recognize and finish for this leg.
    for (const auto& typed : recognizers_)
        if (typed.second->prepare(data))
            active.push_back(typed.second.get());
    std::vector<Recognized_items> lists;
    if (active.empty())
        return lists;

    std::int32_t count = 0;
    data.at(Maneuver_recognizer::records_count_slot).records_count(count);
    lists.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (std::int32_t i = 0; i < count; ++i) {
        Recognized_items items;
        for (Maneuver_recognizer* recognizer : active)
            recognizer->recognize(i, data, items);
        // An element with no items still gets its empty list, so the index in lists stays the
        // element's index.
        lists.push_back(std::move(items));
    }
    for (Maneuver_recognizer* recognizer : active)
        recognizer->finish();

    // Conflicts are settled before instructions are chosen, and sorting and ends come last, when
    // no more items are dropped.
    resolver_.resolve(data, lists);
    instructions_.select_instructions(lists);
    for (Recognized_items& items : lists)
        sort_items(items);
    assign_item_ends(lists);
    return lists;
}

} // namespace Vexa_runtimecore::Network_analyst
