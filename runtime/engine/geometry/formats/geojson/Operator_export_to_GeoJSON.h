#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {
class JSON_writer;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Writes a point, multipoint, polyline, polygon or envelope as a GeoJSON
// geometry object with the members "type", "coordinates" and "crs", in the
// form the export flags of format_flags.h choose (their table of forbidden
// form flags is the WKT writer's). Reached through the factory by
// Operator_type::Export_to_GeoJSON.
class Operator_export_to_GeoJSON : public Operator
{
public:
    // The object as the writer's next value; after a failure the writer may
    // hold part of it.
    virtual void execute(int export_flags, const Geometry& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Common::JSON_writer& writer,
        Progress_tracker* progress_tracker) const = 0;
    virtual std::string execute(int export_flags, const Geometry& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const = 0;
    // Replaces the output's content.
    virtual void execute(int export_flags, const Geometry& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, std::string& output,
        Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_export_to_GeoJSON> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
