/*
 * Copies a character marker and estimates its extent from its size, without measuring the glyph.
 */
#include "cim_rasterizer/model/Character_marker.h"

#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Character_marker::copy_to(Marker& target) const
{
    auto& to = target_of_kind<Character_marker>(target, target.marker_type(), character, "not a character marker");
    copy_marker_to(to);
    to.fontFamilyName = fontFamilyName;
    to.fontStyleName = fontStyleName;
    to.characterIndex = characterIndex;
    // Cloned, so that the copy's fill can change on its own.
    to.symbol = shared_clone(symbol);
    to.scaleX = scaleX;
    to.depth3D = depth3D;
    to.veritcalOrientation3D = veritcalOrientation3D;
}

Geometry::Envelope_2D Character_marker::query_envelope() const
{
    // A fixed envelope takes precedence. Otherwise size 10 with scaleX 0.8 gives half height 5 and
    // half width 4.
    if (!fixed_envelope.is_empty())
        return fixed_envelope;
    const double h = size / 2;
    return centred_envelope(h * scaleX, h);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
