#pragma once

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Index_definition.h"
#include "geometry/model/Envelope.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Item_definition;
class Table_definition;

// What a catalog hands back for one item: its stored definition document and
// what the geodatabase keeps outside it (the columns and indexes of the
// item's SQLite table, the extent from GDB_Layers, the ObjectID of its
// GDB_Items row, -1 when it has none). Movable, not copied: the constructors
// take their parts over.
class Catalog_table_info
{
public:
    Catalog_table_info(std::int32_t item_type, std::vector<std::uint8_t> definition, std::int64_t object_id);
    Catalog_table_info(std::int32_t item_type, std::vector<std::uint8_t> definition,
        std::vector<Index_definition> indexes, std::vector<Field_definition> fields, const Geometry::Envelope& extent,
        std::int64_t object_id);
    Catalog_table_info(std::int32_t item_type, std::vector<Index_definition> indexes,
        std::vector<Field_definition> fields, const Geometry::Envelope& extent);
    Catalog_table_info(
        std::int32_t item_type, std::vector<Index_definition> indexes, std::vector<Field_definition> fields);
    Catalog_table_info(Catalog_table_info&&) = default;
    Catalog_table_info(const Catalog_table_info&) = delete;
    Catalog_table_info& operator=(const Catalog_table_info&) = delete;

    // Fills a default definition of the class the item type belongs to from
    // the document (Bad_xml_exception passed on; a record without a document
    // is refused so) and gives it the ObjectID as dsid. A table definition
    // then takes the SQLite table's columns, indexes and extent in place of
    // the fields the document listed.
    void read_definition(Item_definition& definition);
    // The name, columns, indexes and extent without the document: for a
    // table the catalog does not describe.
    void apply_to(Table_definition& definition, const std::string& name) const;

    std::int32_t item_type() const { return item_type_; }
    // The stored bytes (a zero byte is kept after them once read).
    const std::vector<std::uint8_t>& definition() const { return definition_; }
    const std::vector<Index_definition>& indexes() const { return indexes_; }
    const std::vector<Field_definition>& fields() const { return fields_; }
    const Geometry::Envelope& extent() const { return extent_; }
    std::int64_t object_id() const { return object_id_; }

private:
    std::int32_t item_type_;
    std::vector<std::uint8_t> definition_;
    std::vector<Index_definition> indexes_;
    std::vector<Field_definition> fields_;
    Geometry::Envelope extent_;
    std::int64_t object_id_;
};

} // namespace Vexa_runtimecore::Geodatabase
