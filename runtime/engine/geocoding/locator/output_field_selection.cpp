/*
 * Decides by name alone whether an output field is wanted, checking the fixed names before the
 * caller's list.
 */
#include "geocoding/locator/output_field_selection.h"

#include "geocoding/common/text_fold.h"

#include <stdexcept>
#include <string_view>

namespace Vexa_runtimecore::Geocoding {

bool is_output_field_requested(const std::vector<std::string>& out_fields, const std::string& name)
{
    if (name.empty())
        throw std::invalid_argument("name");
    // These names are tested first, so they are produced even when the list is empty or names
    // other fields.
    for (const char* fixed : { "score", "shape", "match_addr", "status" }) {
        if (equal_ignoring_ascii_case(name, fixed))
            return true;
    }
    for (const std::string& entry : out_fields) {
        const std::string_view field = trim_white_space(entry);
        if (field == "*" || equal_ignoring_ascii_case(field, name))
            return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Geocoding
