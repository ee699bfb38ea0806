/*
 * Holds the checks methods run on their arguments: an exact count, one shared internal error, and
 * the truth test.
 */
#include "geocoding/methods/method_arguments.h"

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/text_fold.h"

#include "common/errors/Common_exceptions.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

void throw_internal_error()
{
    throw Common::Internal_error_exception({}, Common::facility_geocoding);
}

void require_argument_count(Value_buffer& arguments, std::uint32_t count)
{
    if (arguments.get_count() != count)
        throw_internal_error();
}

bool truth_of(const Variant& value, bool ignore_spaces)
{
    if (value.kind() != Variant_kind::String)
        return value.to_bool();
    const std::u16string text = value.to_wstring();
    if (!ignore_spaces)
        return !text.empty();
    // any_of is false for an empty range, so empty text is false in both modes; a single blank is
    // true only without ignore_spaces.
    return std::any_of(text.begin(), text.end(), [](char16_t unit) { return !is_space_unit(unit); });
}

} // namespace Vexa_runtimecore::Geocoding
