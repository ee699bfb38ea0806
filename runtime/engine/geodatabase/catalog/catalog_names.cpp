#include "geodatabase/catalog/catalog_names.h"

#include "geodatabase/catalog/type_identifiers.h"
#include "geodatabase/names/identifiers.h"

namespace Vexa_runtimecore::Geodatabase {

std::string catalog_name(std::int32_t item_type, const std::string& name)
{
    if (item_type == 2 || item_type == 6 || item_type == 7)
        return "main." + normalize_identifier(name);
    return name;
}

bool has_two_type_identifiers(std::int32_t item_type)
{
    return item_type == 2 || item_type == 3;
}

std::string type_filter(std::int32_t item_type)
{
    return has_two_type_identifiers(item_type) ? " Type in (?,?);" : " Type = ?;";
}

int bind_type_identifiers(Database_command& command, int first, std::int32_t item_type, bool pair)
{
    int parameter = first;
    for (const Guid& identifier : type_identifiers(item_type))
        command.bind_guid(parameter++, identifier);
    const int width = pair || has_two_type_identifiers(item_type) ? 2 : 1;
    return first + width;
}

} // namespace Vexa_runtimecore::Geodatabase
