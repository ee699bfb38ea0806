#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {
class JSON_iterator;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

struct Map_geometry;

// Reads a GeoJSON geometry object ("Point", "MultiPoint", "LineString",
// "MultiLineString", "Polygon" or "MultiPolygon", with an optional "crs" or
// "crsURN") into a geometry: closing vertices dropped, rings brought to the
// engine's orientation. Of the import flags only skip_simplicity_record is
// read. geometry_type is 0 or the type the object must hold (Invalid_shapetype
// otherwise). Reached through the factory by Operator_type::Import_from_GeoJSON.
class Operator_import_from_GeoJSON : public Operator
{
public:
    // The iterator stands on the object's start token and is left on its end.
    virtual std::shared_ptr<Map_geometry> execute_map_geometry(int import_flags, int geometry_type,
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Map_geometry> execute_map_geometry(
        int import_flags, int geometry_type, const std::string& geojson, Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_import_from_GeoJSON> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
