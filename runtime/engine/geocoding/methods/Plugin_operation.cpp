/*
 * Folds the arguments from left to right into one number, with the operator supplied by the Method
 * class. Each argument first passes through arithmetic_operand, so the fold sees only Int and
 * Double values, and the kind of the running result decides which overload of apply runs.
 */
#include "geocoding/methods/Plugin_operation.h"

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/methods/parse_number_text.h"

#include <type_traits>

namespace Vexa_runtimecore::Geocoding {
namespace {

// An Int or a Double as it is, a text as the number it reads, anything else 0.
Variant arithmetic_operand(Variant value)
{
    switch (value.kind()) {
    case Variant_kind::Int:
    case Variant_kind::Double:
        return value;
    case Variant_kind::String:
        // A successful parse leaves the number in value in place of the text.
        if (parse_number_text(value))
            return value;
        return Variant::make_int(0);
    default:
        return Variant::make_int(0);
    }
}

// Two's-complement wrap of a 64-bit intermediate, defined for every value.
std::int32_t wrap_to_int32(std::int64_t value)
{
    // Keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

} // namespace

template <typename Method>
void Plugin_operation<Method>::set_parameters(Property_set&, const Character_tables*, const Field_index_map*)
{ }

template <typename Method>
void Plugin_operation<Method>::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    result = Variant::make_int(0);
    const std::uint32_t count = arguments.get_count();
    for (std::uint32_t i = 0; i < count; ++i) {
        Variant operand = arithmetic_operand(read_argument(arguments, static_cast<std::int32_t>(i)));
        // One Double operand turns the rest of the fold to doubles, but not the steps before it:
        // dividing 7, 2 and 0.5 gives 3, then 6.0.
        if (operand.kind() == Variant_kind::Double && result.kind() == Variant_kind::Int)
            result = Variant(result.to_double());
        if (i == 0) {
            result = operand;
        } else if (result.kind() == Variant_kind::Double) {
            result = Variant(Method::apply(result.to_double(), operand.to_double()));
        } else {
            const std::int64_t right = operand.to_int();
            // Checked before apply, since a 64-bit division by 0 is undefined. Double operands
            // never get here.
            if (std::is_same_v<Method, Plugin_op_div> && right == 0) {
                result = Variant();
                return;
            }
            result = Variant::make_int(wrap_to_int32(Method::apply(std::int64_t { result.to_int() }, right)));
        }
    }
}

// The template bodies are in this file, so a new operator needs its line here as well as the
// extern one in the header.
template class Plugin_operation<Plugin_op_add>;
template class Plugin_operation<Plugin_op_sub>;
template class Plugin_operation<Plugin_op_mul>;
template class Plugin_operation<Plugin_op_div>;

} // namespace Vexa_runtimecore::Geocoding
