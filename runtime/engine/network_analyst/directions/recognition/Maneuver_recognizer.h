#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

using Recognized_items = std::vector<std::unique_ptr<Recognized_item>>;

// Finds one kind of maneuver along a leg: prepared once per leg, asked about
// every element in order, finished when the leg is over. Per-leg state
// lives between prepare and finish; one leg at a time.
class Maneuver_recognizer
{
public:
    // The fixed slots of the evaluator list the recognizers read.
    enum Fixed_slot : std::int32_t {
        records_count_slot = 0,
        stops_slot = 1,
        stop_type_slot = 3,
        stop_side_slot = 4,
        length_slot = 5,
        eid_slot = 9,
        position_difference_slot = 10,
        cumulative_length_slot = 11,
        shape_slot = 12,
    };

    Maneuver_recognizer(std::uint32_t key, std::int32_t category);
    virtual ~Maneuver_recognizer() = default;

    // False sits the leg out. Subclasses look up their evaluators first and
    // end with this one, which takes the element count and the TURNANGLE,
    // FROMAZIMUTH and ETA indexes.
    virtual bool prepare(Recognition_data& data);
    // Appends the items recognized at element i; true when it appended any.
    virtual bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items);
    virtual void finish();

    std::uint32_t key() const noexcept { return key_; }
    std::int32_t category() const noexcept { return category_; }
    std::int32_t element_count() const noexcept { return element_count_; }

protected:
    std::unique_ptr<Recognized_item> make_item(std::int32_t item_class, Route_position begin, Route_position end) const;
    // Turn angle, from azimuth and arrival time at element i (0 for an
    // evaluator the style lacks) and the category.
    void fill_common_values(Recognized_item& item, std::int32_t i, Recognition_data& data) const;
    // Element i traverses an edge over a positive length.
    static bool is_edge_element(std::int32_t i, Recognition_data& data);

    // Into [-180, 180) and [0, 360). A value that is no finite number stays
    // none (NaN) rather than being stepped by 360 for ever.
    static double normalized_signed(double degrees);
    static double normalized_positive(double degrees);

    static std::int64_t eid_at(std::int32_t i, Recognition_data& data);
    static std::vector<std::int32_t> stops_at(std::int32_t i, Recognition_data& data);
    static double double_at(std::int32_t slot, std::int32_t i, Recognition_data& data);
    static std::int32_t integer_at(std::int32_t slot, std::int32_t i, Recognition_data& data);

private:
    std::uint32_t key_;
    std::int32_t category_;
    std::int32_t element_count_ = 0;
    std::int32_t turn_angle_ = -1;
    std::int32_t from_azimuth_ = -1;
    std::int32_t arrival_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
