/*
 * Default answers for the virtual functions, which stay in force for whatever a derived catalog
 * does not override. The lookups ignore their arguments and return an empty, zero or false result
 * without touching a database. The four writers throw instead, each passing the name of an item it
 * was asked to work on.
 */
#include "geodatabase/database/Catalog_services.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

namespace Vexa_runtimecore::Geodatabase {

std::optional<Table_definition> Catalog_services::table_definition(const std::string&)
{
    return std::nullopt;
}

std::vector<Relationship_class_keys> Catalog_services::relationship_classes(const std::string&)
{
    return {};
}

std::string Catalog_services::workspace_user()
{
    return {};
}

std::string Catalog_services::workspace_realm()
{
    return {};
}

std::int64_t Catalog_services::replica_generation(const std::string&, int)
{
    return 0;
}

bool Catalog_services::is_local_replica()
{
    return false;
}

bool Catalog_services::is_replica_dataset(const std::string&)
{
    return false;
}

std::optional<Relationship_class_definition> Catalog_services::relationship_class_definition(const std::string&)
{
    return std::nullopt;
}

std::vector<Relationship_class_definition> Catalog_services::relationship_class_definitions(const std::string&)
{
    return {};
}

void Catalog_services::insert_item(const Item_definition& definition)
{
    raise<Item_not_found_exception>(definition.name());
}

// Reports the name the item is stored under, not the new one in the definition, because the stored
// item is what could not be found.
void Catalog_services::replace_item(std::int32_t, const std::string& stored_name, const Item_definition&)
{
    raise<Item_not_found_exception>(stored_name);
}

void Catalog_services::delete_item(std::int32_t, const std::string& name)
{
    raise<Item_not_found_exception>(name);
}

// Neither end can exist here; the origin is the one reported.
void Catalog_services::relate_items(
    std::int32_t, std::int32_t, const std::string& origin_name, std::int32_t, const std::string&)
{
    raise<Item_not_found_exception>(origin_name);
}

} // namespace Vexa_runtimecore::Geodatabase
