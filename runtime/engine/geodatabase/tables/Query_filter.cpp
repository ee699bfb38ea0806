#include "geodatabase/tables/Query_filter.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <cctype>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* virtual_xy = "VIRTUALXY";

bool is_blank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank(text[first]))
        ++first;
    while (last > first && is_blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool names_column(const std::vector<std::string>& tokens, const std::string& column)
{
    const std::string wanted = unquote_identifier(column);
    for (const std::string& token : tokens)
        if (equal_nocase(unquote_identifier(token), wanted))
            return true;
    return false;
}

// The index table's test against the unnumbered or numbered envelope.
void append_rtree_test(std::string& sql, const std::string& suffix)
{
    sql += "maxx >= :xmin" + suffix + " and minx <= :xmax" + suffix + " and maxy >= :ymin" + suffix
        + " and miny <= :ymax" + suffix;
}

} // namespace

Query_filter::Query_filter(std::string subfields_, std::string where_clause_, std::string order_by_)
    : subfields(std::move(subfields_))
    , where_clause(std::move(where_clause_))
    , order_by(std::move(order_by_))
{ }

void Query_filter::set_spatial_filter(std::int32_t relation, std::shared_ptr<Geometry::Geometry> geometry,
    std::shared_ptr<Geometry::Spatial_reference> reference)
{
    spatial_relationship = relation;
    search_geometry = std::move(geometry);
    search_envelopes.clear();
    if (reference)
        search_spatial_reference = std::move(reference);
}

void Query_filter::copy_spatial_filter(const Query_filter& other)
{
    spatial_relationship = other.spatial_relationship;
    relation_pattern = other.relation_pattern;
    search_geometry = other.search_geometry;
    search_envelopes = std::vector<Geometry::Envelope>(other.search_envelopes);
    search_spatial_reference = other.search_spatial_reference;
    output_spatial_reference = other.output_spatial_reference;
}

std::vector<std::string> split_select_list(const std::string& subfields)
{
    std::vector<std::string> tokens;
    std::string current;
    bool inside_quotes = false;
    for (const char c : subfields) {
        if (c == '"')
            inside_quotes = !inside_quotes;
        if (c == ',' && !inside_quotes) {
            tokens.push_back(trimmed(current));
            current.clear();
        } else {
            current += c;
        }
    }
    tokens.push_back(trimmed(current));
    return tokens;
}

bool is_aggregate_call(const std::string& token)
{
    const std::size_t open = token.find('(');
    if (open == std::string::npos)
        return false;
    std::size_t first = 0;
    while (first < open && is_blank(token[first]))
        ++first;
    const std::string name = token.substr(first, open - first);
    for (const char* aggregate : { "avg", "count", "group_concat", "max", "min", "sum", "total" })
        if (equal_nocase(name, aggregate))
            return true;
    return false;
}

bool uses_spatial_index(const std::optional<std::int32_t>& relation, const std::optional<std::string>& relation_pattern)
{
    if (!relation || *relation == Spatial_relation::disjoint)
        return false;
    if (*relation != Spatial_relation::relate)
        return true;
    // Only a pattern that asks for some contact of interiors or boundaries
    // can use the index; one too short to say cannot.
    const std::string pattern = relation_pattern.value_or(std::string());
    if (pattern.size() < 5)
        return false;
    for (const std::size_t position : { 0u, 1u, 3u, 4u }) {
        const char c = pattern[position];
        if (c == 'T' || c == 't' || c == '*')
            return true;
    }
    return false;
}

std::string Query_filter::build_select_sql(const std::string& source, const std::string& object_id_column,
    const std::string& global_id_column, const std::string& geometry_column, const std::string& extra_column) const
{
    std::string sql = "select ";
    if (distinct)
        sql += "distinct ";

    if (subfields.empty() || subfields == "*") {
        sql += "* ";
    } else {
        const std::vector<std::string> tokens = split_select_list(subfields);
        bool aggregate = false;
        for (const std::string& token : tokens)
            aggregate = aggregate || is_aggregate_call(token);
        if (distinct || !group_by.empty() || aggregate) {
            sql += subfields + " ";
        } else {
            const bool index_answers = !spatial_index_name.empty() && spatial_relationship
                && (*spatial_relationship == Spatial_relation::envelope_intersects
                    || *spatial_relationship == Spatial_relation::index_intersects);
            const bool geometry_needed = spatial_relationship.has_value() && !index_answers;
            std::string list = subfields;
            for (const std::string* column :
                { &object_id_column, &global_id_column, geometry_needed ? &geometry_column : nullptr, &extra_column }) {
                if (column != nullptr && !column->empty() && !names_column(tokens, *column))
                    list += "," + quote_identifier(*column);
            }
            sql += list + " ";
        }
    }

    sql += "from " + source + " ";

    std::string base = unquote_identifier(source);
    const std::size_t view_suffix = base.rfind("_evw");
    if (base.size() > 4 && view_suffix != std::string::npos && view_suffix == base.size() - 4)
        base.resize(base.size() - 4);
    else
        base.clear();

    const bool spatial = uses_spatial_index(spatial_relationship, relation_pattern) && !spatial_index_name.empty();
    if (!where_clause.empty() || spatial)
        sql += "where ";
    if (!where_clause.empty() && !spatial)
        sql += where_clause + " ";
    if (spatial) {
        if (!where_clause.empty())
            sql += "(" + where_clause + ") and ";
        if (spatial_index_name != virtual_xy) {
            const std::string index = quote_identifier(spatial_index_name);
            if (!base.empty()) {
                const std::string key = quote_identifier(object_id_column);
                sql += key + " in (select " + key + " from " + quote_identifier(base) + " where ";
            }
            sql += "rowid in (select _rowid_ from " + index;
            if (search_envelopes.empty()) {
                sql += " where ";
                append_rtree_test(sql, std::string());
                sql += ")";
            } else {
                for (std::size_t n = 1; n <= search_envelopes.size(); ++n) {
                    if (n > 1)
                        sql += " union select _rowid_ from " + index;
                    sql += " where ";
                    append_rtree_test(sql, std::to_string(n));
                }
                sql += ") ";
            }
            if (!base.empty())
                sql += ") ";
        } else if (search_envelopes.empty()) {
            sql += quote_identifier(geometry_column) + " MATCH (:envelope)";
        } else {
            sql += quote_identifier(geometry_column) + "MATCH (";
            for (std::size_t n = 1; n <= search_envelopes.size(); ++n) {
                if (n > 1)
                    sql += " || '|' || ";
                sql += ":envelope" + std::to_string(n);
            }
            sql += ") ";
        }
    }

    if (!group_by.empty()) {
        sql += "group by " + group_by + " ";
        if (!having.empty())
            sql += "having " + having + " ";
    }
    if (!order_by.empty())
        sql += "order by " + order_by + " ";
    else if (order_by_rowid)
        sql += "order by rowid ";
    if (limit > 0)
        sql += "limit " + std::to_string(limit);
    return sql;
}

} // namespace Vexa_runtimecore::Geodatabase
