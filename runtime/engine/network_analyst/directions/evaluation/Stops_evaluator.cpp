/*
 * Keeps the leg's stop records, solved sequence and end stops, copied from the context by prime,
 * and serves them to the evaluators built on it.
 */
#include "network_analyst/directions/evaluation/Stops_evaluator.h"

#include "network_analyst/records/Route_settings.h"

namespace Vexa_runtimecore::Network_analyst {

Stops_evaluator::Stops_evaluator(Recognition_data::Evaluator_base& records_count)
    : Evaluator_observer("STOPS", 0)
    , records_count_(&records_count)
{ }

void Stops_evaluator::prime(const Evaluation_context& context)
{
    // Without settings the list is emptied, so no record of an earlier leg stays readable.
    stops_ = context.settings ? context.settings->stops : std::vector<Route_stop> {};
    stop_sequence_ = context.stop_sequence;
    from_stop_ = context.from_stop;
    to_stop_ = context.to_stop;
}

void Stops_evaluator::integer_list_value(std::int32_t i, Integers& out)
{
    std::int32_t count = 0;
    records_count_->records_count(count);
    check_index(i, static_cast<std::size_t>(count));
    // Two separate tests, not an else: with a count of 1, element 0 gets both stops, from before
    // to. Stops are appended and out is not cleared.
    if (i == 0)
        out.push_back(from_stop_);
    if (i == count - 1)
        out.push_back(to_stop_);
}

const Route_stop& Stops_evaluator::stop(std::int32_t k) const
{
    check_index(k, stops_.size());
    return stops_[static_cast<std::size_t>(k)];
}

} // namespace Vexa_runtimecore::Network_analyst
