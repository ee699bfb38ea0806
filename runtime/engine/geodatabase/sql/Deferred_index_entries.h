#pragma once

#include "geodatabase/sql/packed_rtree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

struct Index_envelope;

// The boxes InsertIndexEntry and UpdateIndexEntry would write into one
// spatial index of a connection, held back while a batch of rows is stored
// inside one transaction, so that the index is filled once as the batch ends
// instead of once for every row. Lent to the connection's Extension_context
// by its owner.
class Deferred_index_entries
{
public:
    // One call's box under its rowid (the id); without one (a NULL or
    // empty geometry) the rowid has no entry.
    struct Entry
    {
        Rtree_box box;
        bool has_box = false;
    };

    explicit Deferred_index_entries(std::u16string index)
        : index_(std::move(index))
    {
    }

    // Whether the index table of a call is the one held back (names compare
    // without ASCII case, as SQLite's do).
    bool holds(std::u16string_view index) const;
    // The call's box for the rowid, or none for an empty envelope; false
    // when out of memory.
    bool add(std::int64_t rowid, const Index_envelope& envelope) noexcept;
    // The last box given for every rowid, by rowid; the entries are taken.
    std::vector<Entry> take_last_by_rowid();

private:
    std::u16string index_;
    std::vector<Entry> entries_;
};

} // namespace Vexa_runtimecore::Geodatabase
