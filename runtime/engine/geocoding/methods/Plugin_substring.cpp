/*
 * Brings a signed start and length to a plain forward range inside the text and copies that range.
 */
#include "geocoding/methods/Plugin_substring.h"

#include "geocoding/common/Variant.h"
#include "geocoding/methods/method_arguments.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

void Plugin_substring::set_parameters(Property_set&, const Character_tables*, const Field_index_map*) { }

void Plugin_substring::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    result = Variant();
    require_argument_count(arguments, 3);
    const std::u16string text = read_argument(arguments, 0).to_wstring();
    // 64 bits: start + length and start + n never overflow.
    const std::int64_t n = static_cast<std::int64_t>(text.size());
    std::int64_t start = read_argument(arguments, 1).to_int();
    std::int64_t length = read_argument(arguments, 2).to_int();
    // For "hello", -1 becomes 5, just after the last character.
    if (start < 0)
        start += n + 1;
    // Start 5 with length -2 becomes start 3 with length 2: "lo" of "hello".
    if (length < 0) {
        start += length;
        length = -length;
    }
    // From here 0 <= start <= end <= n, so substr cannot throw and its count is not negative.
    start = std::min(std::max<std::int64_t>(start, 0), n);
    const std::int64_t end = std::min(start + length, n);
    result = Variant(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

} // namespace Vexa_runtimecore::Geocoding
