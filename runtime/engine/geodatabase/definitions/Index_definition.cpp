#include "geodatabase/definitions/Index_definition.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

namespace Vexa_runtimecore::Geodatabase {

bool Index_definition::operator==(const Index_definition& other) const
{
    return kind == other.kind && equal_nocase(name, other.name) && field_names == other.field_names;
}

bool index_before(const Index_definition& a, const Index_definition& b)
{
    const bool a_spatial = a.kind == Index_kind::spatial;
    const bool b_spatial = b.kind == Index_kind::spatial;
    if (a_spatial != b_spatial)
        return a_spatial;
    if (a_spatial)
        return compare_text_nocase(unquote_identifier(a.name), unquote_identifier(b.name)) < 0;
    return a.name < b.name;
}

} // namespace Vexa_runtimecore::Geodatabase
