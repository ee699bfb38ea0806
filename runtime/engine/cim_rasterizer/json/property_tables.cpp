/*
 * Hands out the class tables of the common CIM vocabulary and pairs an enumerated property's
 * literals with its default. The four table functions only forward to Common; property_literals
 * takes the default from a short local list of exceptions and gives 0 for a property that is not
 * in it.
 */
#include "cim_rasterizer/json/property_tables.h"

#include <cstring>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

struct Default_row
{
    int type_code;
    const char* key;
    int default_value;
};

// The enumerated properties whose default is not 0.
constexpr Default_row non_zero_defaults[] = {
    { 100, "controlPointPlacement", 3 },
    { 100, "endings", 3 },
    { 200, "method", 1 },
    { 201, "method", 1 },
    { 201, "offset_along_unit", 2 },
    { 202, "external_zone", 2 },
};

} // namespace

Common::Cim_class_table effect_descriptors()
{
    return Common::cim_geometric_effect_classes();
}

Common::Cim_class_table marker_placement_descriptors()
{
    return Common::cim_marker_placement_classes();
}

Common::Cim_class_table text_placement_descriptors()
{
    return Common::cim_text_placement_classes();
}

Common::Cim_class_table alignment_descriptors()
{
    return Common::cim_alignment_classes();
}

Cim_literal_table property_literals(const Common::Cim_class_info& type, const Common::Cim_property_info& property)
{
    // Code and name must both match, since the same name can differ by type: "method" gives 1 for
    // types 200 and 201, but 0 for 202.
    for (const Default_row& row : non_zero_defaults) {
        if (row.type_code == type.kind_code && std::strcmp(row.key, property.name) == 0)
            return { property.literals, row.default_value };
    }
    return { property.literals, 0 };
}

} // namespace Vexa_runtimecore::Cim_rasterizer
