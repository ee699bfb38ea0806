#include "geometry/errors/geometry_errors.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Bad_allocation.h"
#include "geometry/errors/Geometry_exception.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <stdexcept>

namespace Vexa_runtimecore::Geometry {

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

void before_throw()
{
    // SIGTRAP without a debugger would end the process.
    if (break_on_throw_flag.load(std::memory_order_relaxed) && tracer_attached())
        std::raise(SIGTRAP);
}

template <typename Kind>
[[noreturn]] void raise_geometry()
{
    before_throw();
    throw Kind();
}

template <typename Kind>
[[noreturn]] void raise_common(const std::string& message)
{
    before_throw();
    throw Kind(message, Common::facility_geometry);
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

void throw_corrupted_geometry()
{
    raise_geometry<Corrupted_geometry_exception>();
}
void throw_empty_geometry()
{
    raise_geometry<Empty_geometry_exception>();
}
void throw_buffer_is_too_small()
{
    raise_geometry<Buffer_is_too_small_exception>();
}
void throw_invalid_shapetype()
{
    raise_geometry<Invalid_shapetype_exception>();
}
void throw_non_simple_geometry()
{
    raise_geometry<Non_simple_geometry_exception>();
}
void throw_notation_conversion()
{
    raise_geometry<Notation_conversion_exception>();
}
void throw_invalid_call()
{
    raise_common<Common::Invalid_call_exception>({});
}
void throw_internal_error(const std::string& message)
{
    raise_common<Common::Internal_error_exception>(message);
}
void throw_invalid_argument(const std::string& message)
{
    raise_common<Common::Invalid_argument_exception>(message);
}
void throw_not_implemented()
{
    raise_common<Common::Not_implemented_exception>({});
}
void throw_out_of_range(const std::string& message)
{
    raise_common<Common::Out_of_range_exception>(message);
}
void throw_io_error(const std::string& message)
{
    raise_common<Common::IO_exception>(message);
}

void throw_logic_error(const std::string& message)
{
    before_throw();
    throw std::logic_error(message);
}

void throw_std_invalid_argument(const std::string& message)
{
    before_throw();
    throw std::invalid_argument(message);
}

void throw_bad_allocation()
{
    before_throw();
    throw Bad_allocation();
}

} // namespace Vexa_runtimecore::Geometry
