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

} // namespace Vexa_runtimecore::Geodatabase
