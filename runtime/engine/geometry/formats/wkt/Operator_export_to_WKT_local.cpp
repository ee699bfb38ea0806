/*
 * Both execute forms hand the flags and geometry to export_to_wkt, which writes into a string they
 * supply, and leave the tracker unused.
 */
#include "geometry/formats/wkt/Operator_export_to_WKT_local.h"

#include "geometry/formats/wkt/wkt_export.h"

namespace Vexa_runtimecore::Geometry {

Operator_export_to_WKT_local::Operator_export_to_WKT_local(Operator_factory* factory)
    : Operator_export_to_WKT(factory)
{ }

Operator_type Operator_export_to_WKT_local::get_type() const
{
    return Operator_type::Export_to_WKT;
}

std::string Operator_export_to_WKT_local::execute(int export_flags, const Geometry& geometry, Progress_tracker*) const
{
    std::string text;
    export_to_wkt(export_flags, geometry, text);
    return text;
}

void Operator_export_to_WKT_local::execute(
    int export_flags, const Geometry& geometry, std::string& output, Progress_tracker*) const
{
    // The old text goes before the export starts, so a throw from export_to_wkt does not bring it
    // back.
    output.clear();
    export_to_wkt(export_flags, geometry, output);
}

} // namespace Vexa_runtimecore::Geometry
