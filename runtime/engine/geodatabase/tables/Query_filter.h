#pragma once

#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geodatabase {

// The spatial relations a query can ask for: 1 relate by a DE-9IM pattern,
// 2 equals, 3 disjoint, 4 intersects, 5 touches, 6 crosses, 7 within,
// 8 contains, 9 overlaps, 10 envelope intersects, 11 index intersects.
namespace Spatial_relation {
constexpr std::int32_t relate = 1;
constexpr std::int32_t disjoint = 3;
constexpr std::int32_t intersects = 4;
constexpr std::int32_t envelope_intersects = 10;
constexpr std::int32_t index_intersects = 11;
} // namespace Spatial_relation

// One read of a table: columns, rows (a where clause and a spatial filter),
// grouping, order and a row limit, turned into one select statement.
//
// The select list, where clause, group-by, having and order-by are SQL
// fragments by design: they go into the statement exactly as the caller
// wrote them, so a caller must never build them from outside input. Values
// from outside belong in bound parameters, names in quote_identifier.
class Query_filter
{
public:
    Query_filter() = default;
    Query_filter(std::string subfields, std::string where_clause, std::string order_by);

    void set_distinct() { distinct = true; }
    void set_limit(std::int64_t rows) { limit = rows; }
    void set_subfields(std::string text) { subfields = std::move(text); }
    void set_where_clause(std::string text) { where_clause = std::move(text); }
    void set_group_by(std::string text) { group_by = std::move(text); }
    void set_order_by(std::string text) { order_by = std::move(text); }
    // Replaces the search envelopes; a reference not given keeps the one set
    // before.
    void set_spatial_filter(std::int32_t relation, std::shared_ptr<Geometry::Geometry> geometry,
        std::shared_ptr<Geometry::Spatial_reference> reference = nullptr);
    void set_output_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> reference)
    {
        output_spatial_reference = std::move(reference);
    }
    // The relation, pattern, geometry, envelopes and both references of
    // another filter.
    void copy_spatial_filter(const Query_filter& other);

    // The select statement over source (a quoted name or table expression).
    // The key columns are appended to a plain select list when they are not
    // in it yet; empty names are left out.
    std::string build_select_sql(const std::string& source, const std::string& object_id_column,
        const std::string& global_id_column, const std::string& geometry_column, const std::string& extra_column) const;

    std::string subfields;
    std::string where_clause;
    std::string group_by;
    // Used only with group_by.
    std::string having;
    std::string order_by;
    // 0 or negative: no limit.
    std::int64_t limit = 0;
    bool distinct = false;
    // The table's spatial index, or "VIRTUALXY"; the table sets it.
    std::string spatial_index_name;
    // Used when order_by is empty.
    bool order_by_rowid = false;
    std::optional<std::int32_t> spatial_relationship;
    // Nine DE-9IM characters, for relation 1.
    std::optional<std::string> relation_pattern;
    std::shared_ptr<Geometry::Geometry> search_geometry;
    // Each gets its own numbered parameters.
    std::vector<Geometry::Envelope> search_envelopes;
    std::shared_ptr<Geometry::Spatial_reference> search_spatial_reference;
    std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference;
};

// Whether the spatial index can narrow the rows of the relation: never for
// disjoint or without a relation; for relate only when the pattern asks for
// contact of interiors or boundaries (a pattern too short to say does not).
bool uses_spatial_index(
    const std::optional<std::int32_t>& relation, const std::optional<std::string>& relation_pattern);

// Whether a select-list entry is a call of avg, count, group_concat, max,
// min, sum or total (any case, leading blanks allowed).
bool is_aggregate_call(const std::string& token);

// The select list split at commas outside double quotes, each entry trimmed.
std::vector<std::string> split_select_list(const std::string& subfields);

} // namespace Vexa_runtimecore::Geodatabase
