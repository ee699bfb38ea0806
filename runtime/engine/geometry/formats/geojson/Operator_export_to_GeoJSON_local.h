/*
 * Declares the concrete GeoJSON export operator, whose three execute forms write to a JSON writer,
 * return a string or fill the caller's string.
 */
#pragma once

#include "geometry/formats/geojson/Operator_export_to_GeoJSON.h"

namespace Vexa_runtimecore::Geometry {

class Operator_export_to_GeoJSON_local final : public Operator_export_to_GeoJSON
{
public:
    explicit Operator_export_to_GeoJSON_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // The fourth argument selects the form. All three have to be overridden, since one left pure
    // virtual would make this final class impossible to instantiate.
    void execute(int export_flags, const Geometry& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Common::JSON_writer& writer,
        Progress_tracker* progress_tracker) const override;
    std::string execute(int export_flags, const Geometry& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const override;
    void execute(int export_flags, const Geometry& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, std::string& output,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
