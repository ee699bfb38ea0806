/*
 * Wraps std::remove, turning its zero result into true; a missing file answers false.
 */
#include "geodatabase/database/remove_file.h"

#include <cstdio>

namespace Vexa_runtimecore::Geodatabase {

bool remove_file(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

} // namespace Vexa_runtimecore::Geodatabase
