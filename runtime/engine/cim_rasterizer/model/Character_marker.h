#pragma once

#include "cim_rasterizer/model/Marker.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {

class Symbol;

// One character of a font, its glyph filled by a polygon symbol.
class Character_marker : public Marker
{
public:
    std::unique_ptr<Marker> new_instance() const override { return std::make_unique<Character_marker>(); }
    std::shared_ptr<Marker> new_shared_instance() const override { return std::make_shared<Character_marker>(); }
    // Throws "not a character marker".
    void copy_to(Marker& target) const override;
    int marker_type() const override { return character; }
    // Half height size / 2, half width that times scaleX.
    Geometry::Envelope_2D query_envelope() const override;

    std::string fontFamilyName;
    std::string fontStyleName;
    int characterIndex = 33;
    std::shared_ptr<Symbol> symbol;
    double scaleX = 1;
    double depth3D = 1;
    bool veritcalOrientation3D = true; // spelled as published; do not correct
};

} // namespace Vexa_runtimecore::Cim_rasterizer
