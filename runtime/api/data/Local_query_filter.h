#pragma once

#include "geodatabase/tables/Query_filter.h"
#include "map_renderer/features/Feature_cache.h"

#include <stdexcept>
#include <string>

namespace VexaRuntimeQt {

class Query;

// A query that cannot be run on a local table (a name that is no field, an
// output name that is no plain identifier, a where clause that would reach
// past its own parentheses); what() is the message the error signals carry.
class Local_query_error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A public Query as the engine's filter over one local table, with the three
// answers the filter cannot carry. Names from the query become quoted
// identifiers of the table's own fields; the where clause goes in
// parentheses, so an object-id list restricts all of it.
struct Local_query_filter
{
    Vexa_runtimecore::Geodatabase::Query_filter filter;
    bool count_only = false;
    bool ids_only = false;
    bool return_geometry = false;
    // The table's object-id field, quoted.
    std::string object_id_field;
    // The most rows to hand out, counted after the exact spatial relation
    // test (0: all). With a query geometry the statement's rows are the
    // index's candidates, which the test thins while they are read, so a
    // limit in the statement would count rows that do not match.
    std::int64_t row_limit = 0;

    // Local_query_error for a query the table cannot answer.
    static Local_query_filter from_query(
        const Vexa_runtimecore::Map_renderer::Feature_cache::Data_source& source, const Query& query);
};

// Whether the query picks rows by a spatial relation to its geometry.
bool selects_by_geometry(const Query& query);

// The engine relation code of a SpatialRelationship (Intersects, 4, for
// any value outside the list).
std::int32_t spatial_relation_to_engine(int relationship);

} // namespace VexaRuntimeQt
