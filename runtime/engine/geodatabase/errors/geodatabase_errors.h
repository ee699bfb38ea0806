#pragma once

#include "common/errors/Exception.h"

#include <string>
#include <utility>

// The one way the geodatabase layer raises a failure: the kind is built on the
// spot with the layer's facility and thrown by value, after the break-on-throw
// check.
namespace Vexa_runtimecore::Geodatabase {

// When set (off by default), every raise first stops in an attached debugger;
// without a tracer it throws as usual.
void set_break_on_throw(bool on);
bool break_on_throw();

// Stops in an attached debugger when break_on_throw() is set.
void before_throw();

template <typename Kind>
[[noreturn]] void raise(std::string message = {})
{
    before_throw();
    throw Kind(std::move(message), Common::facility_geodatabase);
}

// Raises the SQLite kind of a primary result code (1-26 as 1001-1026, ROW as
// 1029, DONE as 1030) with an empty message; any other code (an extended one
// included) raises std::runtime_error whose text is the code in decimal.
[[noreturn]] void raise_result_code(int result_code);

} // namespace Vexa_runtimecore::Geodatabase
