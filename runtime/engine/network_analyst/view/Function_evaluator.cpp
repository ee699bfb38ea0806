/*
 * Computes a network attribute's value by applying one operator to two numbers. The constructor
 * turns the assignment's properties into an operation object, a first argument that is a constant
 * or another attribute, and a second that is a constant or a parameter's value. Each read takes
 * the first argument afresh from the view when it is an attribute, while the second is held and
 * changes only through set_parameter_value. Edge ranges, with or without a time, go through the
 * value by eid and scale it to the range.
 */
#include "network_analyst/view/Function_evaluator.h"

#include "common/errors/Common_exceptions.h"
#include "common/text/number_text.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/view/Transportation_network_view.h"
#include "network_analyst/view/attribute_value_number.h"

#include <optional>

namespace Vexa_runtimecore::Geodatabase {

// Each operation is a small class, so the operator text is compared once at construction and not
// on every read. Comparisons give booleans, the two arithmetic operations doubles; dividing by 0
// follows floating-point rules and raises nothing.
#define TF_FUNCTION_EVALUATOR_OPERATION(name, result)                                                                  \
    class Function_evaluator::name final : public Function                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        Attribute_value apply(double x, double y) const override { return result; }                                    \
    };
TF_FUNCTION_EVALUATOR_OPERATION(Less_than, Attribute_value::of_bool(x < y))
TF_FUNCTION_EVALUATOR_OPERATION(Less_than_equal, Attribute_value::of_bool(x <= y))
TF_FUNCTION_EVALUATOR_OPERATION(Greater_than, Attribute_value::of_bool(x > y))
TF_FUNCTION_EVALUATOR_OPERATION(Greater_than_equal, Attribute_value::of_bool(x >= y))
TF_FUNCTION_EVALUATOR_OPERATION(Equal, Attribute_value::of_bool(x == y))
TF_FUNCTION_EVALUATOR_OPERATION(Not_equal, Attribute_value::of_bool(x != y))
TF_FUNCTION_EVALUATOR_OPERATION(Multiply, Attribute_value::of_double(x* y))
TF_FUNCTION_EVALUATOR_OPERATION(Divide, Attribute_value::of_double(x / y))
#undef TF_FUNCTION_EVALUATOR_OPERATION

namespace {

constexpr const char* function_evaluator_construction = "Function_evaluator::Function_evaluator";

// The text must match exactly, without surrounding spaces; anything else counts as corrupt network
// data.
std::unique_ptr<Function_evaluator::Function> function_for_operator(const std::string& text)
{
    if (text == "<")
        return std::make_unique<Function_evaluator::Less_than>();
    if (text == "<=")
        return std::make_unique<Function_evaluator::Less_than_equal>();
    if (text == ">")
        return std::make_unique<Function_evaluator::Greater_than>();
    if (text == ">=")
        return std::make_unique<Function_evaluator::Greater_than_equal>();
    if (text == "==")
        return std::make_unique<Function_evaluator::Equal>();
    if (text == "!=")
        return std::make_unique<Function_evaluator::Not_equal>();
    if (text == "*")
        return std::make_unique<Function_evaluator::Multiply>();
    if (text == "/")
        return std::make_unique<Function_evaluator::Divide>();
    raise<Transportation_network_corrupt_exception>(function_evaluator_construction);
}

// A constant of the evaluator data: "true"/anything for booleans, else the
// leading number of the text as the C library reads it (0 when none).
double constant_of(const Network_property& property)
{
    // Booleans become 1 or 0 because the operations take doubles alone.
    if (property.type == "boolean")
        return property.value == "true" ? 1.0 : 0.0;
    double value = 0;
    Common::string_to_double(property.value.data(), static_cast<int>(property.value.size()), value);
    return value;
}

} // namespace

