#pragma once

#include "network_analyst/network/Network_definition_records.h"
#include "network_analyst/view/Transportation_network_evaluator.h"

#include <memory>

namespace Vexa_runtimecore::Geodatabase {

class Transportation_network_view;

// An attribute's value or a constant, compared with, multiplied or divided
// by a parameter's value or a constant, as the assignment's evaluator data
// set it up.
class Function_evaluator final : public Transportation_network_evaluator
{
public:
    class Function
    {
    public:
        virtual Attribute_value apply(double x, double y) const = 0;
        virtual ~Function() = default;
    };
    class Less_than;
    class Less_than_equal;
    class Greater_than;
    class Greater_than_equal;
    class Equal;
    class Not_equal;
    class Multiply;
    class Divide;

    // Evaluator data of another shape is corrupt network data.
    Function_evaluator(std::int32_t attribute, const Network_assignment& assignment, Transportation_network_view& view);

    bool is_time_aware() const override { return false; }
    Attribute_value get_value(const Edge_range& range) override;
    Attribute_value get_value(std::int64_t eid) override;
    Attribute_value get_value_at_time(const Edge_range& range, std::int64_t time, std::int32_t direction) override;
    Attribute_value get_value_at_time(std::int64_t eid, std::int64_t time, std::int32_t direction) override;
    void set_parameter_value(const std::string& name, const Attribute_value& value) override;

private:
    Attribute_value value_of_edge_range(const Edge_range& range, const char* operation);

    Transportation_network_view* view_;
    std::int32_t element_type_;
    std::int32_t first_argument_attribute_ = -1;
    std::unique_ptr<Function> operation_;
    bool restriction_;
    std::string second_argument_parameter_name_;
    double first_argument_constant_ = -1.0;
    double second_argument_value_ = -1.0;
    bool evaluating_ = false;
};

} // namespace Vexa_runtimecore::Geodatabase
