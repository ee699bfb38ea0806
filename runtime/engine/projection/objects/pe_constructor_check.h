#pragma once

#include "projection/core/pe_errors.h"

#include <cstddef>
#include <initializer_list>

// The start a compound kind's constructor shares: the error record cleared,
// a null name taken as "" and checked, then each argument refused with its
// own error code under the constructor's name.
struct pe_constructor_check
{
    const char* function;
    const char* name;
    pe_err* err;

    // An argument that must be an object of `kind`, else error `code`.
    struct argument
    {
        const void* object;
        int kind;
        int code;
    };

    pe_constructor_check(const char* function, const char* name, pe_err* err);

    // True when every argument is of its kind; else false after the error of
    // the first one that is not, the rest unchecked.
    bool kinds(std::initializer_list<argument> arguments) const;

    // Error `code` of the argument category with the object's name; null for
    // the constructor to return.
    std::nullptr_t refuse(int code) const;
};
