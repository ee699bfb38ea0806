/*
 * Finds the rows on one side of a relationship that belong to given rows on the other by building
 * a single joined select. Each query opens both tables, takes their key field names afresh and
 * publishes them under a mutex for the accessors. The direction decides which side is returned and
 * which side the ids restrict; the returned table then runs the statement. Once the class is
 * detached from its database, queries raise an exception.
 */
#include "geodatabase/relationships/Relationship_class.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/tables/Query_filter.h"

namespace Vexa_runtimecore::Geodatabase {

Relationship_class::Relationship_class(std::shared_ptr<Database> database, Relationship_class_definition definition)
    : database_(std::move(database))
    , definition_(std::move(definition))
{ }

Relationship_class::Key_fields Relationship_class::key_fields_of(
    const Table_definition& origin, const Table_definition& destination)
{
    // The values follow the declaration order of Key_fields, origin first; all six are strings, so
    // a swap would compile unnoticed. A table without a GlobalID gives an empty name, which the
    // query tests for.
    return { origin.field_name_of_type(Value_type::object_id), origin.field_name_of_type(Value_type::global_id),
        origin.field_name_of_type(Value_type::geometry), destination.field_name_of_type(Value_type::object_id),
        destination.field_name_of_type(Value_type::global_id), destination.field_name_of_type(Value_type::geometry) };
}

Relationship_class::Key_fields Relationship_class::key_fields() const
{
    const std::lock_guard lock(key_fields_mutex_);
    return key_fields_;
}

void Relationship_class::set_key_field_names(
    const std::string& table_name, const std::string& object_id_field, const std::string& global_id_field)
{
    // Two names are the same when neither sorts before the other, which ignores enclosing quotes
    // and letter case.
    const auto same = [&](const std::string& name) {
        const Identifier_less less;
        return !less(name, table_name) && !less(table_name, name);
    };
    const std::lock_guard lock(key_fields_mutex_);
    if (same(definition_.origin_class_name())) {
        key_fields_.origin_object_id = object_id_field;
        key_fields_.origin_global_id = global_id_field;
    }
    // Not an else branch: a class that relates a table to itself has it on both sides, and both
    // sets of names must change. The geometry names are left alone.
    if (same(definition_.destination_class_name())) {
        key_fields_.destination_object_id = object_id_field;
        key_fields_.destination_global_id = global_id_field;
    }
}

namespace {

// A table's rows as the join reads them: its editable view when it is
// change tracked, so that only current versions are related.
std::string row_source(Database& database, const Table& table)
{
    if (!table.definition().is_change_tracked())
        return quote_identifier(table.definition().name());
    return quote_identifier(editable_view_stored_name(database.schema_access(), table.definition().name()));
}

} // namespace

// For origin Parcels, destination Photos, foreign key PARCEL_ID and id 7, the statement selects
// Photos.* and the parcel's object id from Parcels joined to Photos on the key pair, where the
// parcel's object id is in (7). With a relationship table the join runs through that table
// instead.
Row_cursor Relationship_class::query_related_rows(
    const std::string& source_table_name, const std::vector<std::int64_t>& ids, const Query_filter* filter)
{
    // detach_from_database() empties this pointer, so a class that was deleted but is still held
    // ends here.
    if (!database_)
        raise<Item_not_found_exception>(definition_.name());
    const Relationship_class_definition& d = definition_;
    const std::string O = quote_identifier(d.origin_class_name());
    const std::string D = quote_identifier(d.destination_class_name());
    const std::string R = d.name();
    const bool from_origin = quote_identifier(source_table_name) == O;
    const bool own_table = d.has_relationship_table();
    const std::string S = qualified_name(O, d.origin_primary_key());
    // The origin's foreign key lies in the relationship table when there is one, and otherwise in
    // the destination table itself.
    const std::string F = qualified_name(own_table ? R : D, d.origin_foreign_key());

    const std::shared_ptr<Table> destination = Table::open(database_, d.destination_class_name());
    const std::shared_ptr<Table> origin = Table::open(database_, d.origin_class_name());
    const Key_fields keys = key_fields_of(origin->definition(), destination->definition());
    {
        const std::lock_guard lock(key_fields_mutex_);
        key_fields_ = keys;
    }
    const std::string Ds = row_source(*database_, *destination);
    const std::string Os = row_source(*database_, *origin);

    Query_filter outer;
    // Only the spatial part of the caller's filter goes to the outer query, whose where clause is
    // needed for the ids. The filter as a whole is built into the subselect of the returned side
    // below.
    if (filter != nullptr)
        outer.copy_spatial_filter(*filter);

    std::string list;
    std::string key;
    std::string key_alias;
    std::string global;
    std::string global_alias;
    // Each source is aliased to its quoted class name, so the key expressions hold whether the
    // rows come from the table, its editable view or a filtered subselect.
    std::string origin_side = Os + " as " + O;
    std::string destination_side = Ds + " as " + D;
    const std::shared_ptr<Table>& returned = from_origin ? destination : origin;
    if (from_origin) {
        list = qualified_name(D, "*");
        key = qualified_name(O, keys.origin_object_id);
        key_alias = composite_alias(O, keys.origin_object_id);
        if (!keys.origin_global_id.empty()) {
            global = qualified_name(O, keys.origin_global_id);
            global_alias = composite_alias(O, keys.origin_global_id);
        }
        // The last argument is the column that the join condition reads from this subselect: the
        // destination's primary key when a relationship table links the two, else the foreign key
        // in the destination.
        if (filter != nullptr)
            destination_side = "("
                + filter->build_select_sql(Ds, keys.destination_object_id, {}, keys.destination_geometry,
                    own_table ? d.destination_primary_key() : d.origin_foreign_key())
                + ") as " + D;
    } else {
        list = qualified_name(O, "*");
        key = qualified_name(D, keys.destination_object_id);
        key_alias = composite_alias(D, keys.destination_object_id);
        if (!keys.destination_global_id.empty()) {
            global = qualified_name(D, keys.destination_global_id);
            global_alias = composite_alias(D, keys.destination_global_id);
        }
        if (filter != nullptr)
            origin_side = "("
                + filter->build_select_sql(Os, keys.origin_object_id, {}, keys.origin_geometry, d.origin_primary_key())
                + ") as " + O;
    }
    list += ", ";
    // Link attributes get composite aliases, so one named like a column of the returned table
    // stays distinct from it.
    for (const Field_definition& field : d.fields())
        list += qualified_name(R, field.name()) + " as " + composite_alias(R, field.name()) + ", ";
    list += key + " as " + key_alias;
    // The requesting table may have no GlobalID; the column is then left out, not selected under
    // an empty name.
    if (!global.empty())
        list += ", " + global + " as " + global_alias;
    outer.set_subfields(list);

    std::string from = origin_side + " join ";
    if (own_table) {
        // A change-tracked relationship table is read through its editable view, aliased to the
        // table's own name. That name follows in either case, as the alias or as the table itself,
        // so the conditions after it need no second form.
        if (d.is_change_tracked())
            from += quote_identifier(editable_view_stored_name(database_->schema_access(), R)) + " as ";
        from += quote_identifier(R) + " on (" + S + " = " + F + ") join " + destination_side + " on ("
            + qualified_name(d.destination_class_name(), d.destination_primary_key()) + " = "
            + qualified_name(R, d.destination_foreign_key());
    } else {
        from += destination_side + " on (" + S + " = " + F;
    }
    from += ")";

    std::string where = key + " in (";
    for (std::int64_t id : ids)
        where += std::to_string(id) + ",";
    // Each id leaves a comma behind, and the last one turns into the closing bracket: 7 and 9 give
    // "in (7,9)". Without ids there is no comma to replace, and the bracket is appended; SQLite
    // accepts the empty list and matches no row.
    if (ids.empty())
        where += ")";
    else
        where.back() = ')';
    outer.set_where_clause(where);
    return returned->execute_query(outer, from, false);
}

} // namespace Vexa_runtimecore::Geodatabase
