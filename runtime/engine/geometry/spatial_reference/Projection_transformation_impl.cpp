/*
 * Implements the transformation object and the key it is cached under. The constructor decides
 * whether coordinates pass unchanged, and it treats real coordinate systems differently from local
 * ones, where units alone decide. The key hashes both references and the extent once, and its
 * equality then settles collisions by comparing systems, precisions and extents.
 */
#include "geometry/spatial_reference/Projection_transformation_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Composite_geographic_transformation_impl.h"
#include "geometry/spatial_reference/Projection_transformation_cache.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/spatial_reference/Spatial_reference_precision.h"
#include "geometry/spatial_reference/Unit.h"

#include <cstring>

namespace Vexa_runtimecore::Geometry {

namespace {

std::uint32_t double_hash(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    // Folds the high and low halves together and clears the top bit. 1.0 has the halves 0x3FF00000
    // and 0, giving 0x3FF01505; -1.0 gives the same, so equality has to tell them apart.
    return (static_cast<std::uint32_t>(bits >> 32) ^ static_cast<std::uint32_t>(bits) ^ 5381u) & 0x7FFFFFFFu;
}

bool same_system(const Spatial_reference& a, const Spatial_reference& b)
{
    // The casts are unchecked: a key may only hold references that are Spatial_reference_impl
    // objects.
    auto& x = static_cast<const Spatial_reference_impl&>(a);
    auto& y = static_cast<const Spatial_reference_impl&>(b);
    return x.same_coord_sys(y) && x.same_vertical_coord_sys(y) && x.get_precision().same_as(y.get_precision());
}

} // namespace

Projection_transformation_impl::Proj_transform_key::Proj_transform_key(
    std::shared_ptr<Spatial_reference> input_sr, std::shared_ptr<Spatial_reference> output_sr, const Envelope_2D& area)
    : input(std::move(input_sr))
    , output(std::move(output_sr))
    , extent(area)
{
    std::uint32_t in = input->get_hash();
    std::uint32_t out = output->get_hash();
    std::uint32_t h;
    if (extent.is_empty()) {
        h = out * 53u + in;
    } else {
        // The multipliers are the powers of 53 from the fifth down to the first, so each value
        // weighs differently and swapped references usually hash apart. Unsigned arithmetic wraps
        // on overflow.
        h = out * 418195493u + in * 7890481u + double_hash(extent.xmin) * 148877u + double_hash(extent.xmax) * 2809u
            + double_hash(extent.ymin) * 53u + double_hash(extent.ymax);
    }
    hash = static_cast<int>(h);
}

bool Projection_transformation_impl::Proj_transform_key::operator==(const Proj_transform_key& other) const
{
    // NaN must match NaN here, or a key whose extent has NaN coordinates would never be found
    // again.
    return same_system(*input, *other.input) && same_system(*output, *other.output)
        && equal_or_both_nan(extent.xmin, other.extent.xmin) && equal_or_both_nan(extent.ymin, other.extent.ymin)
        && equal_or_both_nan(extent.xmax, other.extent.xmax) && equal_or_both_nan(extent.ymax, other.extent.ymax);
}

Projection_transformation_impl::Projection_transformation_impl(const std::shared_ptr<Spatial_reference>& input,
    const std::shared_ptr<Spatial_reference>& output,
    const std::shared_ptr<Composite_geographic_transformation>& geographic_transformation, const std::uint16_t* options)
{
    if (input == nullptr || output == nullptr)
        throw_invalid_argument("!input_SR || !output_SR");
    input_ = input;
    output_ = output;
    // The same object on both sides is an identity by the default of identity_.
    if (input == output)
        return;
    if (input->get_coordinate_system_type() != Spatial_reference::local
        && output->get_coordinate_system_type() != Spatial_reference::local) {
        identity_ = input->same_coord_sys(*output);
        if (options != nullptr)
            options_ = *options;
        geographic_transformation_ = geographic_transformation;
        if (geographic_transformation_ != nullptr)
            static_cast<Composite_geographic_transformation_impl&>(*geographic_transformation_).set_read_only();
        return;
    }
    // With a local side there is no datum to shift, so a chain with steps is refused; a null or
    // empty one is accepted.
    if (geographic_transformation != nullptr && geographic_transformation->get_size() > 0)
        throw_invalid_argument("geog_tran");
    identity_ = input->get_unit()->equals(*output->get_unit());
}

std::shared_ptr<Projection_transformation> Projection_transformation_impl::get_inverse() const
{
    // The chain is inverted as well as the references being swapped; without a chain the inverse
    // has none either.
    std::shared_ptr<Composite_geographic_transformation> chain
        = geographic_transformation_ != nullptr ? geographic_transformation_->get_inverse() : nullptr;
    auto inverse = std::make_shared<Projection_transformation_impl>(output_, input_, chain, nullptr);
    inverse->identity_ = identity_;
    return inverse;
}

} // namespace Vexa_runtimecore::Geometry
