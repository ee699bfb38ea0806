/*
 * Fills the GEOGCS and linear unit slots of compound objects, running the sub-reader only while
 * the slot is still empty.
 */
#include "projection/objects/pe_reader_parts.h"

#include "projection/core/pe_text_compare.h"

int pe_reader_take_geogcs(pe_reader_outcome& outcome, pe_geogcs*& slot, const pe_token_list* tokens,
    const char* dialect, int index, int* after)
{
    return outcome.take_once(
        slot, 406, [&] { return pe_geogcs_from_tokens(tokens, dialect, index, after, outcome.err); });
}

// Both keywords can lead to one slot: UNIT followed by LINUNIT, taken into the same slot, counts
// as a duplicate and gives 409.
bool pe_reader_is_linunit(const char* keyword)
{
    return pe_name_compare_loose(keyword, "linunit", -1) == 0 || pe_name_compare_loose(keyword, "unit", -1) == 0;
}

int pe_reader_take_linunit(
    pe_reader_outcome& outcome, pe_unit*& slot, const pe_token_list* tokens, const char* dialect, int index, int* after)
{
    return outcome.take_once(
        slot, 409, [&] { return pe_linunit_from_tokens(tokens, dialect, index, after, outcome.err); });
}
