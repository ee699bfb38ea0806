/*
 * Declares the concrete GeoJSON import operator, which reads from a token iterator or from a
 * string.
 */
#pragma once

#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"

namespace Vexa_runtimecore::Geometry {

class Operator_import_from_GeoJSON_local final : public Operator_import_from_GeoJSON
{
public:
    explicit Operator_import_from_GeoJSON_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // Leaves the iterator on the object's end token, so a caller can go on reading an enclosing
    // document.
    std::shared_ptr<Map_geometry> execute_map_geometry(int import_flags, int geometry_type,
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Map_geometry> execute_map_geometry(int import_flags, int geometry_type, const std::string& geojson,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
