#pragma once

// Driver libraries of plug-in databases. They are loaded only from the
// folder "databases" of the data home (PEDATAHOME): a name without a folder
// is looked for there, a name with a folder must lie inside it once every
// link is resolved; nothing is loaded from the current folder or the
// system's library search path.

struct pe_driver_library
{
    void* module;
    char path[256];
};

// The library of the name, ".so" added when the file part has no
// extension; null (no report) when it is outside the folder, missing or
// cannot be loaded.
pe_driver_library* pe_driver_library_open(const char* name);
// Unloads the module when unload is set, then frees the handle.
void pe_driver_library_close(pe_driver_library* library, bool unload);
// An entry point of the library, or null.
void* pe_driver_library_symbol(const pe_driver_library* library, const char* name);
// True when the name has a folder part ("/" or "\").
bool pe_driver_library_name_has_folder(const char* name);
