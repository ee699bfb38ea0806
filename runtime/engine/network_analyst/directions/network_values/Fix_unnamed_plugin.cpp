/*
 * Fills in street names that drop out for a short stretch of the route. repair walks the elements
 * once, keeping a reference element and the run of elements that agree with it, and counts the
 * blanked elements that follow. When a named element ends such a gap, repair_gap decides by length
 * whether to fill it; a gap reaching the end of the route goes to repair_tail. The scan state
 * lives in members shared by these methods, so they work only within a call of repair.
 */
#include "network_analyst/directions/network_values/Fix_unnamed_plugin.h"

#include "network_analyst/directions/evaluation/Measured_value.h"
#include "network_analyst/network/network_enumerations.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The share of the sensitivity's distance from the ends, as a factor: 1 at
// 0.5, larger towards 0 or 1.
double sensitivity_factor(double sensitivity)
{
    // The clamp keeps the divisor from reaching zero. A sensitivity of 0.25 gives 0.5 / 0.25 = 2,
    // 0.9 gives about 5, and 0 gives 500.
    const double s = std::clamp(sensitivity, 0.001, 0.999);
    return 0.5 / (s <= 0.5 ? s : 1.0 - s);
}

double miles_in(double miles, std::int32_t units)
{
    return Measured_value(miles, Geodatabase::miles_units).in_units(units);
}

bool all_empty(const Element_names& names)
{
    return std::all_of(names.begin(), names.end(), is_empty_name);
}

std::string full_name_at(const Element_names& names, std::size_t position)
{
    return position < names.size() ? full_name(names[position]) : std::string();
}

} // namespace

bool names_agree(const Element_names& first, const Element_names& second)
{
    // The loop follows the first list: names it lacks are not compared, and a position missing
    // from the second counts as empty.
    for (std::size_t n = 0; n < first.size(); ++n)
        if (full_name(first[n]) != full_name_at(second, n))
            return false;
    return true;
}

bool is_blanked_copy(const Element_names& element, const Element_names& reference)
{
    // At least one name must be missing and none may differ. Against "Main St", "Route 5" the
    // element "", "Route 5" is a blanked copy; "", "Route 6" is not, and neither is an identical
    // element.
    bool blanked = false;
    for (std::size_t n = 0; n < reference.size(); ++n) {
        const std::string& wanted = full_name(reference[n]);
        const std::string found = full_name_at(element, n);
        if (found == wanted)
            continue;
        if (!found.empty() || wanted.empty())
            return false;
        blanked = true;
    }
    return blanked;
}

// The two gap limits are converted to the unit of the length evaluator, while the ratio has none.
// A sensitivity of 0.25 doubles all three: 0.2 miles, 0.0125 miles and 140.
Fix_unnamed_plugin::Fix_unnamed_plugin(
    double sensitivity, Recognition_data::Evaluator_base& length, std::int32_t length_units)
    : min_gap_(miles_in(0.1 * sensitivity_factor(sensitivity), length_units))
    , tail_gap_(miles_in(0.00625 * sensitivity_factor(sensitivity), length_units))
    , ratio_(70.0 * sensitivity_factor(sensitivity))
    , length_(&length)
{ }

double Fix_unnamed_plugin::length_of(std::int32_t e) const
{
    double value = 0.0;
    length_->double_value(e, value);
    return value;
}

void Fix_unnamed_plugin::repair(std::vector<Element_names>& elements)
{
    elements_ = &elements;
    const auto n = static_cast<std::int32_t>(elements.size());
    std::int32_t start = 0;
    while (start < n && all_empty(elements[static_cast<std::size_t>(start)]))
        ++start;
    if (start == n)
        return;
    reference_ = start;
    // The run starts at element 0, so unnamed elements at the start of the route count towards the
    // length before the first gap.
    reference_first_ = 0;
    reference_last_ = start;
    std::int32_t k = 0;
    std::int32_t j = 0;
    for (std::int32_t i = start + 1; i < n; ++i) {
        const Element_names& element = elements[static_cast<std::size_t>(i)];
        // k counts the blanked elements of the gap and j the wholly unnamed ones at its beginning;
        // j stops growing once a partly named element has come between.
        if (is_blanked_copy(element, elements[static_cast<std::size_t>(reference_)])) {
            if (all_empty(element) && j == k)
                ++j;
            ++k;
        } else if (k == 0) {
            if (!names_agree(element, elements[static_cast<std::size_t>(reference_)])) {
                reference_ = i;
                reference_first_ = i;
            }
            reference_last_ = i;
        } else {
            if (!repair_gap(i, j))
                i = reference_last_;
            j = 0;
            k = 0;
        }
    }
    if (k > 0 && j > 0)
        repair_tail();
}

bool Fix_unnamed_plugin::repair_gap(std::int32_t a, std::int32_t j)
{
    const std::vector<Element_names>& elements = *elements_;
    const bool agrees
        = names_agree(elements[static_cast<std::size_t>(a)], elements[static_cast<std::size_t>(reference_)]);
    if (agrees && repairable(a)) {
        copy_full_names(reference_last_ + 1, a - 1, a);
        reference_last_ = a;
        return true;
    }
    // Steps over the j unnamed elements to the first one that has a name. With the run ending at 4
    // and j = 2, elements 5 and 6 stay unnamed and the run now ends at 7.
    reference_last_ = reference_last_ + 1 + j;
    if (!agrees) {
        reference_ = reference_last_;
        reference_first_ = reference_last_;
    }
    return false;
}

bool Fix_unnamed_plugin::repairable(std::int32_t a) const
{
    const std::vector<Element_names>& elements = *elements_;
    double gap = 0.0;
    for (std::int32_t e = reference_last_ + 1; e < a; ++e)
        gap += length_of(e);
    // Short gaps are filled whatever surrounds them. With a positive limit a gap of length zero
    // also returns here, before it could become a divisor below.
    if (min_gap_ > gap)
        return true;
    double before = 0.0;
    for (std::int32_t e = reference_first_; e <= reference_last_; ++e)
        before += length_of(e);
    double after = 0.0;
    for (std::int32_t e = a; e < static_cast<std::int32_t>(elements.size())
         && names_agree(elements[static_cast<std::size_t>(e)], elements[static_cast<std::size_t>(a)]);
         ++e)
        after += length_of(e);
    // A longer gap needs long named stretches on both sides: at a ratio of 70, a gap of 0.2 miles
    // takes more than 14 miles before it and after it.
    return before / gap > ratio_ && after / gap > ratio_;
}

void Fix_unnamed_plugin::repair_tail()
{
    const auto n = static_cast<std::int32_t>(elements_->size());
    double gap = 0.0;
    for (std::int32_t e = reference_last_ + 1; e < n; ++e)
        gap += length_of(e);
    // No name follows to confirm the street, so the names come from the run before the gap and the
    // much smaller tail limit applies.
    if (gap < tail_gap_)
        copy_full_names(reference_last_ + 1, n - 1, reference_last_);
}

void Fix_unnamed_plugin::copy_full_names(std::int32_t first, std::int32_t last, std::int32_t source)
{
    std::vector<Element_names>& elements = *elements_;
    const Element_names names = elements[static_cast<std::size_t>(source)];
    // Only the full name is overwritten; the other parts of the name stay as they were. Positions
    // the source element lacks are set to empty text.
    for (std::int32_t e = first; e <= last; ++e)
        for (std::size_t n = 0; n < elements[static_cast<std::size_t>(e)].size(); ++n)
            elements[static_cast<std::size_t>(e)][n][full_name_part] = full_name_at(names, n);
}

} // namespace Vexa_runtimecore::Network_analyst
