#pragma once

#include "network_analyst/directions/evaluation/Stops_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

// BEGIN_STOPS_POSITION keeps the stops of an element that are the leg's
// from stop, END_STOPS_POSITION those that are not.
class Stops_position_evaluator : public Evaluator_observer
{
public:
    enum End : std::int32_t { begin = 0, end = 1 };

    Stops_position_evaluator(Stops_evaluator& stops, End kept);

    void integer_list_value(std::int32_t i, Integers& out) override;

private:
    Stops_evaluator* stops_;
    End kept_;
};

} // namespace Vexa_runtimecore::Network_analyst
