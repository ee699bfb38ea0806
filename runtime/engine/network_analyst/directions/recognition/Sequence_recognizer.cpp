/*
 * Merges neighbouring elements of one road class into a single item that stays open across
 * recognize calls, grows with each matching element and gets its last properties when the run
 * breaks or the leg finishes.
 */
#include "network_analyst/directions/recognition/Sequence_recognizer.h"

#include "network_analyst/directions/recognition/item_properties.h"

namespace Vexa_runtimecore::Network_analyst {

Sequence_recognizer::Sequence_recognizer(std::uint32_t key, Road_class road_class)
    : Maneuver_recognizer(key, 7)
    , road_class_(road_class)
{ }

bool Sequence_recognizer::prepare(Recognition_data& data)
{
    // A pointer kept from an earlier leg would make the first match extend that leg's item.
    open_ = nullptr;
    road_group_ = data.index_of("ROADGROUP");
    return road_group_ >= 0 && Maneuver_recognizer::prepare(data);
}

bool Sequence_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    if (!open_ && !is_edge_element(i, data))
        return false;
    std::int32_t road_class = 0;
    data.at(road_group_).integer_value(i, road_class);
    if (road_class != static_cast<std::int32_t>(road_class_)) {
        close_run();
        return false;
    }
    if (open_) {
        open_->end = { i, 1.0 };
        return true;
    }
    auto item = make_item(10, { i, 0.0 }, { i, 1.0 });
    fill_common_values(*item, i, data);
    open_ = item.get();
    items.push_back(std::move(item));
    return true;
}

void Sequence_recognizer::close_run()
{
    if (!open_)
        return;
    // A run over elements 3 to 5 gets sequence_end 5 and road_element 6, or 5 if the route ends
    // there.
    const std::int32_t e = open_->end.element;
    open_->set_int(Item_property::sequence_end, e);
    open_->set_int(Item_property::road_element, e + 1 < element_count() ? e + 1 : e);
    open_ = nullptr;
}

void Sequence_recognizer::finish()
{
    // Closed before the base finishes, since close_run still asks for element_count().
    close_run();
    Maneuver_recognizer::finish();
}

} // namespace Vexa_runtimecore::Network_analyst
