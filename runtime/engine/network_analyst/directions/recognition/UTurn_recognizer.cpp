/*
 * Finds places where the route turns back on its own road and reports each as one class 10 item.
 * For each junction before element i, recognize tries a direct reversal, then a way through a
 * ramp, roundabout or short connection, then a change to the opposite carriageway. Names, azimuths
 * and summed turn and curve angles decide the match. An accepted item's span is remembered between
 * calls, so elements must come in ascending order, and prepare must clear it for a new leg.
 */
#include "network_analyst/directions/recognition/UTurn_recognizer.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/item_properties.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t uturn_maneuver = 9;
constexpr auto ramp_class = static_cast<std::int32_t>(Road_class::vexaRCRamp);
constexpr auto roundabout_class = static_cast<std::int32_t>(Road_class::vexaRCRoundabout);

bool within(double value, double low, double high)
{
    // Both bounds belong to the range, so a turn of exactly 150 degrees is within 150 to 210.
    return value >= low && value <= high;
}

bool is_ramp_or_roundabout(std::int32_t road_class)
{
    return road_class == ramp_class || road_class == roundabout_class;
}

} // namespace

UTurn_recognizer::UTurn_recognizer(
    std::uint32_t key, double connection_threshold, std::string fact_name, double roundabout_threshold)
    : Maneuver_recognizer(key, 9)
    , connection_threshold_(connection_threshold)
    , fact_name_(std::move(fact_name))
    , roundabout_threshold_(roundabout_threshold)
{ }

bool UTurn_recognizer::prepare(Recognition_data& data)
{
    fact_ = data.index_of(fact_name_);
    road_group_ = data.index_of("ROADGROUP");
    adjacencies_ = data.index_of("ADJACENCIES");
    base_name_ = data.index_of("BASE_NAME");
    from_valency_ = data.index_of("FROMVALENCY");
    curve_angle_ = data.index_of("CURVE_ANGLE");
    from_azimuth_ = data.index_of("FROMAZIMUTH");
    to_azimuth_ = data.index_of("TOAZIMUTH");
    oneway_ = data.index_of("ONEWAY");
    turn_angle_ = data.index_of("TURNANGLE");
    // Element numbers start again with a new leg, so a span left active would suppress matches
    // there.
    span_active_ = false;
    span_begin_ = span_end_ = { -1, 0.0 };
    // The tests read these slots without checking them, so one missing attribute rules out the
    // whole leg.
    for (const std::int32_t index : { fact_, road_group_, adjacencies_, base_name_, from_valency_, curve_angle_,
             from_azimuth_, to_azimuth_, oneway_, turn_angle_ })
        if (index < 0)
            return false;
    return Maneuver_recognizer::prepare(data);
}

bool UTurn_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    if (i <= 0 || i >= element_count())
        return false;
    // A U-turn from element 4 with target 6 has its span end on element 5: 5 is skipped and 6 may
    // begin a new one.
    if (span_active_ && i > span_end_.element)
        span_active_ = false;
    if (span_active_)
        return false;
    std::int32_t target = i;
    // through changes target only when it succeeds, so the other two forms leave it at i. The item
    // then ends at { i - 1, 1.0 }, which is the same junction as its begin.
    if (!direct(i, data) && !through(i, data, target) && !opposite_carriageway(i, data))
        return false;
    auto item = make_item(10, { i, 0.0 }, { target - 1, 1.0 });
    fill_common_values(*item, i, data);
    item->set_int(Item_property::toward_element, i);
    item->maneuver_type = uturn_maneuver;
    item->set_int(Item_property::road_element, target);
    span_begin_ = item->begin;
    span_end_ = item->end;
    span_active_ = true;
    items.push_back(std::move(item));
    return true;
}

bool UTurn_recognizer::direct(std::int32_t i, Recognition_data& data) const
{
    // Compares the heading at the end of i - 1 with the heading at the start of i. Two elements
    // without a name count as having the same one here.
    return same_name(i - 1, i, data) && reversal(to_azimuth_, from_azimuth_, i - 1, i, data) < 5;
}

bool UTurn_recognizer::through(std::int32_t i, Recognition_data& data, std::int32_t& target) const
{
    Kind kind = Kind::connection;
    // Ramp and roundabout apply only where the fact holds on entering i. Anywhere else, such as in
    // the middle of a ramp, the kind stays connection, and enters then rejects i if it is a ramp
    // or roundabout.
    if (data.at(fact_).fact_value(i - 1, i)) {
        const std::int32_t road_class = integer_at(road_group_, i, data);
        if (road_class == ramp_class)
            kind = Kind::ramp;
        else if (road_class == roundabout_class)
            kind = Kind::roundabout;
    }
    const std::int32_t end = run_end(kind, i, data);
    const double threshold = kind == Kind::roundabout ? roundabout_threshold_ : connection_threshold_;
    if (!enters(kind, i, end, data))
        return false;

    // angle covers the turn into i and the curve along i, measured from the heading at the end of
    // i - 1.
    double angle = accumulate(0.0, i, data);
    double travelled = 0.0;
    std::int32_t k = i;
    bool found = false;
    while (k < end) {
        // Cleared on each pass, so for a ramp or roundabout only the check at end counts, while a
        // connection stops at its first match.
        found = false;
        travelled += double_at(length_slot, k, data);
        ++k;
        angle = accumulate(angle, k, data);
        // travelled counts the elements left behind, not k itself. A sharp turn of 150 to 210
        // degrees at k ends the search, as the reversal has to build up over several turns.
        const bool passes = (kind != Kind::connection || !is_ramp_or_roundabout(integer_at(road_group_, k, data)))
            && threshold >= travelled && !within(double_at(turn_angle_, k, data), 150, 210);
        if (!passes)
            return false;
        // Taking k's own curve off again gives the heading at its start: turns of 90 and 90 with a
        // curve of 10 along k sum to 190, and 180 is tested.
        const double turned = normalized_positive(angle - double_at(curve_angle_, k, data));
        if (within(turned, 150, 210) && same_name(i - 1, k, data)) {
            found = true;
            if (kind == Kind::connection)
                break;
        }
    }
    // A roundabout must still show a reversal one element further out on both sides, so the turn
    // and curve of i - 1 and the turn into end + 1 are added. A turn of 180 with 20 more on the
    // approach and 20 more on the exit gives 220 and is rejected.
    if (kind == Kind::roundabout && found) {
        if (end + 1 >= element_count())
            return false;
        angle = accumulate(accumulate(angle, i - 1, data), end + 1, data);
        found = within(normalized_positive(angle - double_at(curve_angle_, end + 1, data)), 150, 210);
    }
    if (found)
        target = k;
    return found;
}

