#pragma once

#include <string_view>

// Texts of the locators.
namespace Vexa_runtimecore::Common {

// The field the composite locator adds: the name of the member locator that
// produced a candidate.
inline constexpr const char* locator_name_field = "Loc_name";
// A class-identifier text, used only as the pattern of is_empty_or_class_id.
inline constexpr const char* locator_class_id_pattern = "{B286C06B-0879-11D2-AACA-00C04FA33C20}";

// Whether the text is empty or has the pattern's shape (38 characters, "{"
// first and "}" last, whatever lies between): such a text means "no value".
constexpr bool is_empty_or_class_id(std::string_view text)
{
    return text.empty() || (text.size() == 38 && text.front() == '{' && text.back() == '}');
}

} // namespace Vexa_runtimecore::Common
