/*
 * Finds local clock changes along the leg by comparing the UTC offset of neighbouring elements.
 * Each offset comes from the UTC and local arrival evaluators and is kept until prime resets the
 * list to the new leg's size.
 */
#include "network_analyst/directions/evaluation/UTC_shift_evaluator.h"

#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

UTC_shift_evaluator::UTC_shift_evaluator(
    Recognition_data::Evaluator_base& utc_arrival, Recognition_data::Evaluator_base& arrival)
    : Traversal_result_access_evaluator("UTC_SHIFT", 7)
    , utc_arrival_(&utc_arrival)
    , arrival_(&arrival)
{ }

void UTC_shift_evaluator::prime(const Evaluation_context& context)
{
    Traversal_result_access_evaluator::prime(context);
    offsets_.assign(context.traversal ? context.traversal->elements.size() : 0, std::nullopt);
    has_start_time_ = context.settings && context.settings->start_time.has_value();
}

void UTC_shift_evaluator::integer_value(std::int32_t i, std::int32_t& out)
{
    check_element(i);
    if (i == 0 || !has_start_time_) {
        out = 0;
        return;
    }
    // Offsets run from local to UTC, so the earlier one comes first: going from one hour ahead of
    // UTC to two gives -3600 - (-7200) = 3600, a forward jump.
    out = offset(i - 1) - offset(i);
}

std::int32_t UTC_shift_evaluator::offset(std::int32_t m)
{
    // An optional, because 0 is a valid offset and could not mark one still to be computed. The
    // index is unchecked here; integer_value checks i first.
    std::optional<std::int32_t>& kept = offsets_[static_cast<std::size_t>(m)];
    if (!kept) {
        std::int64_t utc = 0;
        std::int64_t local = 0;
        utc_arrival_->date_value(m, utc);
        arrival_->date_value(m, local);
        // Both times are in milliseconds and are cut to whole seconds before the subtraction.
        kept = static_cast<std::int32_t>(utc / 1000 - local / 1000);
    }
    return *kept;
}

} // namespace Vexa_runtimecore::Network_analyst
