#pragma once

#include "projection/database/pe_database.h"

// Databases served by plug-in libraries: every database whose name no
// built-in type serves. The library's own operations are called with a
// private copy of the open database; "loaddata" reads everything into a
// cache at opening and unloads the library, "loadlazy" caches what the
// library finds; writable and lazily cached libraries are called under a
// lock.
const pe_database_ops* pe_plugin_driver();
