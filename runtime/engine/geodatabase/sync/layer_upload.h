#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The bookkeeping around one table's apply-edits request in the per-layer
// sync model, where edits go to the service table by table rather than in a
// delta.
namespace Vexa_runtimecore::Geodatabase {

class Database;

// (local object id, the id the service gave the row).
using Id_pair = std::pair<std::int64_t, std::int64_t>;

// Marks the upload moment in the table's replica dataset (and in its
// attachment table's when attachments were deleted) and answers it: never
// the previous upload moment nor the table's last write. Without a replica
// Replica_does_not_exist_exception; per replica
// Replica_model_error_exception.
std::int64_t begin_layer_upload(const std::shared_ptr<Database>& database, const std::string& table_name);

// After the service answered, in one transaction: the rows it added take
// its ids (in the table and every foreign key pointing at them; chains and
// swaps such as 5->6, 6->7 or 1->2, 2->1 move each row once), the upload is
// acknowledged, and the refused edits (and the attachments deleted with a
// refused feature delete) are re-dated to just after the moment, so they
// are still local changes at the next sync.
void finish_layer_upload(const std::shared_ptr<Database>& database, std::int64_t moment, const std::string& table_name,
    const std::vector<Id_pair>& id_pairs, const std::vector<std::int64_t>& refused_ids);

} // namespace Vexa_runtimecore::Geodatabase
