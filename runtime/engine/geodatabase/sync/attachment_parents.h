#pragma once

#include "geodatabase/sync/Sync_edit_error.h"

#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Database;

// Fills in the parent feature (object id, GlobalID, table) of every
// attachment error whose parent is not fully known, through the attachment
// relationship class of the error's table. A parent gone locally leaves the
// fields unresolved.
void resolve_attachment_parents(Database& local_database, std::vector<Sync_edit_error>& errors);

} // namespace Vexa_runtimecore::Geodatabase
