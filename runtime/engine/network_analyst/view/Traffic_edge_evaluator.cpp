/*
 * Gives the travel time of an edge, or of part of one, in the evaluated attribute's units. Without
 * a moment the answer comes from the time-neutral attribute; with one, edge_walk spends the
 * journey slice by slice, and chain_walk calls it for the children of a hyperedge, handing the
 * clock on from child to child. Both walks count in seconds, converted once at the end. chain_walk
 * refills the shared child lists, which edge_walk leaves alone.
 */
#include "network_analyst/view/Traffic_edge_evaluator.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "network_analyst/index/Network_index.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <cmath>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::int64_t milliseconds_per_day = 86'400'000;

// Whole milliseconds of a span in seconds, halves away from zero.
std::int64_t rounded_milliseconds(double seconds)
{
    return static_cast<std::int64_t>(std::llround(seconds * 1000));
}

// Rounds towards minus infinity, where plain division truncates: a moment of -1 ms falls on day -1
// at 86399999 ms, not on day 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

// has_time_zones_ reads network_, so network_ must stay declared before it.
Traffic_edge_evaluator::Traffic_edge_evaluator(const std::string& attribute_name, const Network_assignment& assignment,
    Transportation_network_view& view, Network_index& index, std::int32_t hyperedge_column)
    : view_(&view)
    , network_(view.shared_network())
    , has_time_zones_(!network_->definition().time_zone_attribute_name.empty())
    , index_(&index)
    , hyperedge_column_(hyperedge_column)
{
    const Transportation_network_definition& definition = network_->definition();
    std::string weekday;
    std::string weekend;
    std::string time_neutral;
    for (const Network_property& property : assignment.evaluator_data) {
        if (property.key == "WeekdayFallbackAttributeName")
            weekday = property.value;
        else if (property.key == "WeekendFallbackAttributeName")
            weekend = property.value;
        else if (property.key == "TimeNeutralAttributeName")
            time_neutral = property.value;
    }
    const std::int32_t attribute = definition.attribute_index(attribute_name);
    weekday_fallback_attribute_ = definition.attribute_index(weekday);
    weekend_fallback_attribute_ = definition.attribute_index(weekend);
    time_neutral_attribute_ = definition.attribute_index(time_neutral);
    if (attribute < 0 || weekday_fallback_attribute_ < 0 || weekend_fallback_attribute_ < 0
        || time_neutral_attribute_ < 0)
        raise<Transportation_network_corrupt_exception>("Function_evaluator"); // the published text
    const double seconds = seconds_per_unit(definition.attributes[attribute].units);
    // Any other unit has no seconds per unit and would turn every travel
    // time negative.
    if (seconds <= 0)
        raise<Transportation_network_corrupt_exception>("Function_evaluator");
    // The walks work in seconds, so the fallback factors lead to seconds and to_attribute_units_
    // leads back. The time-neutral value skips the walks and its factor does both: minutes read
    // for an attribute in hours take 60 / 3600, and 30 becomes 0.5.
    to_attribute_units_ = 1 / seconds;
    weekday_factor_ = seconds_per_unit(definition.attributes[weekday_fallback_attribute_].units);
    weekend_factor_ = seconds_per_unit(definition.attributes[weekend_fallback_attribute_].units);
    time_neutral_factor_ = seconds_per_unit(definition.attributes[time_neutral_attribute_].units) / seconds;
}

// Eids 7 and 8 are both edge 4: the odd one runs along it and reads column 2 * attribute, the even
// one against it and reads the next column.
double Traffic_edge_evaluator::time_neutral_value(std::int64_t eid)
{
    const auto edge = static_cast<std::int32_t>((eid + 1) / 2);
    return time_neutral_factor_ * index_->get_edge_double(edge, 2 * time_neutral_attribute_ + ((eid & 1) == 0));
}

Attribute_value Traffic_edge_evaluator::get_value(std::int64_t eid)
{
    return Attribute_value::of_double(time_neutral_value(eid));
}

Attribute_value Traffic_edge_evaluator::get_value(const Edge_range& range)
{
    // A negative value is passed on whole; scaling it by the part's length could bring it to zero.
    const double v = time_neutral_value(range.eid);
    return Attribute_value::of_double(v < 0 ? v : v * (range.to_position - range.from_position));
}

Attribute_value Traffic_edge_evaluator::get_value_at_time(std::int64_t eid, std::int64_t time, std::int32_t direction)
{
    return get_value_at_time(Edge_range { eid, 0, 1 }, time, direction);
}

Attribute_value Traffic_edge_evaluator::get_value_at_time(
    const Edge_range& range, std::int64_t time, std::int32_t direction)
{
    // Profiles and weekdays go by local time. The result is a duration, so nothing has to be
    // converted back.
    if (has_time_zones_)
        time = view_->convert_utc_time_to_local_time(range.eid, time);
    const auto edge = static_cast<std::int32_t>((range.eid + 1) / 2);
    const bool against = (range.eid & 1) == 0;
    const bool backward = direction == 1;
    const double seconds = index_->get_edge_bool(edge, hyperedge_column_)
        ? chain_walk(edge, against, backward, range.from_position, range.to_position, time)
        : edge_walk(edge, against, backward, range.from_position, range.to_position, time);
    return Attribute_value::of_double(seconds * to_attribute_units_);
}

