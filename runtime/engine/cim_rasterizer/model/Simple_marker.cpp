/*
 * Copies a simple marker and answers its extent and its single representative colour from the
 * size, colours and outline width stored in it.
 */
#include "cim_rasterizer/model/Simple_marker.h"

#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Simple_marker::copy_to(Marker& target) const
{
    // The kind check runs before the first write, so a throw leaves the target as it was.
    auto& to = target_of_kind<Simple_marker>(target, target.marker_type(), simple, "not a simple marker");
    copy_marker_to(to);
    to.fillColor = fillColor;
    to.outlineColor = outlineColor;
    to.outlineWidth = outlineWidth;
    to.simpleMarkerType = simpleMarkerType;
}

Geometry::Envelope_2D Simple_marker::query_envelope() const
{
    if (!fixed_envelope.is_empty())
        return fixed_envelope;
    // The outline adds half its width on each side: size 10 with outline width 2 gives s = 6.
    const double s = (size + outlineWidth) / 2;
    return centred_envelope(s, s);
}

bool Simple_marker::get_single_color(std::uint32_t& color) const
{
    // The top byte is the alpha; on this path the caller's color is left unwritten.
    if ((outlineColor >> 24) == 0)
        return false;
    color = outlineWidth > 0 ? outlineColor : fillColor;
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
