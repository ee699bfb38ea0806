/*
 * Translates a name to its canonical form or its alias by looking up one synonym record in the
 * databases. Both hooks go through lookup and differ only in the key form they search by and the
 * side of the record they return. Installing them hands the two functions to the synonym code.
 */
#include "projection/database/pe_synonym_hooks.h"

#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_database.h"

namespace {

const char* lookup(int kind, const char* name, const char* dialect, char* out, char* alias_out, bool to_canonical)
{
    if (alias_out != nullptr)
        alias_out[0] = '\0';
    if (name == nullptr || *name == '\0') {
        if (out == nullptr)
            return "";
        out[0] = '\0';
        return out;
    }
    // Without a buffer no search is made and the name comes back as given.
    if (out == nullptr)
        return name;
    pe_synonym_key key {};
    pe_str_copy_n(key.name, name, sizeof key.name);
    pe_str_copy_n(key.dialect, dialect != nullptr ? dialect : "", sizeof key.dialect);
    pe_factory_record record;
    if (pe_database_find_record(
            0, nullptr, kind, PE_RECORD_SYNONYM, &key, to_canonical ? PE_KEY_ALIAS : PE_KEY_CANONICAL, &record)
        != 0)
        return name;
    // Only a hit writes to out. A miss returns the caller's own name pointer and leaves out
    // untouched, so callers must use the returned pointer. Both buffers need room for PE_NAME_LEN.
    pe_str_copy_n(out, to_canonical ? record.body.canonical : record.body.alias, PE_NAME_LEN);
    if (alias_out != nullptr && record.body.flag == 0)
        pe_str_copy_n(alias_out, to_canonical ? record.body.alias : record.body.canonical, PE_NAME_LEN);
    return out;
}

const char* to_canonical(int kind, const char* name, const char* dialect, char* out, char* alias_out)
{
    return lookup(kind, name, dialect, out, alias_out, true);
}

const char* to_alias(int kind, const char* name, const char* dialect, char* out, char* alias_out)
{
    return lookup(kind, name, dialect, out, alias_out, false);
}

} // namespace

void pe_install_database_synonym_hooks()
{
    pe_synonym_set_hooks(to_canonical, to_alias);
}
