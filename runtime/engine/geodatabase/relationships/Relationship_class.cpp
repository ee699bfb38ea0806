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

void Relationship_class::set_key_field_names(const Table_definition& origin, const Table_definition& destination)
{
    origin_object_id_ = origin.field_name_of_type(Value_type::object_id);
    origin_global_id_ = origin.field_name_of_type(Value_type::global_id);
    origin_geometry_ = origin.field_name_of_type(Value_type::geometry);
    destination_object_id_ = destination.field_name_of_type(Value_type::object_id);
    destination_global_id_ = destination.field_name_of_type(Value_type::global_id);
    destination_geometry_ = destination.field_name_of_type(Value_type::geometry);
}

void Relationship_class::set_key_field_names(
    const std::string& table_name, const std::string& object_id_field, const std::string& global_id_field)
{
    const auto same = [&](const std::string& name) {
        const Identifier_less less;
        return !less(name, table_name) && !less(table_name, name);
    };
    if (same(definition_.origin_class_name())) {
        origin_object_id_ = object_id_field;
        origin_global_id_ = global_id_field;
    }
    if (same(definition_.destination_class_name())) {
        destination_object_id_ = object_id_field;
        destination_global_id_ = global_id_field;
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

Row_cursor Relationship_class::query_related_rows(
    const std::string& source_table_name, const std::vector<std::int64_t>& ids, const Query_filter* filter)
{
    if (!database_)
        raise<Item_not_found_exception>(definition_.name());
    const Relationship_class_definition& d = definition_;
    const std::string O = quote_identifier(d.origin_class_name());
    const std::string D = quote_identifier(d.destination_class_name());
    const std::string R = d.name();
    const bool from_origin = quote_identifier(source_table_name) == O;
    const bool own_table = d.has_relationship_table();
    const std::string S = qualified_name(O, d.origin_primary_key());
    const std::string F = qualified_name(own_table ? R : D, d.origin_foreign_key());

    const std::shared_ptr<Table> destination = Table::open(database_, d.destination_class_name());
    const std::shared_ptr<Table> origin = Table::open(database_, d.origin_class_name());
    set_key_field_names(origin->definition(), destination->definition());
    const std::string Ds = row_source(*database_, *destination);
    const std::string Os = row_source(*database_, *origin);

    Query_filter outer;
    if (filter != nullptr)
        outer.copy_spatial_filter(*filter);

    std::string list;
    std::string key;
    std::string key_alias;
    std::string global;
    std::string global_alias;
    std::string origin_side = Os + " as " + O;
    std::string destination_side = Ds + " as " + D;
    const std::shared_ptr<Table>& returned = from_origin ? destination : origin;
    if (from_origin) {
        list = qualified_name(D, "*");
        key = qualified_name(O, origin_object_id_);
        key_alias = composite_alias(O, origin_object_id_);
        if (!origin_global_id_.empty()) {
            global = qualified_name(O, origin_global_id_);
            global_alias = composite_alias(O, origin_global_id_);
        }
        if (filter != nullptr)
            destination_side = "("
                + filter->build_select_sql(Ds, destination_object_id_, {}, destination_geometry_,
                    own_table ? d.destination_primary_key() : d.origin_foreign_key())
                + ") as " + D;
    } else {
        list = qualified_name(O, "*");
        key = qualified_name(D, destination_object_id_);
        key_alias = composite_alias(D, destination_object_id_);
        if (!destination_global_id_.empty()) {
            global = qualified_name(D, destination_global_id_);
            global_alias = composite_alias(D, destination_global_id_);
        }
        if (filter != nullptr)
            origin_side = "("
                + filter->build_select_sql(Os, origin_object_id_, {}, origin_geometry_, d.origin_primary_key())
                + ") as " + O;
    }
    list += ", ";
    for (const Field_definition& field : d.fields())
        list += qualified_name(R, field.name()) + " as " + composite_alias(R, field.name()) + ", ";
    list += key + " as " + key_alias;
    if (!global.empty())
        list += ", " + global + " as " + global_alias;
    outer.set_subfields(list);

    std::string from = origin_side + " join ";
    if (own_table) {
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
    if (ids.empty())
        where += ")";
    else
        where.back() = ')';
    outer.set_where_clause(where);
    return returned->execute_query(outer, from, false);
}

} // namespace Vexa_runtimecore::Geodatabase
