/*
 * Declares the concrete transformation and its cache key. A transformation gets its references,
 * chain, options and identity flag in the constructor, and the accessors return them as stored.
 * The key owns its references, so the coordinate-system values it compares stay alive while it is
 * cached.
 */
#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/spatial_reference/Projection_transformation.h"

namespace Vexa_runtimecore::Geometry {

class Projection_transformation_impl : public Projection_transformation
{
public:
    // The key of the transformation cache: the two references and the area of
    // interest, equal only for the same coordinate systems, precisions and
    // extents.
    struct Proj_transform_key
    {
        Proj_transform_key(std::shared_ptr<Spatial_reference> input, std::shared_ptr<Spatial_reference> output,
            const Envelope_2D& extent);
        // Compares contents, not key addresses, so a freshly built key finds an entry stored under
        // another key object.
        bool operator==(const Proj_transform_key& other) const;

        std::shared_ptr<Spatial_reference> input;
        std::shared_ptr<Spatial_reference> output;
        Envelope_2D extent;
        // Computed once in the constructor from the other fields. Do not change those after the
        // key enters the map, or the entry can no longer be found.
        int hash;
    };

    // Made through the factories; public for make_shared.
    Projection_transformation_impl(const std::shared_ptr<Spatial_reference>& input,
        const std::shared_ptr<Spatial_reference>& output,
        const std::shared_ptr<Composite_geographic_transformation>& geographic_transformation,
        const std::uint16_t* options);

    std::shared_ptr<Spatial_reference> get_input_spatial_reference() const override { return input_; }
    std::shared_ptr<Spatial_reference> get_output_spatial_reference() const override { return output_; }
    std::shared_ptr<Composite_geographic_transformation> get_geographic_transformation() const override
    {
        return geographic_transformation_;
    }
    std::shared_ptr<Projection_transformation> get_inverse() const override;
    bool is_identity() const override { return identity_; }
    std::uint16_t get_options() const override { return options_; }

private:
    // Null when no datum shift applies.
    std::shared_ptr<Composite_geographic_transformation> geographic_transformation_;
    std::shared_ptr<Spatial_reference> input_;
    std::shared_ptr<Spatial_reference> output_;
    // Stays at 257 unless the constructor is given options for two distinct non-local systems.
    std::uint16_t options_ = 257;
    // True by default for the case where input and output are one object, which returns before any
    // comparison.
    bool identity_ = true;
};

} // namespace Vexa_runtimecore::Geometry
