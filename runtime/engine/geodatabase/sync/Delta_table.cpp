/*
 * Maps each change type to a string literal, so the pointer stays valid for the whole run and the
 * caller frees nothing.
 */
#include "geodatabase/sync/Delta_table.h"

namespace Vexa_runtimecore::Geodatabase {

const char* delta_change_word(Delta_change_type type)
{
    switch (type) {
    case Delta_change_type::inserts:
        return "inserts";
    case Delta_change_type::updates:
        return "updates";
    case Delta_change_type::deletes:
        return "deletes";
    case Delta_change_type::data:
        return "data";
    }
    return "";
}

} // namespace Vexa_runtimecore::Geodatabase
