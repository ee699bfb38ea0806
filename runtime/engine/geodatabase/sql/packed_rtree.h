#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

// One box of an R*Tree, as the index functions compute it (double
// precision; the tree rounds each side outwards to single precision).
struct Rtree_box
{
    std::int64_t id = 0;
    double min_x = 0;
    double max_x = 0;
    double min_y = 0;
    double max_y = 0;
};

// The node size in bytes of the R*Tree index in schema when it is empty
// and of the one shape write_packed_rtree fills: two dimensions of single
// precision, no auxiliary columns, on a connection that lets statements
// write the tree's own tables (not defensive). 0 for any other table or on
// any failure.
int empty_rtree_node_bytes(sqlite3* db, std::u16string_view schema, std::u16string_view index);

// Fills the empty R*Tree index (of node_bytes as empty_rtree_node_bytes
// answered) with the boxes in one pass: sorted into full nodes, tile by
// tile (sort-tile-recursive), and written straight into the tree's node,
// rowid and parent tables. The tree holds the same entries, with the same
// single-precision sides, as inserting every box would give. Boxes with a
// NaN side or a minimum above its maximum are not packed: SQLITE_MISMATCH
// and nothing written. Answers an SQLite result code.
int write_packed_rtree(sqlite3* db, std::u16string_view schema, std::u16string_view index, int node_bytes,
    const std::vector<Rtree_box>& boxes);

} // namespace Vexa_runtimecore::Geodatabase
