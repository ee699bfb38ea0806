/*
 * Works out which indexes to drop and create when a table changes, pairing old and new through
 * index_before and then checking the pairs with operator==.
 */
#include "geodatabase/definitions/Index_definition.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <set>

namespace Vexa_runtimecore::Geodatabase {

bool Index_definition::operator==(const Index_definition& other) const
{
    // Field names are compared exactly and in key order, so (A, B) differs from (B, A).
    return kind == other.kind && equal_nocase(name, other.name) && field_names == other.field_names;
}

bool index_before(const Index_definition& a, const Index_definition& b)
{
    const bool a_spatial = a.kind == Index_kind::spatial;
    const bool b_spatial = b.kind == Index_kind::spatial;
    if (a_spatial != b_spatial)
        return a_spatial;
    // Quotes are removed first, so a quoted and an unquoted spelling correspond.
    if (a_spatial)
        return compare_text_nocase(unquote_identifier(a.name), unquote_identifier(b.name)) < 0;
    return a.name < b.name;
}

Index_changes index_changes(
    const std::vector<Index_definition>& old_indexes, const std::vector<Index_definition>& new_indexes)
{
    const auto before = [](const Index_definition& a, const Index_definition& b) { return index_before(a, b); };
    // Starts with all new indexes and removes those already present. The sets ignore kind among
    // non-spatial indexes: a plain and a unique "IX" correspond but are unequal, so the old is
    // dropped and the new created.
    std::set<Index_definition, decltype(before)> to_create(before);
    std::set<Index_definition, decltype(before)> to_drop(before);
    for (const Index_definition& index : new_indexes)
        to_create.insert(index);
    for (const Index_definition& index : old_indexes) {
        const auto counterpart = to_create.find(index);
        if (counterpart != to_create.end() && (index.kind == Index_kind::spatial || index == *counterpart))
            to_create.erase(counterpart);
        else
            to_drop.insert(index);
    }
    return { { to_drop.begin(), to_drop.end() }, { to_create.begin(), to_create.end() } };
}

} // namespace Vexa_runtimecore::Geodatabase
