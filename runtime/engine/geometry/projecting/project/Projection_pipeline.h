#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Envelope;
class Geometry;
class Point;
class Projection_transformation;
class Spatial_reference;

// The steps that carry one geometry through a projection transformation:
// out of the input's projection, through the datum change, into the
// output's longitude range and projection, with the horizons and the
// densification that keep straight edges honest. One per cursor; the
// references are read, never changed, and so is the input geometry.
class Projection_pipeline
{
public:
    // The horizon flags come from the transformation's options: the low byte
    // clips the input, the high byte the output.
    Projection_pipeline(std::shared_ptr<Projection_transformation> transformation, Progress_tracker* progress_tracker);

    // The geometry in the output reference; the input itself for an identity
    // or an empty geometry. Segments throw Internal_error.
    std::shared_ptr<Geometry> project(const std::shared_ptr<Geometry>& geometry) const;

private:
    std::shared_ptr<Geometry> scale_local(const Geometry& geometry) const;
    std::shared_ptr<Geometry> project_point(const std::shared_ptr<Geometry>& geometry) const;
    std::shared_ptr<Geometry> project_multi_point(const std::shared_ptr<Geometry>& geometry) const;
    std::shared_ptr<Geometry> project_envelope(const Envelope& envelope) const;
    std::shared_ptr<Geometry> project_multi_path(const std::shared_ptr<Geometry>& geometry) const;

    // The part of a geometry in the input's projected coordinates that lies
    // inside the input's horizon; new edges along a box-shaped horizon are
    // split at densify_length.
    std::shared_ptr<Geometry> clip_to_input_horizon(
        const std::shared_ptr<Geometry>& geometry, double densify_length) const;
    // x brought onto the input's pannable extent where it overshoots by less
    // than the input's xy tolerance; the geometry must be the pipeline's own.
    void snap_to_input_extent(Geometry& geometry) const;
    // The output's centre longitude in its geographic unit (0 for a
    // geographic output).
    double output_centre() const;

    std::shared_ptr<Projection_transformation> transformation_;
    std::shared_ptr<Spatial_reference> input_;
    std::shared_ptr<Spatial_reference> output_;
    Progress_tracker* progress_tracker_;
    bool clip_input_;
    bool clip_output_;
};

} // namespace Vexa_runtimecore::Geometry
