#pragma once

// For authors of plug-in database libraries. A library placed in the folder
// "databases" of the data home serves the database of its name (also found
// as "pe_db_" + name) by exporting, with C linkage, the entry point below:
// it gives the table of twelve operations the engine calls with its own
// copy of the open database record, exchanging factory records.

#include "projection/database/pe_database.h"

// The name of the entry point the engine looks up.
constexpr const char* PE_DATABASE_VECTOR_NAME = "pe_database_vector";

extern "C" {

typedef const pe_database_ops* (*pe_database_vector_function)(void);

// Exported by the library.
const pe_database_ops* pe_database_vector(void);
}
