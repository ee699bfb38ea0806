#pragma once

#include "projection/database/pe_database.h"

// The database named "builtin": read-only, answering from the tables
// compiled into the program.
const pe_database_ops* pe_builtin_driver();
// Opens the built-in database for the kinds (name and location "builtin").
int pe_builtin_database_open(int kinds);
