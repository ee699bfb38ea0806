/*
 * Answers whether a comparison between two arguments holds, with the operator text given as the
 * argument between them. evaluate turns the operator into an enum value, then tries both sides as
 * numbers, and falls back to their texts when either is not one. Both routes reduce to an order of
 * -1, 0 or 1, which compare_outcome turns into the answer. The flags read by set_parameters choose
 * the route and the case folding, so it has to run before evaluate for the configuration to count.
 */
#include "geocoding/methods/Plugin_compare.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/methods/parse_number_text.h"

#include <cmath>

namespace Vexa_runtimecore::Geocoding {
namespace {

enum class Comparison { equal, at_least, greater, less, at_most };

Comparison comparison_of(const std::u16string& op)
{
    // The match is exact and nothing is trimmed here, so any text but these five, an empty one
    // included, ends in the error below.
    if (op == u"=")
        return Comparison::equal;
    if (op == u">=")
        return Comparison::at_least;
    if (op == u">")
        return Comparison::greater;
    if (op == u"<")
        return Comparison::less;
    if (op == u"<=")
        return Comparison::at_most;
    throw_internal_error();
}

// Whether the side is a number, turning an Empty side into 0 and a text that
// reads as a number into that number.
bool make_numeric(Variant& side)
{
    switch (side.kind()) {
    case Variant_kind::Empty:
        side = Variant::make_int(0);
        return true;
    case Variant_kind::Int:
    case Variant_kind::Double:
        return true;
    case Variant_kind::String:
        return parse_number_text(side);
    default:
        return false;
    }
}

// The sign of left - right; a difference that is not a number counts as positive.
int numeric_order(const Variant& left, const Variant& right)
{
    if (left.kind() == Variant_kind::Int && right.kind() == Variant_kind::Int) {
        // Widened to 64 bits before subtracting, so 2147483647 - (-1) gives 2147483648 instead of
        // overflowing.
        const std::int64_t d = std::int64_t { left.to_int() } - right.to_int();
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    const double d = left.to_double() - right.to_double();
    if (std::isnan(d))
        return 1;
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

bool compare_outcome(Comparison comparison, int order)
{
    switch (comparison) {
    case Comparison::equal:
        return order == 0;
    case Comparison::at_least:
        return order >= 0;
    case Comparison::greater:
        return order > 0;
    case Comparison::less:
        return order < 0;
    case Comparison::at_most:
        return order <= 0;
    }
    return false;
}

} // namespace

void Plugin_compare::set_parameters(Property_set& parameters, const Character_tables*, const Field_index_map*)
{
    read_bool_property(parameters, "CaseSensitive", true, case_sensitive);
    read_bool_property(parameters, "AsText", false, as_text);
}

void Plugin_compare::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    result = Variant::make_bool(false);
    require_argument_count(arguments, 3);
    Variant left = read_argument(arguments, 0);
    Variant right = read_argument(arguments, 2);
    const Comparison comparison = comparison_of(read_argument(arguments, 1).to_wstring());
    if (!as_text) {
        // make_numeric changes its argument, so an Empty side is already the integer 0 when the
        // other side sends both on to the text route.
        const bool left_numeric = make_numeric(left);
        const bool right_numeric = make_numeric(right);
        if (left_numeric && right_numeric) {
            result = Variant::make_bool(compare_outcome(comparison, numeric_order(left, right)));
            return;
        }
    }
    std::u16string left_text = left.to_wstring();
    std::u16string right_text = right.to_wstring();
    if (!case_sensitive) {
        to_upper_text(left_text);
        to_upper_text(right_text);
    }
    // With "AsText" the order is that of code units, so "10" comes before "9". Only the sign of
    // what compare returns has a meaning.
    const int order = left_text.compare(right_text);
    result = Variant::make_bool(compare_outcome(comparison, order < 0 ? -1 : (order > 0 ? 1 : 0)));
}

} // namespace Vexa_runtimecore::Geocoding
