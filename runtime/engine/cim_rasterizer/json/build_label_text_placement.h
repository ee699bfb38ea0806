#pragma once

namespace Vexa_runtimecore::Terrix_rest::CIM {
struct Plaxen_label_placement_properties;
} // namespace Vexa_runtimecore::Terrix_rest::CIM

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_placement;

// Fills a new, empty placement from label placement settings by their
// feature type: a point (200), line (201) or area (202) text placement with
// the properties of the text placement table; another feature type leaves it
// untouched. Offsets in millimetres or inches become points.
void build_label_text_placement(
    Text_placement& placement, const Terrix_rest::CIM::Plaxen_label_placement_properties& settings);

} // namespace Vexa_runtimecore::Cim_rasterizer
