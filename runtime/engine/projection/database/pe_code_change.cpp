/*
 * Looks up the replacement of a code in the databases and reports both ends with the authority of
 * their ranges. The two info calls choose a mode and go through change_info to
 * pe_code_change_find, which checks the mode before change_find_mode searches. The search splits
 * combined kinds and stops at the first change record found.
 */
#include "projection/database/pe_code_change.h"

#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_database.h"

namespace {

int change_find_mode(int kind, int code, int mode, pe_factory_record* record, int* kind_out)
{
    int parts[2] = { kind, 0 };
    int count = 1;
    // A combined kind holds two kinds, searched one after the other; clearing the bits of the
    // first leaves the second.
    if (kind == PE_TYPE_COORDSYS || kind == PE_TYPE_HVDATUM || kind == PE_TYPE_UNIT) {
        parts[0] = kind == PE_TYPE_COORDSYS ? PE_TYPE_GEOGCS
            : kind == PE_TYPE_HVDATUM       ? PE_TYPE_DATUM
                                            : PE_TYPE_ANGUNIT;
        parts[1] = kind & ~parts[0];
        count = 2;
    }
    for (int i = 0; i < count; ++i) {
        if (kind_out != nullptr)
            *kind_out = parts[i];
        // A form of 0 means no second try. Mode 1 on PE_TYPE_COORDSYS thus tries geogcs by old
        // code, geogcs by new code, then the remaining kind in the same way.
        const int forms[2] = { mode == 7 ? PE_KEY_NEW_CODE : PE_KEY_OLD_CODE, mode == 1 ? PE_KEY_NEW_CODE : 0 };
        for (int form : forms)
            if (form != 0 && pe_database_find_record(0, nullptr, parts[i], PE_RECORD_CHANGE, &code, form, record) == 0)
                return 1;
    }
    return 0;
}

bool fill(pe_code_change_result* result, int kind, int code)
{
    const pe_code_range* range = pe_code_range_find(kind, code);
    if (range == nullptr)
        return false;
    result->kind = kind;
    result->code = code;
    pe_str_copy_n(result->authority_name, range->authority_name, sizeof result->authority_name);
    pe_str_copy_n(result->authority_version, range->authority_version, sizeof result->authority_version);
    return true;
}

int change_info(int kind, int code, int mode, pe_code_change_result* first, pe_code_change_result* second)
{
    pe_database_init();
    if (first == nullptr || second == nullptr)
        return -1;
    pe_factory_record record;
    int found_kind = 0;
    if (pe_code_change_find(kind, code, mode, &record, &found_kind) == 0)
        return -1;
    pe_code_change_result old_code {};
    pe_code_change_result new_code {};
    // The record has the old code in code and the new one in body.codes[0], whichever was searched
    // for. Both results are built in locals, so a failure leaves the caller's structures
    // unchanged.
    if (!fill(&old_code, found_kind, record.code) || !fill(&new_code, found_kind, record.body.codes[0]))
        return -1;
    *first = old_code;
    *second = new_code;
    return 0;
}

} // namespace

int pe_code_change_find(int kind, int code, int mode, pe_factory_record* record, int* kind_out)
{
    if (record == nullptr || (mode != 1 && mode != 6 && mode != 7))
        return 0;
    return change_find_mode(kind, code, mode, record, kind_out);
}

int pe_code_change_info(int kind, int code, pe_code_change_result* first, pe_code_change_result* second)
{
    return change_info(kind, code, 1, first, second);
}

int pe_coordsys_code_change_info(int code, pe_code_change_result* first, pe_code_change_result* second)
{
    return change_info(PE_TYPE_COORDSYS, code, 7, first, second);
}
