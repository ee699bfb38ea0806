#pragma once

#include "projection/database/pe_database.h"

// The database named "objedit": the user's own objects, code changes,
// deprecations and synonyms, kept as text lines in the files of one folder,
// read whole when opened and, when writable, saved back on notify and close.
const pe_database_ops* pe_objedit_driver();
// Opens the folder PEOBJEDITHOME names (read once per process), read-only,
// for the kinds; nothing when it is unset or empty.
int pe_objedit_database_open(int kinds);
