#pragma once

#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/values/Value_type.h"
#include "map_renderer/features/Feature_cache.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace Vexa_runtimecore::Geodatabase {
class Bound_row_value;
} // namespace Vexa_runtimecore::Geodatabase

namespace VexaRuntimeQt {

class Query;

// The three ways a public Query runs on a local table. Each throws what
// the engine or the translation (Local_query_error) throws: a query that
// fails answers no rows, never all rows or a part of them.
using Local_source = Vexa_runtimecore::Map_renderer::Feature_cache::Data_source;

// The object ids of the matching rows, in the cursor's order.
QList<qint64> query_local_object_ids(Local_source& source, const Query& query);
Vexa_runtimecore::Geodatabase::Row_cursor query_local_cursor(Local_source& source, const Query& query);
// The statistics rows as the feature-set text of a statistics result
// ("fields", then each row's "attributes").
QString query_local_statistics_json(Local_source& source, const Query& query);

// A cursor value as a QVariant by its field type; null as an invalid one.
QVariant engine_value_to_variant(
    Vexa_runtimecore::Geodatabase::Value_type type, const Vexa_runtimecore::Geodatabase::Bound_row_value& value);
// The feature-set JSON literal of a field type; empty above 14.
QString field_type_name(int type);

} // namespace VexaRuntimeQt
