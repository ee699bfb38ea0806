#include "geodatabase/errors/geodatabase_errors.h"

#include "common/errors/Sqlite_exception.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <stdexcept>

namespace Vexa_runtimecore::Geodatabase {

namespace {

std::atomic<bool> break_on_throw_flag { false };

bool tracer_attached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stol(line.substr(10)) != 0;
    }
    return false;
}

} // namespace

void set_break_on_throw(bool on)
{
    break_on_throw_flag.store(on, std::memory_order_relaxed);
}

bool break_on_throw()
{
    return break_on_throw_flag.load(std::memory_order_relaxed);
}

void before_throw()
{
    // SIGTRAP without a debugger would end the process.
    if (break_on_throw() && tracer_attached())
        std::raise(SIGTRAP);
}

void raise_result_code(int result_code)
{
    before_throw();
    // Extended codes are never switched on; one that arrives anyway is not
    // folded into its primary kind.
    const bool known = (result_code >= 1 && result_code <= 26) || result_code == 100 || result_code == 101;
    if (!known)
        throw std::runtime_error(std::to_string(result_code));
    Common::throw_sqlite_error(result_code, {});
}

} // namespace Vexa_runtimecore::Geodatabase
