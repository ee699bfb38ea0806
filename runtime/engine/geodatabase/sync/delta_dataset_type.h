#pragma once

#include "geodatabase/sync/Delta_dataset.h"

namespace Vexa_runtimecore::Geodatabase {

class Database;
class Table_definition;

// How a local table enters a delta: a feature class by its geometry field,
// an attachment table or an attributed relationship class's table by the
// relationship classes the catalog relates it to, else a plain table.
Delta_dataset_type delta_dataset_type(const Table_definition& definition, Database& local_database);

} // namespace Vexa_runtimecore::Geodatabase
