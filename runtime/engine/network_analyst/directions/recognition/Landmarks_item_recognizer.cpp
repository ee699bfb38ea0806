/*
 * Keeps the leg's recognition data from prepare to finish and gives derived recognizers their
 * shared steps. A derived recognize reads levels through level_at, hands its candidate pieces to
 * search, and turns each match it keeps into an event item with landmark_item. After finish the
 * data is let go, and asking for it throws until the next prepare.
 */
#include "network_analyst/directions/recognition/Landmarks_item_recognizer.h"

#include "common/errors/Common_exceptions.h"
#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/item_properties.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t event_class = 11;

} // namespace

Landmarks_item_recognizer::Landmarks_item_recognizer(std::uint32_t key, Landmark_source source, std::string string_id)
    : key_(key)
    , source_(std::move(source))
    , string_id_(std::move(string_id))
{ }

void Landmarks_item_recognizer::prepare(Recognition_data& data)
{
    // The address is kept, not a copy, so the caller's data must stay alive until finish.
    data_ = &data;
    level_ = data.index_of("LEVEL");
}

void Landmarks_item_recognizer::finish()
{
    data_ = nullptr;
    level_ = -1;
}

Recognition_data& Landmarks_item_recognizer::data() const
{
    if (!data_)
        throw Common::Illegal_state_exception("Landmarks were asked for before a leg was prepared.");
    return *data_;
}

std::int32_t Landmarks_item_recognizer::level_at(std::int32_t i) const
{
    // This returns before data() is called, so a leg without LEVEL gives -1 for every element. The
    // same -1 stays when the evaluator writes nothing.
    if (level_ == -1)
        return -1;
    std::int32_t level = -1;
    data().at(level_).integer_value(i, level);
    return level;
}

std::vector<Landmark_match> Landmarks_item_recognizer::search(std::vector<Landmark_candidate> candidates) const
{
    Landmark_search search;
    search.start(source_, std::move(candidates), level_filter());
    std::vector<Landmark_match> found;
    Landmark_match match;
    while (search.next(match)) {
        found.push_back(std::move(match));
        // The match was moved from, so a fresh one goes into the next call and nothing of the last
        // landmark carries over.
        match = Landmark_match {};
    }
    return found;
}

std::unique_ptr<Recognized_item> Landmarks_item_recognizer::landmark_item(
    Route_position position, const Landmark_match& match, std::int32_t place, std::int32_t kind) const
{
    auto item = std::make_unique<Recognized_item>(key_, event_class);
    // Begin and end are the same position: the event marks a point of the route, not a stretch.
    item->begin = position;
    item->end = position;
    item->instruction_type = static_cast<std::int32_t>(Instruction_type::eITEvent);
    item->string_id = string_id_;
    item->set_text(Item_property::landmark_table, source_.table_name);
    item->set_int(Item_property::landmark_id, static_cast<std::int32_t>(match.landmark_id));
    item->set_int(Item_property::landmark_place, place);
    item->set_text(Item_property::landmark_name, match.landmark_name);
    item->set_int(Item_property::category, kind);
    return item;
}

} // namespace Vexa_runtimecore::Network_analyst
