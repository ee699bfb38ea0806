/*
 * Builds arrival times for the leg one element after another and keeps them until the next prime.
 * A request for element i first fills every gap up to i, because an element with no begin stop
 * adds to the arrival before it.
 */
#include "network_analyst/directions/evaluation/UTC_arrival_time_evaluator.h"

#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

// Starts at i itself and skips elements with a negative edge_eid.
std::int32_t first_network_element(const Traversal_result& traversal, std::int32_t i)
{
    for (std::size_t e = static_cast<std::size_t>(i); e < traversal.elements.size(); ++e) {
        if (traversal.elements[e].edge_eid >= 0)
            return static_cast<std::int32_t>(e);
    }
    return -1;
}

UTC_arrival_time_evaluator::UTC_arrival_time_evaluator(Recognition_data::Evaluator_base& begin_stops,
    Recognition_data::Evaluator_base& stop_depart_time, Recognition_data::Evaluator_base& time)
    : Traversal_result_access_evaluator("UTC_ETA", 7)
    , begin_stops_(&begin_stops)
    , stop_depart_time_(&stop_depart_time)
    , time_(&time)
{ }

void UTC_arrival_time_evaluator::prime(const Evaluation_context& context)
{
    Traversal_result_access_evaluator::prime(context);
    // Must be emptied for each leg, since its size also tells which element is computed next.
    arrivals_.clear();
    if (context.traversal)
        arrivals_.reserve(context.traversal->elements.size());
    has_start_time_ = context.settings && context.settings->start_time.has_value();
}

void UTC_arrival_time_evaluator::date_value(std::int32_t i, std::int64_t& out)
{
    check_element(i);
    if (!has_start_time_) {
        out = 0;
        return;
    }
    while (arrivals_.size() <= static_cast<std::size_t>(i))
        arrivals_.push_back(arrival_of_next_element());
    out = arrivals_[static_cast<std::size_t>(i)];
}

std::int64_t UTC_arrival_time_evaluator::arrival_of_next_element()
{
    // The number of arrivals kept is the index of the element to compute.
    const auto m = static_cast<std::int32_t>(arrivals_.size());
    Integers stops;
    begin_stops_->integer_list_value(m, stops);
    if (!stops.empty()) {
        std::int64_t depart = 0;
        stop_depart_time_->stop_date_value(stops.back(), depart);
        // The depart time is local and needs an edge for its conversion to UTC; when the beginning
        // element covers none, the next one that does is used. If there is none, the time stays
        // unconverted.
        const std::int32_t e = first_network_element(traversal(), m);
        if (e == -1)
            return depart;
        // The view leaves the time as it is without a time zone attribute.
        return traversal().view().convert_local_time_to_utc_time(
            Geodatabase::edge_element, traversal().elements[static_cast<std::size_t>(e)].edge_eid, depart);
    }
    // Without a begin stop the first element has no predecessor, and back() below needs a kept
    // arrival.
    if (m == 0)
        return 0;
    double junction = 0;
    double edge = 0;
    time_->double_after(m - 1, junction);
    time_->double_value(m - 1, edge);
    // Every element adds whole seconds.
    const auto seconds = static_cast<std::int64_t>(junction + edge + 0.5);
    // Seconds become milliseconds: 12.3 on the edge and 4.4 at the junction make 16.7, rounded to
    // 17, and add 17000.
    return arrivals_.back() + seconds * 1000;
}

} // namespace Vexa_runtimecore::Network_analyst
