#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation;
class Spatial_reference;

// How coordinates go from one spatial reference to another: the two
// references and the chain of datum shifts between their geographic systems.
class Projection_transformation
{
public:
    virtual ~Projection_transformation() = default;

    // The default chain for the pair, cached for the last ten pairs.
    static std::shared_ptr<Projection_transformation> create(
        const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output);
    static std::shared_ptr<Projection_transformation> create_with_extent(
        const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output, double xmin,
        double ymin, double xmax, double ymax);
    // Exactly the given chain (which becomes read-only); never cached.
    static std::shared_ptr<Projection_transformation> create_with_geographic_transformation(
        const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output,
        const std::shared_ptr<Composite_geographic_transformation>& geographic_transformation,
        const std::uint16_t* options);

    virtual std::shared_ptr<Spatial_reference> get_input_spatial_reference() const = 0;
    virtual std::shared_ptr<Spatial_reference> get_output_spatial_reference() const = 0;
    virtual std::shared_ptr<Composite_geographic_transformation> get_geographic_transformation() const = 0;
    virtual std::shared_ptr<Projection_transformation> get_inverse() const = 0;
    virtual bool is_identity() const = 0;
    virtual std::uint16_t get_options() const = 0;
};

} // namespace Vexa_runtimecore::Geometry