// The view is kept as a pointer and asked again on later reads, so it must outlive the evaluator.
Function_evaluator::Function_evaluator(
    std::int32_t attribute, const Network_assignment& assignment, Transportation_network_view& view)
    : view_(&view)
    , element_type_(assignment.element_type)
    , restriction_(view.get_attribute_usage_type(attribute) == restriction_usage)
{
    std::string first_argument_name;
    std::optional<double> second_argument_constant;
    for (const Network_property& property : assignment.evaluator_data) {
        // The property's type decides its meaning: a string names an attribute, any other type is
        // a constant. Clearing the name first lets a later property with the same key replace an
        // earlier one.
        if (property.key == "Arg1AttributeNameOrConstantValue") {
            first_argument_name.clear();
            if (property.type == "string")
                first_argument_name = property.value;
            else
                first_argument_constant_ = constant_of(property);
        } else if (property.key == "Arg2ParameterNameOrConstantValue") {
            // Both forms are cleared, so a repeated key cannot leave a parameter name and a
            // constant side by side; the name would win below.
            second_argument_parameter_name_.clear();
            second_argument_constant.reset();
            if (property.type == "string")
                second_argument_parameter_name_ = property.value;
            else
                second_argument_constant = constant_of(property);
        } else if (property.key == "Operator") {
            operation_ = function_for_operator(property.value);
        }
    }
    // Without an operator there is nothing to compute.
    if (!operation_)
        raise<Transportation_network_corrupt_exception>(function_evaluator_construction);
    const Transportation_network_definition& definition = view.network().definition();
    if (!first_argument_name.empty()) {
        // Resolved to an index once, so reads need no lookup by name. An unknown name gives a
        // negative index and is refused here.
        first_argument_attribute_ = definition.attribute_index(first_argument_name);
        if (first_argument_attribute_ < 0)
            raise<Transportation_network_corrupt_exception>(function_evaluator_construction);
    }
    if (!second_argument_parameter_name_.empty()) {
        const Attribute_value* found = nullptr;
        // The parameter is looked for among those of the attribute being evaluated, not of the
        // first argument's attribute. If a name occurs twice, the last one counts.
        for (const Network_attribute_parameter& parameter : definition.attributes[attribute].parameters)
            if (parameter.name == second_argument_parameter_name_)
                found = &parameter.value;
        if (found == nullptr || found->type == Attribute_value::none)
            raise<Transportation_network_corrupt_exception>(function_evaluator_construction);
        // The default takes the same path as later changes, so it gets the same conversion to a
        // number. The parameter name must already be stored, since other names are ignored there.
        set_parameter_value(second_argument_parameter_name_, *found);
    } else if (second_argument_constant) {
        second_argument_value_ = *second_argument_constant;
    } else {
        raise<Transportation_network_corrupt_exception>(function_evaluator_construction);
    }
}

Attribute_value Function_evaluator::get_value(std::int64_t eid)
{
    double x = first_argument_constant_;
    if (first_argument_attribute_ >= 0) {
        // Attributes whose evaluators take each other's values never end.
        if (evaluating_)
            raise<Transportation_network_corrupt_exception>("Function_evaluator::get_value");
        evaluating_ = true;
        std::optional<double> value;
        try {
            value
                = number_of_attribute_value(view_->get_attribute_value(element_type_, eid, first_argument_attribute_));
        } catch (...) {
            // Cleared on failure too; otherwise every later read would be taken for a cycle.
            evaluating_ = false;
            throw;
        }
        evaluating_ = false;
        if (!value)
            raise<Transportation_network_corrupt_exception>("Function_evaluator::get_value");
        x = *value;
    }
    // For a restriction, a first argument of 0 means not restricted, whatever the operator says: 0
    // < 5 would be true, yet the result is false.
    if (restriction_ && x == 0)
        return Attribute_value::of_bool(false);
    return operation_->apply(x, second_argument_value_);
}

Attribute_value Function_evaluator::value_of_edge_range(const Edge_range& range, const char* operation)
{
    if (element_type_ != edge_element)
        raise<Common::Invalid_argument_exception>(operation);
    // The value by eid stands for the whole edge, so a number is scaled by the part covered: 12
    // over 0.25 to 0.75 gives 6. A boolean holds for any part and is left as it is.
    Attribute_value value = get_value(range.eid);
    if (value.type != Attribute_value::boolean)
        value.value.as_double *= range.to_position - range.from_position;
    return value;
}

Attribute_value Function_evaluator::get_value(const Edge_range& range)
{
    return value_of_edge_range(range, "Function_evaluator::get_value(const Edge_range&)");
}

// Time and direction are ignored, and a first argument taken from another attribute is read
// without a time as well.
Attribute_value Function_evaluator::get_value_at_time(const Edge_range& range, std::int64_t, std::int32_t)
{
    return value_of_edge_range(range, "Function_evaluator::get_value_at_time(const Edge_range&)");
}

Attribute_value Function_evaluator::get_value_at_time(std::int64_t eid, std::int64_t, std::int32_t)
{
    return get_value(eid);
}

void Function_evaluator::set_parameter_value(const std::string& name, const Attribute_value& value)
{
    // Names of other parameters are passed over without an error, so a caller may offer any of
    // them.
    if (name != second_argument_parameter_name_)
        return;
    // Converted before anything is stored, so a value that is no number raises and leaves the
    // previous one in force.
    const std::optional<double> number = number_of_attribute_value(value);
    if (!number)
        raise<Common::Invalid_argument_exception>("Function_evaluator::set_parameter_value");
    second_argument_value_ = *number;
}

} // namespace Vexa_runtimecore::Geodatabase
