/*
 * Reports restrictions where they begin to apply along a leg, one item for each name at an
 * element. The names an element shares with the one before are held back, which needs the elements
 * to be asked about in order. Prepare clears that memory, so a leg starts with nothing in force.
 */
#include "network_analyst/directions/recognition/Restriction_recognizer.h"

#include "network_analyst/directions/recognition/item_properties.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

namespace { } // namespace

Restriction_recognizer::Restriction_recognizer(std::uint32_t key)
    : Maneuver_recognizer(key, 5)
{ }

bool Restriction_recognizer::prepare(Recognition_data& data)
{
    in_force_.clear();
    restrictions_ = data.index_of("RESTRICTIONS");
    // Without RESTRICTIONS the leg is declined before the base looks anything up.
    return restrictions_ >= 0 && Maneuver_recognizer::prepare(data);
}

bool Restriction_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    Recognition_data::Evaluator_base& restrictions = data.at(restrictions_);
    std::vector<std::string> element;
    restrictions.string_list_value(i, element);
    std::vector<std::string> names;
    // For elements with A, then A and B, then B, then A, this picks A, B, nothing, and A again,
    // since a restriction that ended counts as new when it returns.
    for (const std::string& name : element)
        if (std::find(in_force_.begin(), in_force_.end(), name) == in_force_.end())
            names.push_back(name);
    // The full list is remembered, not just the new names, or a restriction would be reported
    // again at every second element.
    in_force_ = std::move(element);

    std::vector<std::string> more;
    if (i > 0) {
        restrictions.string_list_after(i - 1, more);
        names.insert(names.end(), more.begin(), more.end());
    }
    restrictions.stop_string_list_value(i, more);
    names.insert(names.end(), more.begin(), more.end());
    // std::string orders byte-wise, a proper prefix first.
    std::sort(names.begin(), names.end());
    // Removing repeats needs the sorted order; a name that came from several of the reads above
    // gives one item.
    names.erase(std::unique(names.begin(), names.end()), names.end());

    for (std::string& name : names) {
        auto item = make_item(11, { i, 0.0 }, { i, 0.0 });
        fill_common_values(*item, i, data);
        item->set_int(Item_property::road_element, i);
        item->set_text(Item_property::restriction_name, std::move(name));
        items.push_back(std::move(item));
    }
    // Moving the strings out left the vector's size unchanged, so this still tells whether items
    // were made.
    return !names.empty();
}

void Restriction_recognizer::finish()
{
    in_force_.clear();
    restrictions_ = -1;
    Maneuver_recognizer::finish();
}

} // namespace Vexa_runtimecore::Network_analyst
