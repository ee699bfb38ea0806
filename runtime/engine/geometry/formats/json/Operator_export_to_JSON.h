#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation;
class Geometry;
class Projection_transformation;

// Writes a geometry with its spatial reference as geometry JSON, the form the
// JSON import operator reads: compact text, members in a fixed order, rings
// and closed paths written with their closing vertex. Reached through the
// factory by Operator_type::Export_to_JSON.
class Operator_export_to_JSON : public Operator
{
public:
    // Export flags. Bits 13 to 15 hold a precision reduction n: coordinates
    // get 17 - n significant digits.
    enum Export_flags : int {
        // "wkt" also for a spatial reference that has a well-known id.
        write_wkt = 0x1,
        drop_z = 0x2,
        drop_m = 0x4,
    };

    // The text of the geometry object; empty when both are null. A geometry
    // other than a point, multipoint, polyline, polygon or envelope throws
    // Internal_error.
    virtual std::string execute(int export_flags, const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const = 0;
    // The same, replacing the output's content.
    virtual void execute(int export_flags, const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, std::string& output,
        Progress_tracker* progress_tracker) const = 0;

    // The objects of a spatial reference, a projection transformation and a
    // list of geographic transformations (null text for an empty list). A null
    // argument, or a transformation missing a reference, throws
    // Invalid_argument.
    virtual std::string execute_spatial_reference(int export_flags,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const = 0;
    virtual std::string execute_projection_transformation(int export_flags,
        const std::shared_ptr<Projection_transformation>& transformation,
        Progress_tracker* progress_tracker) const = 0;
    virtual std::string execute_geographic_transformations(int export_flags,
        const std::shared_ptr<Composite_geographic_transformation>& transformations,
        Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_export_to_JSON> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
