/*
 * Turns the UTC arrival of an element into local time and caches it for the leg. Priming resets
 * the cache and notes whether a start time exists; the UTC evaluator must be primed for the same
 * leg, since it is read on demand.
 */
#include "network_analyst/directions/evaluation/Local_arrival_time_evaluator.h"

#include "network_analyst/directions/evaluation/UTC_arrival_time_evaluator.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

Local_arrival_time_evaluator::Local_arrival_time_evaluator(Recognition_data::Evaluator_base& utc_arrival)
    : Traversal_result_access_evaluator("ETA", 7)
    , utc_arrival_(&utc_arrival)
{ }

void Local_arrival_time_evaluator::prime(const Evaluation_context& context)
{
    Traversal_result_access_evaluator::prime(context);
    arrivals_.assign(context.traversal ? context.traversal->elements.size() : 0, std::nullopt);
    has_start_time_ = context.settings && context.settings->start_time.has_value();
}

void Local_arrival_time_evaluator::date_value(std::int32_t i, std::int64_t& out)
{
    // The index is checked before the start time, so a bad index fails even when every arrival
    // would be 0.
    check_element(i);
    if (!has_start_time_) {
        out = 0;
        return;
    }
    std::optional<std::int64_t>& arrival = arrivals_[static_cast<std::size_t>(i)];
    if (!arrival) {
        std::int64_t utc = 0;
        utc_arrival_->date_value(i, utc);
        const std::int32_t e = first_network_element(traversal(), i);
        // With no network element to supply an edge, -1 comes back and the UTC value is kept
        // unconverted.
        arrival = e == -1 ? utc
                          : traversal().view().convert_utc_time_to_local_time(Geodatabase::edge_element,
                              traversal().elements[static_cast<std::size_t>(e)].edge_eid, utc);
    }
    out = *arrival;
}

} // namespace Vexa_runtimecore::Network_analyst
