/*
 * Settles the text's position entirely in the constructor. It reads the envelope and the
 * placement, then either takes a row of the zone table for alignment, shift and anchor, or falls
 * back to the envelope's centre. The result is left in the members inherited from
 * Single_text_cursor and handed on through place.
 */
#include "cim_rasterizer/operators/Operator_text_on_area_cursor.h"

#include "cim_rasterizer/model/Text_placement.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Per external zone: where on the envelope the text stands (0 low, 1 centre,
// 2 high, per axis), its alignments and the direction of its offset.
struct Area_zone
{
    int anchor_x;
    int anchor_y;
    int horizontal;
    int vertical;
    int offset_x;
    int offset_y;
};

// Indexed by the zone, clockwise from the upper left corner. Zone 0 anchors at (xmin, ymax), with
// the text's lower right corner there and the offset pushing it left and up.
constexpr Area_zone area_zones[] = {
    { 0, 2, Text_alignment::right, Text_alignment::bottom, -1, 1 },
    { 1, 2, Text_alignment::center, Text_alignment::bottom, 0, 1 },
    { 2, 2, Text_alignment::left, Text_alignment::bottom, 1, 1 },
    { 2, 1, Text_alignment::left, Text_alignment::center, 1, 0 },
    { 2, 0, Text_alignment::left, Text_alignment::top, 1, -1 },
    { 1, 0, Text_alignment::center, Text_alignment::top, 0, -1 },
    { 0, 0, Text_alignment::right, Text_alignment::top, -1, -1 },
    { 0, 1, Text_alignment::right, Text_alignment::center, -1, 0 },
};

double envelope_at(double low, double high, int where)
{
    return where == 0 ? low : where == 2 ? high : (low + high) / 2;
}

} // namespace

Operator_text_on_area_cursor::Operator_text_on_area_cursor(
    const std::shared_ptr<Geometry::Geometry>& geometry, const Text_placement& placement)
{
    // Without a geometry there is no anchor, so place is not called.
    if (!geometry)
        return;
    Geometry::Envelope_2D envelope;
    geometry->query_envelope_2D(envelope);
    const int method = placement.get_int(method_property);
    const int zone = placement.get_int(external_zone_property);
    const double offset = placement.get_double(offset_property);
    // The zone comes from the placement and indexes the table, so it must be checked first; one
    // outside 0 to 7 gets the centre like the other methods.
    if ((method == horizontal_around || method == curved_around) && zone >= 0 && zone <= 7) {
        const Area_zone& z = area_zones[zone];
        horizontal_ = z.horizontal;
        vertical_ = z.vertical;
        // An offset of 4 gives (4, 0) in zone 3 and (4, -4) in zone 4: on a corner it applies in
        // full to both axes.
        transformation->xd = z.offset_x * offset;
        transformation->yd = z.offset_y * offset;
        place({ envelope_at(envelope.xmin, envelope.xmax, z.anchor_x),
            envelope_at(envelope.ymin, envelope.ymax, z.anchor_y) });
        return;
    }
    // Here the offset property has no effect.
    place({ (envelope.xmin + envelope.xmax) / 2, (envelope.ymin + envelope.ymax) / 2 });
}

} // namespace Vexa_runtimecore::Cim_rasterizer
