/*
 * Starts a constructor by clearing the error record and checking the name, then reports the first
 * argument of the wrong kind under that constructor's name.
 */
#include "projection/objects/pe_constructor_check.h"

#include "projection/core/pe_object_header.h"

pe_constructor_check::pe_constructor_check(const char* function, const char* name, pe_err* err)
    : function(function)
    , name(name != nullptr ? name : "")
    , err(err)
{
    pe_err_clear(err);
    // The member is used because the parameter of the same name may be null.
    pe_name_check(this->name, function, err);
}

bool pe_constructor_check::kinds(std::initializer_list<argument> arguments) const
{
    for (const argument& argument : arguments) {
        if (!pe_object_is(argument.object, argument.kind)) {
            refuse(argument.code);
            return false;
        }
    }
    return true;
}

std::nullptr_t pe_constructor_check::refuse(int code) const
{
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, code, function, 's', name);
    return nullptr;
}
