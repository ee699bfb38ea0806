#pragma once

#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <memory>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

using Owned_rule = std::unique_ptr<Evaluator_base>;

// Two operands, the left one asked first.
class Binary_rule_evaluator : public Evaluator_base
{
public:
    Binary_rule_evaluator(Owned_rule left, Owned_rule right);
    const Evaluator_base& left() const noexcept { return *left_; }
    const Evaluator_base& right() const noexcept { return *right_; }

protected:
    Owned_rule left_;
    Owned_rule right_;
};

// Both operands; the right one is asked only when the left one holds.
class And_evaluator : public Binary_rule_evaluator
{
public:
    using Binary_rule_evaluator::Binary_rule_evaluator;
    bool evaluate(const Rule_context& context) override;
};

// Either operand; the right one is asked only when the left one fails.
class Or_evaluator : public Binary_rule_evaluator
{
public:
    using Binary_rule_evaluator::Binary_rule_evaluator;
    bool evaluate(const Rule_context& context) override;
};

class Not_evaluator : public Evaluator_base
{
public:
    explicit Not_evaluator(Owned_rule operand);
    bool evaluate(const Rule_context& context) override;
    const Evaluator_base& operand() const noexcept { return *operand_; }

private:
    Owned_rule operand_;
};

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
