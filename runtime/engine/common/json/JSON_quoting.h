#pragma once

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Common {

// Appends the value as a JSON string: quotes, backslashes and the control
// bytes escaped (\b \t \n \f \r by name, the others as \u00xx), "/" escaped
// only after "<" so that "</" never closes an HTML script block. Bytes from
// 0x7F up are written unchanged.
void append_json_quoted_string(std::string_view value, std::string& out);

} // namespace Vexa_runtimecore::Common
