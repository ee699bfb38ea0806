#pragma once

#include "geocoding/common/Plugin_method.h"

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// The arithmetic methods: the arguments, each normalised to a number (what
// cannot be read counts as the integer 0), folded from the left by the
// derived class's operator. The result stays an integer while every operand
// is one: integers are combined in 64 bits and wrapped to 32 bits, so no
// operation overflows. An integer division by 0 gives the Empty result.
template <typename Method>
class Plugin_operation : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

class Plugin_op_add final : public Plugin_operation<Plugin_op_add>
{
public:
    static std::int64_t apply(std::int64_t a, std::int64_t b) { return a + b; }
    static double apply(double a, double b) { return a + b; }
};

class Plugin_op_sub final : public Plugin_operation<Plugin_op_sub>
{
public:
    static std::int64_t apply(std::int64_t a, std::int64_t b) { return a - b; }
    static double apply(double a, double b) { return a - b; }
};

class Plugin_op_mul final : public Plugin_operation<Plugin_op_mul>
{
public:
    static std::int64_t apply(std::int64_t a, std::int64_t b) { return a * b; }
    static double apply(double a, double b) { return a * b; }
};

// Truncates toward zero; the caller refuses a divisor of 0, and the 64-bit
// quotient of INT32_MIN / -1 wraps to INT32_MIN.
class Plugin_op_div final : public Plugin_operation<Plugin_op_div>
{
public:
    static std::int64_t apply(std::int64_t a, std::int64_t b) { return a / b; }
    static double apply(double a, double b) { return a / b; }
};

extern template class Plugin_operation<Plugin_op_add>;
extern template class Plugin_operation<Plugin_op_sub>;
extern template class Plugin_operation<Plugin_op_mul>;
extern template class Plugin_operation<Plugin_op_div>;

} // namespace Vexa_runtimecore::Geocoding
