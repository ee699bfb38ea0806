#include "geodatabase/catalog/Catalog_table_info.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Item_definition.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/errors/geodatabase_errors.h"

namespace Vexa_runtimecore::Geodatabase {

Catalog_table_info::Catalog_table_info(
    std::int32_t item_type, std::vector<std::uint8_t> definition, std::int64_t object_id)
    : item_type_(item_type)
    , definition_(std::move(definition))
    , object_id_(object_id)
{ }

Catalog_table_info::Catalog_table_info(std::int32_t item_type, std::vector<std::uint8_t> definition,
    std::vector<Index_definition> indexes, std::vector<Field_definition> fields, const Geometry::Envelope& extent,
    std::int64_t object_id)
    : item_type_(item_type)
    , definition_(std::move(definition))
    , indexes_(std::move(indexes))
    , fields_(std::move(fields))
    , extent_(extent)
    , object_id_(object_id)
{ }

Catalog_table_info::Catalog_table_info(std::int32_t item_type, std::vector<Index_definition> indexes,
    std::vector<Field_definition> fields, const Geometry::Envelope& extent)
    : Catalog_table_info(item_type, {}, std::move(indexes), std::move(fields), extent, -1)
{ }

Catalog_table_info::Catalog_table_info(
    std::int32_t item_type, std::vector<Index_definition> indexes, std::vector<Field_definition> fields)
    : Catalog_table_info(item_type, {}, std::move(indexes), std::move(fields), Geometry::Envelope(), -1)
{ }

void Catalog_table_info::read_definition(Item_definition& definition)
{
    // The reader needs no terminator, but the stored bytes keep one, added
    // once, for readers that do.
    if (definition_.empty() || definition_.back() != 0)
        definition_.push_back(0);
    Xml_item_reader reader;
    reader.open(reinterpret_cast<const char*>(definition_.data()), definition_.size() - 1);
    definition.read_xml(reader);
    definition.set_dsid(object_id_);
    if (item_type_ == 2) {
        // Only a table definition belongs to item type 2.
        auto* table = dynamic_cast<Table_definition*>(&definition);
        if (table == nullptr)
            raise<Common::Internal_error_exception>();
        table->set_fields(fields_, indexes_);
        table->set_extent(extent_);
    } else if (auto* relationship = dynamic_cast<Relationship_class_definition*>(&definition)) {
        // The relationship table, when the class has one, describes its
        // fields and indexes.
        relationship->adopt_table_schema(fields_, indexes_);
    }
}

void Catalog_table_info::apply_to(Table_definition& definition, const std::string& name) const
{
    definition.set_name(name);
    definition.set_fields(fields_, indexes_);
    definition.set_extent(extent_);
}

} // namespace Vexa_runtimecore::Geodatabase
