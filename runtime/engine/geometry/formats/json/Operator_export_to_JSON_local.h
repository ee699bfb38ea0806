/*
 * Declares the concrete export operator, which adds no fields: what a call needs comes in through
 * its arguments, and the text goes back as a string or into the caller's one.
 */
#pragma once

#include "geometry/formats/json/Operator_export_to_JSON.h"

namespace Vexa_runtimecore::Geometry {

class Operator_export_to_JSON_local final : public Operator_export_to_JSON
{
public:
    explicit Operator_export_to_JSON_local(Operator_factory* factory);

    // The key under which Operator_export_to_JSON::local() asks the factory for this operator.
    Operator_type get_type() const override;
    // Does not use progress_tracker; the call runs to its end or throws.
    std::string execute(int export_flags, const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const override;
    // Forwards to the overload above, so both give the same text.
    void execute(int export_flags, const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, std::string& output,
        Progress_tracker* progress_tracker) const override;
    std::string execute_spatial_reference(int export_flags,
        const std::shared_ptr<Spatial_reference>& spatial_reference,
        Progress_tracker* progress_tracker) const override;
    std::string execute_projection_transformation(int export_flags,
        const std::shared_ptr<Projection_transformation>& transformation,
        Progress_tracker* progress_tracker) const override;
    std::string execute_geographic_transformations(int export_flags,
        const std::shared_ptr<Composite_geographic_transformation>& transformations,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
