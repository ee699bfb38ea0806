#pragma once

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geocoding {

// The folder that a child locator's workspace text names: its first "path"
// or "wks" piece (keys without case), a "wks" value in parentheses read again
// by the same rules, a quoted "path" value without its quotes. Empty without
// such a piece, and for a ")" that closes nothing.
std::string extract_workspace_path(std::string_view text);

// The child's path: `name` resolved against `folder`, itself resolved against
// `base`. "/" and "\" both separate; a leading separator is absolute. False
// for forms this system cannot open: a drive ("C:") or a network path ("\\").
bool resolve_child_path(const std::string& base, const std::string& folder, const std::string& name, std::string& path);

} // namespace Vexa_runtimecore::Geocoding
