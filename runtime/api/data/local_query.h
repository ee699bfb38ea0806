#pragma once

#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/values/Row_value.h"
#include "geodatabase/values/Value_type.h"
#include "map_renderer/features/Feature_cache.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <exception>
#include <optional>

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
// A QVariant as the engine value of a field type: a null QVariant is a
// null value; nothing (no value to write) for a value that does not
// convert, a GUID given as other than a QString or QUuid, and the blob,
// geometry, raster and unknown types.
std::optional<Vexa_runtimecore::Geodatabase::Row_value> variant_to_engine_value(
    Vexa_runtimecore::Geodatabase::Value_type type, const QVariant& value);
// The feature-set JSON literal of a field type; empty above 14.
QString field_type_name(int type);
// The message of whatever a query threw; never empty, as receivers tell
// failure from success by it.
QString local_failure_text(std::exception_ptr failure);
// A guard's report (core/guarded_call.h) handing `fail` the local_failure_text
// of the failure it handles.
template <typename Fail>
auto local_failure_report(Fail fail)
{
    return [fail](const char*) { fail(local_failure_text(std::current_exception())); };
}

} // namespace VexaRuntimeQt
