/*
 * Turns a public Query into a filter for one local table, building the text of the SQL clauses
 * from names checked against the table's definition. The work runs through from_query: it collects
 * the where clause and object ids, then the geometry and limits, then either plain columns or
 * statistics, and last the sort order. The helpers above it report bad input by throwing
 * Local_query_error, so a query that fails part way yields no filter at all. What the filter
 * cannot express is left in the other members of Local_query_filter, for the caller to apply while
 * it reads rows.
 */
#include "data/Local_query_filter.h"

#include "features/OutStatistics.h"
#include "features/Query.h"
#include "geometry/Geometry_impl.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/tables/Table.h"
#include "map_renderer/features/Data_source.h"

#include <QRegularExpression>
#include <QStringList>

namespace VexaRuntimeQt {

namespace {

namespace gdb = Vexa_runtimecore::Geodatabase;
using Source = Vexa_runtimecore::Map_renderer::Feature_cache::Data_source;

const gdb::Table_definition& definition_of(const Source& source)
{
    // Tested before the definition is touched, since a source may have no table; from_query calls
    // this first, so nothing else there runs without one.
    if (!source.table())
        throw Local_query_error("The feature table is not initialized");
    return source.table()->definition();
}

// Takes the first match in definition order, and gives an empty string when no field has the type.
// Callers must test for that before they quote the name or put it in a list.
std::string first_field_of_type(const gdb::Table_definition& definition, gdb::Value_type type)
{
    for (const gdb::Field_definition& field : definition.fields()) {
        if (field.type() == type)
            return field.name();
    }
    return {};
}

// The table's own field of that name (ignoring case, as SQLite does),
// quoted; a name of no field fails the query.
std::string quoted_field(const gdb::Table_definition& definition, const QString& name)
{
    const std::string wanted = name.trimmed().toStdString();
    for (const gdb::Field_definition& field : definition.fields()) {
        // The result is the definition's spelling, not the query's: " objectid " finds a field
        // OBJECTID and comes back as the quoted OBJECTID. Equal fields therefore give equal
        // strings, which the search for the id column in from_query relies on.
        if (QString::fromStdString(field.name()).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return Source::quote_identifier(field.name());
    }
    throw Local_query_error("Invalid field name: " + wanted);
}

// An output name of a statistic: letters, digits and "_", not first a digit.
std::string plain_identifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // This name is new, so there is no table field to match it with, and it goes into the
    // statement unquoted. The pattern is what keeps spaces, quotes and punctuation out: total_1
    // passes, while 1total and an empty name throw.
    if (!plain.match(name).hasMatch())
        throw Local_query_error("Invalid output field name: " + name.toStdString());
    return name.toStdString();
}

// A field to order by: an output name of one of the statistics (which
// SQLite, too, takes before a table field of the same name), else the
// table's own field.
std::string order_field(
    const gdb::Table_definition& definition, const QList<OutStatistics>& statistics, const QString& name)
{
    // Without statistics the list is empty and the name has to be a table field. A match returns
    // the statistic's own spelling, put through the same check as in the column list.
    for (const OutStatistics& statistic : statistics) {
        if (statistic.outStatisticFieldName().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return plain_identifier(statistic.outStatisticFieldName());
    }
    return quoted_field(definition, name);
}

// The where clause stays inside the parentheses it is put in: no statement
// separator or comment outside string literals, and no closing parenthesis
// before its opening one.
void check_where_clause(const QString& where)
{
    int depth = 0;
    // The character that ends the current quoted run; null means the scan is outside quotes.
    // Parentheses, semicolons and comment marks inside quotes are plain text and are skipped.
    QChar quote;
    for (int i = 0; i < where.size(); ++i) {
        const QChar c = where.at(i);
        if (!quote.isNull()) {
            // A doubled quote needs no case of its own: in 'it''s' the second quote ends the run
            // and the third starts a new one at once, so the state after the literal is right.
            if (c == quote)
                quote = QChar();
            continue;
        }
        const QChar next = i + 1 < where.size() ? where.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // Stops at the first unmatched closing parenthesis rather than comparing totals at the
            // end. "a) OR (b" has one of each, but depth is -1 at the first, and the clause is
            // refused.
            if (--depth < 0)
                break;
        } else if (c == QLatin1Char(';') || (c == QLatin1Char('-') && next == QLatin1Char('-'))
            || (c == QLatin1Char('/') && next == QLatin1Char('*'))) {
            // Forces the failure below, whatever depth had been reached.
            depth = -1;
            break;
        }
    }
    // Also catches a clause that ends inside an open parenthesis or quote, which would otherwise
    // swallow the closing parenthesis that from_query appends.
    if (depth != 0 || !quote.isNull())
        throw Local_query_error("Invalid where clause: " + where.toStdString());
}

} // namespace

bool selects_by_geometry(const Query& query)
{
    const Geometry geometry = query.geometry();
    // The checks run in this order so that the impl is not dereferenced when it is null.
    // from_query relies on a true result when it dereferences get_impl() without a test of its
    // own.
    return !geometry.isEmpty() && geometry.get_impl() && geometry.get_impl()->get_geometry();
}

std::int32_t spatial_relation_to_engine(int relationship)
{
    // Input 4 has no case because the default already gives it 4, the same code unknown values
    // get.
    switch (relationship) {
    case 0:
        return 8;
    case 1:
        return 6;
    case 2:
        return 10;
    case 3:
        return 11;
    case 5:
        return 9;
    case 6:
        return 5;
    case 7:
        return 7;
    default:
        return 4;
    }
}

Local_query_filter Local_query_filter::from_query(const Source& source, const Query& query)
{
    const gdb::Table_definition& definition = definition_of(source);
    // A sort order that the query itself holds an error for is refused here, before any clause is
    // built.
    if (!query.orderByFieldsError().isEmpty())
        throw Local_query_error(query.orderByFieldsError().toStdString());
    Local_query_filter local;
    gdb::Query_filter& filter = local.filter;
    const std::string oid_name = first_field_of_type(definition, gdb::Value_type::object_id);
    // Stays empty, not a quoted empty name, when the table has no id field; later steps test it
    // with empty().
    local.object_id_field = oid_name.empty() ? std::string() : Source::quote_identifier(oid_name);

    std::string where;
    const QString clause = query.where().trimmed();
    if (!clause.isEmpty()) {
        check_where_clause(clause);
        where = "(" + clause.toStdString() + ")";
    }
    const QList<qint64> ids = query.objectIds();
    // An empty id list means no restriction, not no rows. With the clause "a = 1 OR b = 2" and ids
    // 3 and 7 the text becomes (a = 1 OR b = 2) AND id IN(3,7), where id is the quoted id field.
    if (!ids.isEmpty()) {
        if (local.object_id_field.empty())
            throw Local_query_error("The table has no object id field");
        std::string list;
        for (qint64 id : ids)
            list += (list.empty() ? "" : ",") + std::to_string(id);
        if (!where.empty())
            where += " AND ";
        where += local.object_id_field + " IN(" + list + ")";
    }
    filter.set_where_clause(where);

    const Geometry geometry = query.geometry();
    const bool spatial = selects_by_geometry(query);
    if (spatial) {
        filter.set_spatial_filter(spatial_relation_to_engine(query.spatialRelationship()),
            geometry.get_impl()->get_geometry(), geometry.spatialReference().get_spatial_reference());
    }
    // A maximum of 10 becomes row_limit 10 with a query geometry and a statement limit of 10
    // without one; -1 sets neither. Zero goes to the statement even with a geometry, because a
    // row_limit of 0 would mean all rows.
    if (query.maxFeatures() > 0 && spatial)
        local.row_limit = query.maxFeatures();
    else if (query.maxFeatures() != -1)
        filter.set_limit(query.maxFeatures());
    local.count_only = query.returnCountOnly();
    local.return_geometry = query.returnGeometry();
    if (!query.outSpatialReference().isEmpty())
        filter.set_output_spatial_reference(query.outSpatialReference().get_spatial_reference());

    const QList<OutStatistics> statistics = query.outStatistics();
    if (statistics.isEmpty()) {
        const QStringList out_fields = query.outFields();
        // Ids alone take precedence over the output fields and over distinct values, neither of
        // which is looked at in this branch.
        if (query.returnIdsOnly()) {
            local.ids_only = true;
            filter.set_subfields(local.object_id_field);
            local.return_geometry = false;
        } else if (!out_fields.isEmpty()) {
            // A lone "*" sets no column list and turns geometry on, even if the query did not ask
            // for it. In a longer list "*" is looked up as a field name like the others.
            if (out_fields.size() == 1 && out_fields.first().trimmed() == QLatin1String("*")) {
                local.return_geometry = true;
            } else {
                std::vector<std::string> names;
                for (const QString& name : out_fields)
                    names.push_back(quoted_field(definition, name));
                const std::string shape = first_field_of_type(definition, gdb::Value_type::geometry);
                if (local.return_geometry && !shape.empty())
                    names.push_back(Source::quote_identifier(shape));
                const bool has_id = std::find(names.begin(), names.end(), local.object_id_field) != names.end();
                // The id column is added so that rows can be told apart, but not for distinct
                // values: an id differs from row to row, so no two rows would be equal any more.
                if (!has_id && !query.returnDistinctValues() && !local.object_id_field.empty())
                    names.push_back(local.object_id_field);
                std::string fields;
                for (const std::string& name : names)
                    fields += (fields.empty() ? "" : ",") + name;
                filter.set_subfields(fields);
            }
            if (query.returnDistinctValues())
                filter.set_distinct();
        }
    } else {
        std::string group_by;
        for (const QString& name : query.groupByFieldsForStatistics())
            group_by += (group_by.empty() ? "" : ",") + quoted_field(definition, name);
        if (!group_by.empty())
            filter.set_group_by(group_by);
        // The grouping fields lead the column list, so each result row shows the group it belongs
        // to. Grouping by State with one statistic on Pop named total gives State,function(Pop)
        // total, with both field names quoted.
        std::string text = group_by;
        for (const OutStatistics& statistic : statistics) {
            const QString function = statisticsTypeToString(statistic.statisticsType());
            if (function.isEmpty())
                throw Local_query_error("Invalid statistic type");
            if (!text.empty())
                text += ",";
            text += function.toStdString() + "(" + quoted_field(definition, statistic.onStatisticField()) + ") "
                + plain_identifier(statistic.outStatisticFieldName());
        }
        filter.set_subfields(text);
    }

    // Built after both branches, as sorting applies to plain and statistics queries alike. Entries
    // with an empty name are skipped, and their sort order is not checked.
    std::string order_by;
    for (const OrderByField& order : query.orderByFields()) {
        if (order.first.isEmpty())
            continue;
        const char* direction = order.second == OrderByFieldsDescending ? "desc" : "asc";
        if (order.second != OrderByFieldsDescending && order.second != OrderByFieldsAscending)
            throw Local_query_error("Invalid sort order");
        order_by += (order_by.empty() ? "" : ",") + order_field(definition, statistics, order.first) + " " + direction;
    }
    if (!order_by.empty())
        filter.set_order_by(order_by);
    return local;
}

} // namespace VexaRuntimeQt
