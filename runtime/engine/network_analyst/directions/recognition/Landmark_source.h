#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {
class Table;
}
namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Network_analyst {

// A landmark feature table and the fields a landmark search reads from it.
// The field names come from the network's metadata: each is checked against
// the table's definition (Field_not_found_exception otherwise) and kept as
// the definition spells it, so no name of the metadata reaches a query
// unchecked.
struct Landmark_source
{
    // An empty level field reads no levels.
    Landmark_source(std::shared_ptr<Geodatabase::Table> table, const std::string& name_field,
        const std::string& level_field, double distance_threshold);

    double distance_threshold;
    std::shared_ptr<Geodatabase::Table> table;
    std::string table_name;
    std::string name_field;
    std::string level_field;
    std::string id_field;
    std::string shape_field;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference;
};

} // namespace Vexa_runtimecore::Network_analyst