// Spends the part from "from" to "to" slice by slice, forward from t or, when backward, back from
// it. For example, with 20 s left in a slice where the whole edge takes 60 s, a third is covered;
// if the next slice takes 90 s, the other two thirds cost 60 s, 80 s in all.
double Traffic_edge_evaluator::edge_walk(
    std::int32_t edge, bool against, bool backward, double from, double to, std::int64_t t)
{
    const Historical_profiles& profiles = network_->profiles();
    double fraction = to - from;
    double spent = 0;
    for (;;) {
        // Going backward, a moment on a boundary belongs to the slice before it; otherwise the
        // step to the slice start would have no length and the loop would not advance.
        const std::int64_t moment = backward ? t - 1 : t;
        const std::int64_t day = floor_div(moment, milliseconds_per_day);
        const std::int64_t ms = moment - day * milliseconds_per_day;
        // Sunday is 0 and Saturday 6; day 0 gives 4, a Thursday. The second remainder keeps days
        // before it in range.
        const auto weekday = static_cast<std::int32_t>(((day + 4) % 7 + 7) % 7);
        const auto [base, profile] = index_->get_historical_traffic(edge, !against, weekday);
        double l = -1;
        std::int64_t start = 0;
        std::int64_t end = 0;
        if (base > 0 && profile > 0 && profiles.slice_interval > 0) {
            const std::int64_t slot = ms / profiles.slice_interval;
            start = day * milliseconds_per_day + slot * profiles.slice_interval;
            end = start + profiles.slice_interval;
            l = base;
            // Outside the stored slices, or for a profile number past the table, the base time
            // stands unscaled. Profiles count from 1, one row each.
            if (slot >= profiles.first_slice && slot <= profiles.last_slice && profile <= profiles.profile_count)
                l = base
                    * profiles.values[static_cast<std::size_t>(profile - 1) * profiles.slices_per_profile
                        + static_cast<std::size_t>(slot - profiles.first_slice)];
        }
        // Also true for NaN. The fallback holds for the whole day, so the walk next looks up
        // traffic at midnight, under the new weekday.
        if (!(l >= 0)) {
            start = day * milliseconds_per_day;
            end = start + milliseconds_per_day;
            const bool weekend = weekday == 0 || weekday == 6;
            const std::int32_t fallback = weekend ? weekend_fallback_attribute_ : weekday_fallback_attribute_;
            l = (weekend ? weekend_factor_ : weekday_factor_)
                * index_->get_edge_double(edge, 2 * fallback + (against ? 1 : 0));
        }
        const double d = l * fraction;
        const std::int64_t w = rounded_milliseconds(d);
        // Nothing left to travel (or a stored time below zero): no slice
        // boundary is crossed.
        if (!backward) {
            if (t + w <= end || d <= 0)
                return d + spent;
            // The rounded time overshoots the slice by at least 1 ms here, so d exceeds e and the
            // fraction left stays above zero.
            const double e = static_cast<double>(end - t) / 1000;
            spent += e;
            t = end;
            fraction = (1 - e / d) * fraction;
        } else {
            if (t - w >= start || d <= 0)
                return d + spent;
            const double e = static_cast<double>(t - start) / 1000;
            spent += e;
            t = start;
            fraction = (1 - e / d) * fraction;
        }
    }
}

// Maps the part onto the children's positions, which rise from q[0] to q[n]; an eid against the
// edge starts at q[n]. Along children split at 0, 0.5 and 1, the part 0.25 to 0.75 takes the
// second half of the first child and the first half of the second.
double Traffic_edge_evaluator::chain_walk(
    std::int32_t edge, bool against, bool backward, double from, double to, std::int64_t t)
{
    index_->get_hyperedge_children(edge, child_edges_, child_positions_);
    const auto n = static_cast<std::int32_t>(child_edges_.size());
    if (n == 0)
        return 0;
    const std::vector<double>& q = child_positions_;
    const bool whole = from == 0 && to == 1;
    const double a = against ? q[n] : q[0];
    const double b = against ? q[0] : q[n];
    const double start = (1 - from) * a + from * b;
    const double end = (1 - to) * a + to * b;
    // Children are visited in the order the clock meets them; travelling against the edge and
    // reckoning backward each reverse it, and together they cancel.
    const bool in_order = against == backward;
    double total = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t i = in_order ? k : n - 1 - k;
        double part_from = 0;
        double part_to = 1;
        if (!whole) {
            const double span = q[i + 1] - q[i];
            if (!against) {
                if (end < q[i] || start > q[i + 1])
                    continue;
                // A child of no length never reaches these divisions, and one touched just at its
                // end gets an empty part.
                part_from = start > q[i] ? (start - q[i]) / span : 0;
                part_to = end < q[i + 1] ? (end - q[i]) / span : 1;
            } else {
                if (q[i + 1] < end || start < q[i])
                    continue;
                part_from = start < q[i + 1] ? (q[i + 1] - start) / span : 0;
                part_to = end > q[i] ? (q[i + 1] - end) / span : 1;
            }
        }
        const double seconds = edge_walk(child_edges_[i], against, backward, part_from, part_to, t);
        total += seconds;
        // The clock moves in whole milliseconds, while total keeps the unrounded seconds.
        t += backward ? -rounded_milliseconds(seconds) : rounded_milliseconds(seconds);
    }
    return total;
}

} // namespace Vexa_runtimecore::Geodatabase
