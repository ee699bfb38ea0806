#pragma once

#include "projection/database/pe_factory_record.h"

// Code changes the databases record: an old code and the code that
// replaces it.

struct pe_code_change_result
{
    int kind;
    int code;
    char authority_name[PE_NAME_LEN];
    char authority_version[PE_VERSION_LEN];
};

// Mode 1 searches by old code, then by new code; 6 and 7 only that search.
// 1 found (record filled, kind_out the kind searched last), else 0.
int pe_code_change_find(int kind, int code, int mode, pe_factory_record* record, int* kind_out);
// 0 when a change exists and both codes lie in known ranges; -1 otherwise.
int pe_code_change_info(int kind, int code, pe_code_change_result* first, pe_code_change_result* second);
// Geographic and projected systems, by new code only.
int pe_coordsys_code_change_info(int code, pe_code_change_result* first, pe_code_change_result* second);
