/*
 * Splits a name at either separator and tests its parts as text, without touching the file system.
 */
#include "map_renderer/tiles/leaves_its_root.h"

namespace Vexa_runtimecore::Map_renderer {

bool leaves_its_root(const std::string& name)
{
    if (name.empty())
        return false;
    if (name.front() == '/' || name.front() == '\\')
        return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        // Parts are compared whole, so "a..b" passes; a colon counts only in the first part, as in
        // "c:/x".
        if (part == ".." || (start == 0 && part.find(':') != std::string::npos))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace Vexa_runtimecore::Map_renderer
