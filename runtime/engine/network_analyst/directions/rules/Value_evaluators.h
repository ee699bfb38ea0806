#pragma once

#include "network_analyst/directions/rules/Rule_evaluator_base.h"
#include "network_analyst/directions/rules/Value_accessors.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// The rules on one element evaluator's values at the context's elements,
// read through the accessor A of its value type.

// changed(attribute): the value at from differs from the value at to.
template <class A>
class Changed_evaluator : public Evaluator_base
{
public:
    explicit Changed_evaluator(Recognition_data::Evaluator_base& attribute)
        : attribute_(&attribute)
    { }
    bool evaluate(const Rule_context& context) override
    {
        return !(A::read(*attribute_, context.from) == A::read(*attribute_, context.to));
    }

private:
    Recognition_data::Evaluator_base* attribute_;
};

// changedTo(attribute, target): the target at to, not at from; from is read
// only when to holds the target.
template <class A>
class Changed_to_evaluator : public Evaluator_base
{
public:
    Changed_to_evaluator(Recognition_data::Evaluator_base& attribute, typename A::Value target)
        : attribute_(&attribute)
        , target_(std::move(target))
    { }
    bool evaluate(const Rule_context& context) override
    {
        return A::read(*attribute_, context.to) == target_ && !(A::read(*attribute_, context.from) == target_);
    }

private:
    Recognition_data::Evaluator_base* attribute_;
    typename A::Value target_;
};

// changedFrom(attribute, target): the target at from, not at to.
template <class A>
class Changed_from_evaluator : public Evaluator_base
{
public:
    Changed_from_evaluator(Recognition_data::Evaluator_base& attribute, typename A::Value target)
        : attribute_(&attribute)
        , target_(std::move(target))
    { }
    bool evaluate(const Rule_context& context) override
    {
        return A::read(*attribute_, context.from) == target_ && !(A::read(*attribute_, context.to) == target_);
    }

private:
    Recognition_data::Evaluator_base* attribute_;
    typename A::Value target_;
};

// checkValue(attribute, target): the target at to.
template <class A>
class Check_value_evaluator : public Evaluator_base
{
public:
    Check_value_evaluator(Recognition_data::Evaluator_base& attribute, typename A::Value target)
        : attribute_(&attribute)
        , target_(std::move(target))
    { }
    bool evaluate(const Rule_context& context) override { return A::read(*attribute_, context.to) == target_; }

private:
    Recognition_data::Evaluator_base* attribute_;
    typename A::Value target_;
};

// checkRange(attribute, low, high): low <= the value at to <= high.
template <class A>
class Check_range_evaluator : public Evaluator_base
{
public:
    Check_range_evaluator(Recognition_data::Evaluator_base& attribute, typename A::Value low, typename A::Value high)
        : attribute_(&attribute)
        , low_(std::move(low))
        , high_(std::move(high))
    { }
    bool evaluate(const Rule_context& context) override
    {
        const typename A::Value value = A::read(*attribute_, context.to);
        return !(value < low_) && !(high_ < value);
    }

private:
    Recognition_data::Evaluator_base* attribute_;
    typename A::Value low_;
    typename A::Value high_;
};

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
