#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The network's sources in schema order. The OIDs of all sources of one
// element kind are numbered consecutively in slots, so that the element maps
// of the index are plain arrays.
class Source_defs
{
public:
    enum Kind : std::int32_t { junction = 0, edge = 1, turn = 2 };

    struct Source
    {
        Kind kind;
        std::int32_t first_oid;
        std::int32_t last_oid;
    };

    // Fails (false) on a negative first OID, a last OID below first − 1 or a
    // kind total that would overflow.
    bool add_source(Kind kind, std::int32_t first_oid, std::int32_t last_oid);

    // Slot of an OID of a source; -1 when either is out of range.
    std::int32_t get_slot(std::int32_t source, std::int32_t oid) const;
    // (source index, OID) of a slot of a kind; both -1 when out of range.
    std::pair<std::int32_t, std::int32_t> get_source_oid(Kind kind, std::int32_t slot) const;

    std::int32_t slot_total(Kind kind) const noexcept { return totals_[kind]; }
    const std::vector<Source>& sources() const noexcept { return sources_; }

private:
    std::vector<Source> sources_;
    std::int32_t totals_[3] = {};
};

} // namespace Vexa_runtimecore::Geodatabase
