#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {
class JSON_iterator;
class JSON_value;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation;
class Geometry;
struct Map_geometry;
class Projection_transformation;
class Spatial_reference;

// Reads geometry JSON: points ("x", "y"), multipoints ("points"), polylines
// ("paths"), polygons ("rings") and envelopes ("xmin" ... "mmax"), with "hasZ"
// and "hasM" saying what the third and fourth numbers of a vertex are. The
// input is text, a caller's iterator standing on the object's start token (it
// is left on the object's end token) or a value tree. The import flags are
// not read; geometry_type is 0 or the type whose members are read, the others
// being skipped. Reached through the factory by Operator_type::Import_from_JSON.
class Operator_import_from_JSON : public Operator
{
public:
    // The geometry and its spatial reference; null when the object held
    // neither.
    virtual std::shared_ptr<Map_geometry> execute_map_geometry(int import_flags, int geometry_type,
        const Common::JSON_value& json, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Map_geometry> execute_map_geometry(int import_flags, int geometry_type,
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const = 0;
    // The text is read in place, up to the end of the object; it must outlive
    // the call.
    virtual std::shared_ptr<Map_geometry> execute_map_geometry(
        int import_flags, int geometry_type, const std::string& json, Progress_tracker* progress_tracker) const = 0;
    // The geometry alone ("spatialReference" is skipped); null when the object
    // held no geometry members.
    virtual std::shared_ptr<Geometry> execute(int import_flags, int geometry_type, const Common::JSON_value& json,
        Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Geometry> execute(int import_flags, int geometry_type, Common::JSON_iterator& iterator,
        Progress_tracker* progress_tracker) const = 0;

    // A spatial reference, a projection transformation or a list of
    // geographic transformations; null where none can be made from what the
    // object holds. The iterator forms stand on the object's (or list's)
    // start token, a list's also on null, and leave it on the last token.
    virtual std::shared_ptr<Spatial_reference> execute_spatial_reference(
        const Common::JSON_value& json, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Spatial_reference> execute_spatial_reference(
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Projection_transformation> execute_projection_transformation(
        const Common::JSON_value& json, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Projection_transformation> execute_projection_transformation(
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Composite_geographic_transformation> execute_geographic_transformations(
        const Common::JSON_value& json, Progress_tracker* progress_tracker) const = 0;
    virtual std::shared_ptr<Composite_geographic_transformation> execute_geographic_transformations(
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const = 0;

    static std::shared_ptr<Operator_import_from_JSON> local();

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
