#pragma once

#include "network_analyst/directions/recognition/Landmark_search.h"
#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Adds landmark events to the items of one element from one landmark table.
// The recognition data is held from prepare to finish of one leg.
class Landmarks_item_recognizer
{
public:
    Landmarks_item_recognizer(std::uint32_t key, Landmark_source source, std::string string_id);
    virtual ~Landmarks_item_recognizer() = default;

    virtual void prepare(Recognition_data& data);
    // Appends to output the landmark items of the element's items; true
    // when it made any.
    virtual bool recognize(const Recognized_items& items, Recognized_items& output) = 0;
    virtual void finish();

    std::uint32_t key() const noexcept { return key_; }
    const Landmark_source& source() const noexcept { return source_; }

protected:
    Recognition_data& data() const;
    // LEVEL at element i, -1 without LEVEL.
    std::int32_t level_at(std::int32_t i) const;
    // Levels filter the landmarks when the leg and the table both have them.
    bool level_filter() const { return level_ != -1 && !source_.level_field.empty(); }
    std::vector<Landmark_match> search(std::vector<Landmark_candidate> candidates) const;
    // A landmark event at position: the table, the landmark's id and name,
    // its position or side and the kind of landmark (property 25).
    std::unique_ptr<Recognized_item> landmark_item(
        Route_position position, const Landmark_match& match, std::int32_t place, std::int32_t kind) const;

private:
    std::uint32_t key_;
    Landmark_source source_;
    std::string string_id_;
    Recognition_data* data_ = nullptr;
    std::int32_t level_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
