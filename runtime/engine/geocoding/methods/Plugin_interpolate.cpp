#include "geocoding/methods/Plugin_interpolate.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/locator_spatial_reference.h"
#include "geocoding/methods/method_arguments.h"

#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Geocoding {

void Plugin_interpolate::set_parameters(
    Property_set& parameters, const Character_tables* /*tables*/, const Field_index_map* /*field_index*/)
{
    const auto spatial_reference = read_locator_spatial_reference(parameters);
    offsets = Street_offset_parameters();
    offsets.read(parameters, *spatial_reference);
    is_geographic = spatial_reference->get_coordinate_system_type() == 1;
}

void Plugin_interpolate::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    // Most callers hand an empty value: nothing to clear.
    if (!result.is_empty())
        result = Variant();
    const std::uint32_t count = arguments.get_count();
    if (count < 3 || count > 5)
        throw Invalid_locator_properties_exception();
    // The shape is read as get_value gives it unless the buffer stores it.
    Variant read_shape;
    if (!stored_geometry(arguments, 0)) {
        read_shape = read_argument(arguments, 0);
        if (read_shape.kind() != Variant_kind::Geometry)
            throw_internal_error();
    }
    Variant read_along;
    const Variant& along = argument_of_kind(arguments, 1, Variant_kind::Double, read_along);
    const double percentage = along.is_empty() ? 50.0 : along.to_double();
    if (std::isnan(percentage))
        return;
    // The side as text: a String argument is compared in place, unless
    // offsets are read after it (which may change what the buffer stores).
    Variant read_side;
    const Variant& side_value = argument_of_kind(arguments, 2, Variant_kind::String, read_side);
    const std::u16string* side_text = count <= 3 || &side_value == &read_side ? side_value.text_if_string() : nullptr;
    const std::u16string side = side_text ? std::u16string() : side_value.to_wstring();
    const double side_offset = count > 3 ? read_argument(arguments, 3).to_double() : offsets.side_offset;
    const double end_offset = count > 4 ? read_argument(arguments, 4).to_double() : offsets.end_offset;
    // Before the shape, which may be read again.
    const double side_shift = offsets.signed_side_offset(side_text ? *side_text : side, side_offset);
    // Taken in place only now: reading a computed argument may change what
    // the buffer stores.
    const std::shared_ptr<Geometry::Geometry>* shape
        = read_shape.is_empty() ? stored_geometry(arguments, 0) : read_shape.geometry_if_geometry();
    if (!shape) {
        read_shape = read_argument(arguments, 0);
        shape = read_shape.geometry_if_geometry();
        if (!shape)
            throw_internal_error();
    }
    if (!*shape)
        return;
    const Shape_offsets placement { side_shift, end_offset, offsets.end_is_fraction(), is_geographic };
    // Offsets that are not finite place nothing.
    auto point = finite_point_along_shape(**shape, std::clamp(percentage, 0.0, 100.0) / 100, placement);
    if (point)
        result = Variant(std::shared_ptr<Geometry::Geometry>(std::move(point)));
}

} // namespace Vexa_runtimecore::Geocoding
