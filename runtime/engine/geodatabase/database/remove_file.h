#pragma once

#include <string>

namespace Vexa_runtimecore::Geodatabase {

// Deletes the file; true when it was removed. Never throws: the sync code
// calls it while it is already failing and rethrows its own error.
bool remove_file(const std::string& path);

} // namespace Vexa_runtimecore::Geodatabase
