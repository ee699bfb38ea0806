/*
 * Connects the operator interface to the free function import_from_wkt: execute passes on flags,
 * wanted type and text and ignores the tracker, while get_type answers the code that
 * Operator_import_from_WKT::local asks the factory for.
 */
#include "geometry/formats/wkt/Operator_import_from_WKT_local.h"

#include "geometry/formats/wkt/wkt_import.h"

namespace Vexa_runtimecore::Geometry {

Operator_import_from_WKT_local::Operator_import_from_WKT_local(Operator_factory* factory)
    : Operator_import_from_WKT(factory)
{ }

Operator_type Operator_import_from_WKT_local::get_type() const
{
    return Operator_type::Import_from_WKT;
}

std::shared_ptr<Geometry> Operator_import_from_WKT_local::execute(
    int import_flags, int geometry_type, const std::string& wkt_string, Progress_tracker*) const
{
    return import_from_wkt(import_flags, geometry_type, wkt_string);
}

} // namespace Vexa_runtimecore::Geometry
