#include "projection/database/pe_driver_library.h"

#include "projection/core/pe_memory.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_data_files.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

// The resolved path of the databases folder, with a trailing "/"; false
// when there is no data home or no such folder.
bool databases_folder(char* folder)
{
    char home[256];
    if (pe_data_home(home)[0] == '\0')
        return false;
    char wanted[PATH_MAX];
    std::snprintf(wanted, sizeof wanted, "%s/databases", home);
    char resolved[PATH_MAX];
    if (::realpath(wanted, resolved) == nullptr)
        return false;
    const std::size_t length = std::strlen(resolved);
    if (length + 2 > PATH_MAX)
        return false;
    std::memcpy(folder, resolved, length);
    folder[length] = '/';
    folder[length + 1] = '\0';
    return true;
}

} // namespace

bool pe_driver_library_name_has_folder(const char* name)
{
    return name != nullptr && (std::strchr(name, '/') != nullptr || std::strchr(name, '\\') != nullptr);
}

pe_driver_library* pe_driver_library_open(const char* name)
{
    if (name == nullptr || *name == '\0' || std::strchr(name, '\\') != nullptr)
        return nullptr;
    char folder[PATH_MAX];
    if (!databases_folder(folder))
        return nullptr;
    const char* file = std::strrchr(name, '/');
    file = file != nullptr ? file + 1 : name;
    const bool has_extension = std::strchr(file, '.') != nullptr;
    char candidate[PATH_MAX];
    // A cut path could name another file: a name that does not fit is refused.
    const std::string path = std::string(name[0] == '/' ? "" : folder) + name + (has_extension ? "" : ".so");
    if (path.size() >= sizeof candidate)
        return nullptr;
    std::memcpy(candidate, path.c_str(), path.size() + 1);
    // Links and ".." are resolved before the check, so the file loaded is
    // the file checked.
    char resolved[PATH_MAX];
    if (::realpath(candidate, resolved) == nullptr || std::strncmp(resolved, folder, std::strlen(folder)) != 0)
        return nullptr;
    auto* library = static_cast<pe_driver_library*>(pe_allocate(sizeof(pe_driver_library)));
    if (library == nullptr)
        return nullptr;
    library->module = ::dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (library->module == nullptr) {
        pe_deallocate(library);
        return nullptr;
    }
    pe_str_copy_n(library->path, resolved, sizeof library->path);
    return library;
}

void pe_driver_library_close(pe_driver_library* library, bool unload)
{
    if (library == nullptr)
        return;
    if (unload && library->module != nullptr)
        ::dlclose(library->module);
    pe_deallocate(library);
}

void* pe_driver_library_symbol(const pe_driver_library* library, const char* name)
{
    return library != nullptr && library->module != nullptr ? ::dlsym(library->module, name) : nullptr;
}
