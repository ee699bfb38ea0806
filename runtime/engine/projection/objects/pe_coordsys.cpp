/*
 * Passes a horizontal system held as a plain object to the geographic or projected kind's own
 * operations, chosen by type or keyword.
 */
#include "projection/objects/pe_coordsys.h"

#include "projection/core/pe_text_compare.h"
#include "projection/objects/pe_projcs.h"

pe_object* pe_coordsys_clone(const pe_object* coordsys)
{
    if (pe_object_is(coordsys, PE_TYPE_GEOGCS))
        return pe_geogcs_clone(static_cast<const pe_geogcs*>(coordsys));
    if (pe_object_is(coordsys, PE_TYPE_PROJCS))
        return pe_projcs_clone(static_cast<const pe_projcs*>(coordsys));
    return nullptr;
}

bool pe_coordsys_keyword(const char* keyword)
{
    return pe_name_compare_loose(keyword, "geogcs", -1) == 0 || pe_name_compare_loose(keyword, "projcs", -1) == 0;
}

pe_object* pe_coordsys_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    if (pe_name_compare_loose(tokens->tokens[start].text, "projcs", -1) == 0)
        return pe_projcs_from_tokens(tokens, nullptr, start, next, err);
    // Every keyword but projcs ends up here, so test it with pe_coordsys_keyword first, as the
    // reader in pe_adjhcs.cpp does.
    return pe_geogcs_from_tokens(tokens, nullptr, start, next, err);
}
