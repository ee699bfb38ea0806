#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

enum class Index_kind : std::int32_t { plain = 0, unique = 1, primary_key = 2, spatial = 3 };

// An attribute or spatial index of a table: its kind, name and fields in key
// order.
struct Index_definition
{
    Index_kind kind = Index_kind::plain;
    std::string name;
    std::vector<std::string> field_names;

    bool operator==(const Index_definition& other) const;
    bool operator!=(const Index_definition& other) const { return !(*this == other); }
};

// The order in which the indexes of two definitions are matched: spatial
// indexes first, by name without regard to case; the others by name byte by
// byte.
bool index_before(const Index_definition& a, const Index_definition& b);

// What altering a table does to its indexes, each list in the index
// ordering.
struct Index_changes
{
    std::vector<Index_definition> to_drop;
    std::vector<Index_definition> to_create;
};

// An old index stays when a new one corresponds to it in the index ordering
// and is equal to it; a spatial index stays when one merely corresponds, as
// its name and field are the file's spelling of the same geometry column.
// Every other old index is dropped, and the new indexes no old one kept are
// created. Of two new indexes that correspond, only the first counts.
Index_changes index_changes(
    const std::vector<Index_definition>& old_indexes, const std::vector<Index_definition>& new_indexes);

} // namespace Vexa_runtimecore::Geodatabase
