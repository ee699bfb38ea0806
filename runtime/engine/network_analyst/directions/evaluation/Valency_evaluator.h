#pragma once

#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

// FROMVALENCY and TOVALENCY: the ways on at the start and at the end of
// element i; the start of the leg has one.
class Valency_evaluator : public Evaluator_observer
{
public:
    enum End : std::int32_t { from = 0, to = 1 };

    Valency_evaluator(Recognition_data::Evaluator_base& adjacencies, End end);

    void integer_value(std::int32_t i, std::int32_t& out) override;

private:
    Recognition_data::Evaluator_base* adjacencies_;
    End end_;
};

} // namespace Vexa_runtimecore::Network_analyst
