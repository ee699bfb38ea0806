/*
 * Runs the command line tool SQLITE3_TOOL on one file with one statement and returns what it
 * prints to standard output.
 */
#include "sqlite3_tool.h"

#include <array>
#include <cstdio>
#include <memory>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

std::string sqlite3_tool(const std::string& path, const std::string& sql)
{
    // Paths are the tests' scratch files and statements their own literals.
    const std::string command = std::string(SQLITE3_TOOL) + " '" + path + "' \"" + sql + "\"";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer {};
    // Lines longer than the buffer arrive in pieces and are joined; a failed popen gives an empty
    // string.
    while (pipe && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        output += buffer.data();
    return output;
}

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
