/*
 * Splits the stops that Stops_evaluator lists at an element into the leg's from stop and the rest.
 */
#include "network_analyst/directions/evaluation/Stops_position_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

Stops_position_evaluator::Stops_position_evaluator(Stops_evaluator& stops, End kept)
    : Evaluator_observer(kept == begin ? "BEGIN_STOPS_POSITION" : "END_STOPS_POSITION", 0)
    , stops_(&stops)
    , kept_(kept)
{ }

void Stops_position_evaluator::integer_list_value(std::int32_t i, Integers& out)
{
    Integers at_element;
    stops_->integer_list_value(i, at_element);
    for (const std::int32_t stop : at_element) {
        // Both sides are booleans: with from stop 4 and a listed 7, the left is false, so only the
        // end variant keeps 7.
        if ((stop == stops_->from_stop()) == (kept_ == begin))
            out.push_back(stop);
    }
}

} // namespace Vexa_runtimecore::Network_analyst
