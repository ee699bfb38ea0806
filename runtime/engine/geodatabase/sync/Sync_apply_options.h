#pragma once

#include "geodatabase/names/Guid.h"
#include "geodatabase/sync/Delta_table.h"

#include <functional>
#include <set>

namespace Vexa_runtimecore::Geodatabase {

// How one delta table's rows are copied: whether a failing row stops the
// copy, whether rows with pending local edits are refused, and what the
// error records of refused rows say.
struct Sync_apply_options
{
    bool continue_on_error = false;
    bool skip_pending = true;
    bool attachment_table = false;
    Delta_change_type change_type = Delta_change_type::inserts;
    // GlobalIDs of the local rows edited since the acknowledged upload.
    std::set<Guid> pending_ids;
    // When set, an insert whose GlobalID it answers true for is refused:
    // the local table holds it already, so the delta repeats it.
    std::function<bool(const Guid&)> already_local;
};

} // namespace Vexa_runtimecore::Geodatabase
