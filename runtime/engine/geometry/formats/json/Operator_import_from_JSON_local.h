/*
 * Declares the concrete import operator. It adds no fields; each overload leads its input to a
 * token iterator and from there to shared import functions, so the tree, iterator and text forms
 * read members by the same rules. Results come back as shared pointers, which may be null.
 */
#pragma once

#include "geometry/formats/json/Operator_import_from_JSON.h"

namespace Vexa_runtimecore::Geometry {

class Operator_import_from_JSON_local final : public Operator_import_from_JSON
{
public:
    explicit Operator_import_from_JSON_local(Operator_factory* factory);

    // Matches the type that Operator_import_from_JSON::local() looks up.
    Operator_type get_type() const override;
    // Does not itself check that the root is an object, while the two forms below do and throw if
    // it is not.
    std::shared_ptr<Map_geometry> execute_map_geometry(int import_flags, int geometry_type,
        const Common::JSON_value& json, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Map_geometry> execute_map_geometry(int import_flags, int geometry_type,
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Map_geometry> execute_map_geometry(int import_flags, int geometry_type, const std::string& json,
        Progress_tracker* progress_tracker) const override;
    // Reads as execute_map_geometry does but returns the geometry alone.
    std::shared_ptr<Geometry> execute(int import_flags, int geometry_type, const Common::JSON_value& json,
        Progress_tracker* progress_tracker) const override;
    // Throws unless the iterator already stands on a start of object.
    std::shared_ptr<Geometry> execute(int import_flags, int geometry_type, Common::JSON_iterator& iterator,
        Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Spatial_reference> execute_spatial_reference(
        const Common::JSON_value& json, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Spatial_reference> execute_spatial_reference(
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Projection_transformation> execute_projection_transformation(
        const Common::JSON_value& json, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Projection_transformation> execute_projection_transformation(
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Composite_geographic_transformation> execute_geographic_transformations(
        const Common::JSON_value& json, Progress_tracker* progress_tracker) const override;
    // Passes the iterator on without a token check, because null stands for a list too.
    std::shared_ptr<Composite_geographic_transformation> execute_geographic_transformations(
        Common::JSON_iterator& iterator, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
