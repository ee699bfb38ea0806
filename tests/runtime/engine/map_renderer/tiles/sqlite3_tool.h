#pragma once

#include <string>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

// The sqlite3 tool's output for one statement or dot command on the file:
// the oracle that sees only what the engine committed.
std::string sqlite3_tool(const std::string& path, const std::string& sql);

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
