/*
 * Adds up the element lengths once per leg in prime and keeps the running totals, so that
 * double_value is a plain checked lookup.
 */
#include "network_analyst/directions/evaluation/Cumulative_length_evaluator.h"

#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

Cumulative_length_evaluator::Cumulative_length_evaluator(Recognition_data::Evaluator_base& length,
    Recognition_data::Evaluator_base& stops, Recognition_data::Evaluator_base& stop_type)
    : Evaluator_observer("CUMULATIVE_LENGTH", 6)
    , length_(&length)
    , stops_(&stops)
    , stop_type_(&stop_type)
{ }

void Cumulative_length_evaluator::prime(const Evaluation_context& context)
{
    lengths_.clear();
    const double base = context.leg_start_value;
    const std::size_t count = context.traversal ? context.traversal->elements.size() : 0;
    double start = 0.0;
    if (count > 0) {
        Integers from;
        stops_->integer_list_value(0, from);
        std::int32_t type = -1;
        if (!from.empty())
            stop_type_->stop_integer_value(from.front(), type);
        // With base 0, a first stop of length 5 and elements of 10 and 20, the totals are 5, 15
        // and 35. A base other than 0 leaves the stop's length out.
        if (type == 0 && base == 0.0)
            length_->stop_double_value(from.front(), start);
    }
    double c = start + base;
    lengths_.reserve(count + 1);
    // The list has one entry more than there are elements: index count is valid and gives the
    // length at the end of the leg. Without a traversal it holds just the base.
    lengths_.push_back(c);
    for (std::size_t i = 0; i < count; ++i) {
        double element = 0.0;
        length_->double_value(static_cast<std::int32_t>(i), element);
        c += element;
        lengths_.push_back(c);
    }
}

void Cumulative_length_evaluator::double_value(std::int32_t i, double& out)
{
    check_index(i, lengths_.size());
    out = lengths_[static_cast<std::size_t>(i)];
}

} // namespace Vexa_runtimecore::Network_analyst