// The last element of the ramp or roundabout run from i, or of the at most
// three elements of a connection.
std::int32_t UTurn_recognizer::run_end(Kind kind, std::int32_t i, Recognition_data& data) const
{
    const std::int32_t count = element_count();
    if (kind == Kind::connection)
        return i + std::min(count - i - 1, 3);
    if (i >= count - 1)
        return i;
    std::int32_t span = 0;
    // With ramp elements 4 and 5 and the fact holding between 5 and 6, span reaches 2 and the
    // result is 6, the element on which the run is left. The second test keeps the result within
    // the route.
    for (std::int32_t k = i;; ++k) {
        ++span;
        if (data.at(fact_).fact_value(k, k + 1) || k + 1 >= count - 1)
            break;
    }
    return i + span;
}

bool UTurn_recognizer::enters(Kind kind, std::int32_t i, std::int32_t end, Recognition_data& data) const
{
    // The roads before and after a ramp or roundabout must share a class, and at least one of them
    // needs a name.
    if (kind != Kind::connection)
        return integer_at(road_group_, i - 1, data) == integer_at(road_group_, end, data)
            && !(unnamed(i - 1, data) && unnamed(end, data));
    bool oneway = false;
    data.at(oneway_).bool_value(i - 1, oneway);
    return !is_ramp_or_roundabout(integer_at(road_group_, i, data)) && integer_at(from_valency_, i, data) > 1 && oneway
        && !unnamed(i - 1, data) && within(double_at(turn_angle_, i, data), 5, 355);
}

bool UTurn_recognizer::opposite_carriageway(std::int32_t i, Recognition_data& data) const
{
    if (!same_name(i - 1, i, data) || unnamed(i, data))
        return false;
    // Here the start heading of i - 1 is compared with the end heading of i, so curves along both
    // elements are taken in.
    if (reversal(from_azimuth_, to_azimuth_, i - 1, i, data) > 5 || integer_at(from_valency_, i, data) <= 1)
        return false;
    if (integer_at(road_group_, i - 1, data) != integer_at(road_group_, i, data))
        return false;
    // The bound on i must hold before branch_continues, which reads element i + 1.
    if (!within(double_at(turn_angle_, i, data), 45, 315) || i >= element_count() - 1)
        return false;
    if (!branch_continues(i, data))
        return false;
    bool oneway = false;
    data.at(oneway_).bool_value(i, oneway);
    return oneway;
}

bool UTurn_recognizer::branch_continues(std::int32_t i, Recognition_data& data) const
{
    // Without a real junction after i, the route's next element must carry the name on; otherwise
    // one adjacent element with that name is enough.
    if (integer_at(from_valency_, i + 1, data) <= 1)
        return same_name(i, i + 1, data);
    const std::string name = base_name(i, data);
    std::vector<std::int32_t> adjacencies;
    data.at(adjacencies_).integer_list_value(i, adjacencies);
    for (const std::int32_t q : adjacencies) {
        std::string branch;
        data.at(base_name_).adjacent_string_value(i, q, branch);
        if (branch == name)
            return true;
    }
    return false;
}

std::string UTurn_recognizer::base_name(std::int32_t x, Recognition_data& data) const
{
    std::string name;
    data.at(base_name_).string_value(x, name);
    return name;
}

bool UTurn_recognizer::same_name(std::int32_t x, std::int32_t y, Recognition_data& data) const
{
    return x == y || base_name(x, data) == base_name(y, data);
}

bool UTurn_recognizer::unnamed(std::int32_t x, Recognition_data& data) const
{
    return base_name(x, data).empty();
}

double UTurn_recognizer::accumulate(double angle, std::int32_t k, Recognition_data& data) const
{
    angle = normalized_positive(angle + double_at(turn_angle_, k, data));
    return normalized_positive(angle + double_at(curve_angle_, k, data));
}

// How far the first azimuth of x and the second of y are from
// opposite: 0 for an exact reversal.
double UTurn_recognizer::reversal(std::int32_t first_azimuth, std::int32_t second_azimuth, std::int32_t x,
    std::int32_t y, Recognition_data& data) const
{
    // Azimuths 10 and 190 give 0, 350 and 172 give 2, and two equal azimuths give 180.
    return std::abs(180.0 - std::abs(double_at(first_azimuth, x, data) - double_at(second_azimuth, y, data)));
}

} // namespace Vexa_runtimecore::Network_analyst
