#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/network_values/Street_name.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Gives short stretches of elements whose names are missing, wholly or in
// part, the full names of the street around them: a gap shorter than 0.1
// mile, or one both of whose neighbouring stretches are more than 70 times
// longer, and a tail shorter than 0.00625 mile, each scaled by the
// sensitivity (0.5 as in the built-in styles leaves them so; towards 0 or 1
// they grow). Only full names are written. One thread at a time.
class Fix_unnamed_plugin
{
public:
    // The LENGTH evaluator outlives the plugin and answers in length_units
    // (network units); units that are no lengths fail as the unit
    // conversion does. A sensitivity outside [0.001, 0.999] (0 and 1 would
    // divide by zero and rename the whole route) is clamped into it.
    Fix_unnamed_plugin(double sensitivity, Recognition_data::Evaluator_base& length, std::int32_t length_units);

    void repair(std::vector<Element_names>& elements);

    double min_gap() const noexcept { return min_gap_; }
    double tail_gap() const noexcept { return tail_gap_; }
    double ratio() const noexcept { return ratio_; }

private:
    bool repair_gap(std::int32_t a, std::int32_t j);
    void repair_tail();
    bool repairable(std::int32_t a) const;
    double length_of(std::int32_t e) const;
    // Sets the full names of elements first .. last to those of source.
    void copy_full_names(std::int32_t first, std::int32_t last, std::int32_t source);

    double min_gap_;
    double tail_gap_;
    double ratio_;
    Recognition_data::Evaluator_base* length_;
    std::vector<Element_names>* elements_ = nullptr;
    std::int32_t reference_ = -1;
    std::int32_t reference_first_ = -1;
    std::int32_t reference_last_ = -1;
};

// Every name position of first holds the same full name in second.
bool names_agree(const Element_names& first, const Element_names& second);
// At every position of the reference the element's full name is the
// reference's, or empty where the reference's is not, the latter at least
// once.
bool is_blanked_copy(const Element_names& element, const Element_names& reference);

} // namespace Vexa_runtimecore::Network_analyst
