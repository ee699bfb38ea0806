#pragma once

#include <cstdlib>
#include <string>

// Runs a peer's command line through the shell; a benchmark whose peer fails
// would time nothing, so it stops there.
inline void run_command(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        std::abort();
}
