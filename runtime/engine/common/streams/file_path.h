#pragma once

#include <string>

namespace Vexa_runtimecore::Common {

// Joins a folder and a name with one separator at the seam: "/" and "\" are
// both accepted there (never converted) and one of two meeting separators is
// dropped; where none meets, "/" is put between them. An empty side gives the
// other side unchanged.
std::string join_path(const std::string& folder, const std::string& name);

// Whether the file named by the UTF-8 path can be opened for reading (false for
// an empty path; a file that exists but does not open reads as absent).
bool file_exists(const std::string& path);

} // namespace Vexa_runtimecore::Common
