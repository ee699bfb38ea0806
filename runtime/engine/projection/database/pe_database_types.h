#pragma once

#include "projection/database/pe_database.h"

// The database types built into the engine, ended by an empty row: the
// type's name, its operations and the opener called at start-up.
struct pe_database_type
{
    const char* name;
    const pe_database_ops* (*driver)();
    int (*opener)(int kinds);
};

const pe_database_type* pe_database_types();
// The operations of the type whose name is the file part of a database name
// (without folder and extension, compared loosely); any other name is served
// by the plug-in driver.
const pe_database_ops* pe_database_driver_for(const char* name);
