/*
 * Turns loosely typed JSON values into the numbers, arrays, objects, texts and colours a rendering
 * case needs. Each reader checks the value's type first and throws Case_error with the caller's
 * wording when it does not fit, so the message names the offending member. The colour reader
 * builds on the number array reader, which builds on the single number reader.
 */
#include "Render_case.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"

namespace Render_cases {

using namespace Vexa_runtimecore::Common;

// Scans the members in order and stops at the first match. The document must be set, since it is
// dereferenced unchecked.
std::shared_ptr<JSON_value> Render_case::member(const std::string& name) const
{
    JSON_object_iterator it(*document);
    while (it.next()) {
        if (it.current_key() == name)
            return it.current();
    }
    return nullptr;
}

double number_of(const JSON_value& value, const std::string& what)
{
    const auto type = value.get_type();
    if (type != value_int32 && type != value_int64 && type != value_double)
        throw Case_error(what + " is not a number");
    return static_cast<const JSON_number&>(value).get_double();
}

std::vector<double> numbers_of(const JSON_value& value, std::size_t count, const std::string& what)
{
    // The type test comes first because the cast to an array is unchecked and size() may only be
    // called on a real one.
    if (value.get_type() != value_array || static_cast<const JSON_array&>(value).size() != count)
        throw Case_error(what + " is not an array of " + std::to_string(count) + " numbers");
    const auto& array = static_cast<const JSON_array&>(value);
    std::vector<double> numbers;
    for (std::size_t i = 0; i < count; ++i)
        numbers.push_back(number_of(*array.get_value(i), what));
    return numbers;
}

// The result refers to the value passed in, so that value has to outlive it.
const JSON_array& json_array_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != value_array)
        throw Case_error(what + " is not an array");
    return static_cast<const JSON_array&>(value);
}

const JSON_object& json_object_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != value_object)
        throw Case_error(what + " is not an object");
    return static_cast<const JSON_object&>(value);
}

const std::string& json_text_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != value_string)
        throw Case_error(what + " is not a text");
    return static_cast<const JSON_string&>(value).value();
}

std::array<std::uint8_t, 4> rgba_of(const JSON_value& value, const std::string& what)
{
    const auto rgba = numbers_of(value, 4, what);
    std::array<std::uint8_t, 4> channels {};
    for (std::size_t i = 0; i < 4; ++i) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(rgba[i] >= 0 && rgba[i] <= 255))
            throw Case_error(what + " channel outside 0...255");
        // Fractions are cut off, not rounded: 127.9 becomes 127.
        channels[i] = static_cast<std::uint8_t>(rgba[i]);
    }
    return channels;
}

} // namespace Render_cases
