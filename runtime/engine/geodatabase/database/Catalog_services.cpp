#include "geodatabase/database/Catalog_services.h"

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

} // namespace Vexa_runtimecore::Geodatabase
