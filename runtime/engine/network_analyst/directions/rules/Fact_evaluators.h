#pragma once

#include "network_analyst/directions/rules/Rule_evaluator_base.h"

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// @Name: the fact for the passage from the context's from to its to.
class Fact_evaluator : public Evaluator_base
{
public:
    explicit Fact_evaluator(Recognition_data::Evaluator_base& fact);
    bool evaluate(const Rule_context& context) override;
    const Recognition_data::Evaluator_base& fact() const noexcept { return *fact_; }

private:
    Recognition_data::Evaluator_base* fact_;
};

// checkFact(Name): the fact for the passage out of the context's from.
class Check_fact_evaluator : public Evaluator_base
{
public:
    explicit Check_fact_evaluator(Recognition_data::Evaluator_base& fact);
    bool evaluate(const Rule_context& context) override;

private:
    Recognition_data::Evaluator_base* fact_;
};

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
