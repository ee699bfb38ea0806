/*
 * Maps between (source, OID) pairs and slots, where the sources of one kind share a single run of
 * slots. add_source appends in schema order, and both look-ups walk that list to sum the sizes of
 * earlier sources of the same kind. The order of adding therefore fixes every slot.
 */
#include "network_analyst/index/Source_defs.h"

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

bool Source_defs::add_source(Kind kind, std::int32_t first_oid, std::int32_t last_oid)
{
    if (first_oid < 0 || last_oid < -1)
        return false;
    // A last OID of first - 1 gives 0, an empty source that is accepted and takes no slots.
    const std::int64_t count = std::int64_t(last_oid) - first_oid + 1;
    if (count < 0 || totals_[kind] + count > INT32_MAX)
        return false;
    totals_[kind] += static_cast<std::int32_t>(count);
    sources_.push_back({ kind, first_oid, last_oid });
    return true;
}

std::int32_t Source_defs::get_slot(std::int32_t source, std::int32_t oid) const
{
    if (source < 0 || source >= static_cast<std::int32_t>(sources_.size()))
        return -1;
    const Source& wanted = sources_[source];
    if (oid < wanted.first_oid || oid > wanted.last_oid)
        return -1;
    std::int64_t slot = std::int64_t(oid) - wanted.first_oid;
    for (std::int32_t s = 0; s < source; ++s)
        if (sources_[s].kind == wanted.kind)
            slot += std::int64_t(sources_[s].last_oid) - sources_[s].first_oid + 1;
    return static_cast<std::int32_t>(slot);
}

std::pair<std::int32_t, std::int32_t> Source_defs::get_source_oid(Kind kind, std::int32_t slot) const
{
    if (slot < 0)
        return { -1, -1 };
    std::int64_t rest = slot;
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        if (sources_[s].kind != kind)
            continue;
        // With edge sources 1-10 and 5-9, slot 12 passes the first, leaves 2 and gives OID 7 of
        // the second. The span is the size less one, so an empty source has -1 and never matches.
        const std::int64_t span = std::int64_t(sources_[s].last_oid) - sources_[s].first_oid;
        if (rest <= span)
            return { static_cast<std::int32_t>(s), static_cast<std::int32_t>(sources_[s].first_oid + rest) };
        rest -= span + 1;
    }
    return { -1, -1 };
}

} // namespace Vexa_runtimecore::Geodatabase
