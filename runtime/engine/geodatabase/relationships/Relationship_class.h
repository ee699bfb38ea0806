#pragma once

#include "geodatabase/database/Item.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/tables/Table.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Database;
class Query_filter;

// The run-time side of a relationship class (item type 6): its definition
// and the object-id, GlobalID and geometry field names of both tables, which
// the related-row query selects by. Opened through the database's
// relationship-class cache; deleting the class empties its database, and
// the stale object is never handed out again.
class Relationship_class : public Item
{
public:
    Relationship_class(std::shared_ptr<Database> database, Relationship_class_definition definition);

    std::int32_t item_type() const override { return 6; }
    const Relationship_class_definition& definition() const { return definition_; }
    void set_definition(Relationship_class_definition definition) { definition_ = std::move(definition); }
    const std::shared_ptr<Database>& database() const { return database_; }
    void detach_from_database() { database_.reset(); }

    // After an alter of one of the two tables: its object-id and GlobalID
    // field names on each side it stands on.
    void set_key_field_names(
        const std::string& table_name, const std::string& object_id_field, const std::string& global_id_field);
    // As the last related-row query took them from the two tables (copies:
    // another thread's query may be setting them).
    std::string origin_object_id_field() const { return key_fields().origin_object_id; }
    std::string origin_global_id_field() const { return key_fields().origin_global_id; }
    std::string origin_geometry_field() const { return key_fields().origin_geometry; }
    std::string destination_object_id_field() const { return key_fields().destination_object_id; }
    std::string destination_global_id_field() const { return key_fields().destination_global_id; }
    std::string destination_geometry_field() const { return key_fields().destination_geometry; }

    // The rows of the other side related to the rows with these object ids
    // of source_table_name: every column of the returned table, the link's
    // attribute values, and under composite aliases the requesting row's
    // object id (and GlobalID). The caller's filter narrows the returned
    // side. The request comes from the origin side only when the quoted
    // source name equals the quoted origin name byte for byte.
    Row_cursor query_related_rows(
        const std::string& source_table_name, const std::vector<std::int64_t>& ids, const Query_filter* filter);

private:
    struct Key_fields
    {
        std::string origin_object_id;
        std::string origin_global_id;
        std::string origin_geometry;
        std::string destination_object_id;
        std::string destination_global_id;
        std::string destination_geometry;
    };
    static Key_fields key_fields_of(const Table_definition& origin, const Table_definition& destination);
    Key_fields key_fields() const;

    std::shared_ptr<Database> database_;
    Relationship_class_definition definition_;
    // Queries of several threads set them: each query works from its own
    // copy, made from the tables it opened.
    mutable std::mutex key_fields_mutex_;
    Key_fields key_fields_;
};

} // namespace Vexa_runtimecore::Geodatabase
