#pragma once

#include <string>

// The one way the geometry code raises a failure: one function per kind, none
// of which returns. Common kinds are raised with the geometry facility.
namespace Vexa_runtimecore::Geometry {

[[noreturn]] void throw_corrupted_geometry();
[[noreturn]] void throw_empty_geometry();
[[noreturn]] void throw_buffer_is_too_small();
[[noreturn]] void throw_invalid_shapetype();
[[noreturn]] void throw_non_simple_geometry();
[[noreturn]] void throw_notation_conversion();
[[noreturn]] void throw_invalid_call();
[[noreturn]] void throw_internal_error(const std::string& message = {});
[[noreturn]] void throw_invalid_argument(const std::string& message = {});
[[noreturn]] void throw_not_implemented();
[[noreturn]] void throw_out_of_range(const std::string& message = {});
[[noreturn]] void throw_io_error(const std::string& message = {});
// A std::logic_error, outside the engine's exception family.
[[noreturn]] void throw_logic_error(const std::string& message);
// A std::invalid_argument, outside the engine's exception family.
[[noreturn]] void throw_std_invalid_argument(const std::string& message);
// Exhausted memory: Bad_allocation.
[[noreturn]] void throw_bad_allocation();

// When set (off by default), every thrower first stops in an attached
// debugger; without a tracer it throws as usual.
void set_break_on_throw(bool on);
bool break_on_throw();

} // namespace Vexa_runtimecore::Geometry
