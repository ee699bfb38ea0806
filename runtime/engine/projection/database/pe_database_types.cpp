#include "projection/database/pe_database_types.h"

#include "projection/core/pe_paths.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_builtin_driver.h"
#include "projection/database/pe_objedit_driver.h"
#include "projection/database/pe_plugin_driver.h"

#include <cstring>

namespace {

constexpr pe_database_type types[] = {
    { "builtin", pe_builtin_driver, pe_builtin_database_open },
    { "objedit", pe_objedit_driver, pe_objedit_database_open },
    { nullptr, nullptr, nullptr },
};

} // namespace

const pe_database_type* pe_database_types()
{
    return types;
}

const pe_database_ops* pe_database_driver_for(const char* name)
{
    char file[256];
    pe_str_copy_n(file, pe_path_file_name(name != nullptr ? name : ""), sizeof file);
    if (char* dot = std::strrchr(file, '.'))
        *dot = '\0';
    for (const pe_database_type* type = types; type->name != nullptr; ++type)
        if (pe_name_compare_loose(file, type->name, -1) == 0)
            return type->driver();
    // Any other name is a database served by a library of its own.
    return pe_plugin_driver();
}
