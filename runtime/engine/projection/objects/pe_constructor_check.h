#pragma once

#include "projection/core/pe_errors.h"

#include <cstddef>

// The start a compound kind's constructor shares: the error record cleared,
// a null name taken as "" and checked, then each argument refused with its
// own error code under the constructor's name.
struct pe_constructor_check
{
    const char* function;
    const char* name;
    pe_err* err;

    pe_constructor_check(const char* function, const char* name, pe_err* err);

    // Error `code` of the argument category with the object's name; null for
    // the constructor to return.
    std::nullptr_t refuse(int code) const;
};
