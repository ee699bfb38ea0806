#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// One tile of a tiling scheme: its level index, row, column and the column
// brought into one world width when the map wraps around the date line
// (else the column). A tile of a coarser level that stands in for missing
// finer tiles lists their keys as children. Keys order by level, row,
// column and wrapped column; the children take no part in it.
struct Tile_key
{
    std::int32_t level = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t wrapped_column = 0;
    std::shared_ptr<std::vector<Tile_key>> child_keys;

    friend bool operator<(const Tile_key& a, const Tile_key& b)
    {
        return std::tie(a.level, a.row, a.column, a.wrapped_column)
            < std::tie(b.level, b.row, b.column, b.wrapped_column);
    }
    friend bool operator==(const Tile_key& a, const Tile_key& b) { return !(a < b) && !(b < a); }
    friend bool operator!=(const Tile_key& a, const Tile_key& b) { return !(a == b); }
};

// Records child as one of the finer tiles that parent stands in for; keys
// copied from parent before share its list.
inline void add_child_key(Tile_key& parent, const Tile_key& child)
{
    if (!parent.child_keys)
        parent.child_keys = std::make_shared<std::vector<Tile_key>>();
    parent.child_keys->push_back(child);
}

} // namespace Vexa_runtimecore::Map_renderer
