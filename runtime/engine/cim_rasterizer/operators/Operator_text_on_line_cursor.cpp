/*
 * Works out in the constructor where a text stands on a line and how it is turned. along_the_line
 * turns the placement into a distance, an extra shift and an alignment; the side of the line gives
 * the shift across it; a Path_walker then finds the point and the angle at that distance. Each
 * step of the walk may fail, so the anchor and angle start with fallback values that are replaced
 * only on success.
 */
#include "cim_rasterizer/operators/Operator_text_on_line_cursor.h"

#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/operators/Path_walker.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Where along the line the text stands and how it is aligned along it.
struct Along
{
    // When false, the line is not walked and the anchor stays at the envelope's centre.
    bool has_distance = true;
    // Measured from the start of the line, in the units of its length.
    double distance = 0;
    // The text's own offset along the line.
    double offset = 0;
    int alignment = Text_alignment::center;
};

// For a length of 200 and 10 percent, from_start gives distance 20 with left alignment, and
// from_end gives 180 with right alignment. At 40 percent the distances are 80 and 120, both
// centred.
Along along_the_line(int method, double value, int unit, double length)
{
    // A value in any other unit is taken as a plain length, without conversion.
    const bool percent = unit == Operator_text_on_line_cursor::percent_unit;
    // Near an end a percentage keeps the text at that end's side.
    const int percent_alignment_start = value > 15 ? Text_alignment::center : Text_alignment::left;
    const int percent_alignment_end = value > 15 ? Text_alignment::center : Text_alignment::right;
    switch (method) {
    case Operator_text_on_line_cursor::best:
        return { true, length / 2, 0, Text_alignment::center };
    case Operator_text_on_line_cursor::before_start:
        // The walk cannot go before the start, so the distance stays 0 and the text itself is
        // moved back by the value; with right alignment it ends there.
        return { true, 0, -value, Text_alignment::right };
    case Operator_text_on_line_cursor::from_start:
        return percent ? Along { true, length * value / 100, 0, percent_alignment_start }
                       : Along { true, value, 0, Text_alignment::left };
    case Operator_text_on_line_cursor::from_end:
        return percent ? Along { true, length * (1 - value / 100), 0, percent_alignment_end }
                       : Along { true, length - value, 0, Text_alignment::right };
    case Operator_text_on_line_cursor::after_end:
        // Just before the end, so that the walk does not fail.
        return { true, length - 1e-9, value, Text_alignment::left };
    default:
        // An unknown method gives no distance, only a centred alignment.
        return { false, 0, 0, Text_alignment::center };
    }
}

} // namespace

Operator_text_on_line_cursor::Operator_text_on_line_cursor(const std::shared_ptr<Geometry::Geometry>& geometry,
    const Text_placement& placement, const Geometry::Envelope_2D& box)
{
    // The cast to Multi_path below is unchecked, so other types must be turned away here.
    if (!geometry
        || (geometry->get_type() != Geometry::Geometry_type::Polyline
            && geometry->get_type() != Geometry::Geometry_type::Polygon))
        return;
    Geometry::Envelope_2D envelope;
    geometry->query_envelope_2D(envelope);
    // The fallback anchor, kept if there is no distance, no path, or the walk fails.
    Geometry::Point_2D anchor { (envelope.xmin + envelope.xmax) / 2, (envelope.ymin + envelope.ymax) / 2 };

    const int method = placement.get_int(method_property);
    const double offset = placement.get_double(offset_property);
    const auto line = std::static_pointer_cast<Geometry::Multi_path>(geometry);
    const double length = line->calculate_length_2D();
    const Along along = along_the_line(placement.get_int(offset_along_method_property),
        placement.get_double(offset_along_property), placement.get_int(offset_along_unit_property), length);

    // The side of the line, unless the text is centred on it.
    const int constraint
        = placement.get_bool(centered_property) ? no_constraint : placement.get_int(constraint_offset_property);
    // Any other constraint value counts as on the line.
    const int side = constraint == above_line || constraint == below_line ? constraint : no_constraint;
    // Measured from the reference box, not from the line alone: with a box from -3 to 7 and an
    // offset of 2, above gives 9 and below gives -5. On the line the offset is ignored.
    const double across = side == above_line ? box.ymax + offset : side == below_line ? box.ymin - offset : 0;

    double text_x = along.offset;
    double text_y = across;
    if (method != perpendicular) {
        horizontal_ = along.alignment;
        // Above the line the text's bottom faces it, below the line its top, so that the text
        // grows away from it.
        vertical_ = side == above_line ? Text_alignment::bottom
            : side == below_line       ? Text_alignment::top
                                       : Text_alignment::center;
    } else {
        // A perpendicular text is turned a quarter turn against the line, so its vertical axis
        // runs along the line. The alignment along the line therefore becomes the vertical one:
        // left turns into bottom and right into top.
        vertical_ = along.alignment == Text_alignment::right ? Text_alignment::top
            : along.alignment == Text_alignment::center      ? Text_alignment::center
                                                             : Text_alignment::bottom;
        horizontal_ = side == above_line ? Text_alignment::right
            : side == below_line         ? Text_alignment::left
                                         : Text_alignment::center;
        text_x = across;
        text_y = along.offset;
    }

    // The angle for when the walk gives none: a perpendicular text is then turned as if the line
    // ran along the x axis.
    double angle = method == perpendicular ? -Geometry::half_pi : 0;
    if (along.has_distance && line->get_path_count() > 0) {
        Path_walker walker;
        Geometry::Point_2D reached;
        double chord = 0;
        // The pattern is left empty because only positions along the path are wanted.
        if (walker.reset(0, Pattern_template(), true, line)) {
            // Horizontal text needs just the point; its angle stays 0 whatever the line's
            // direction.
            if (method == horizontal) {
                if (walker.point_at(along.distance, reached))
                    anchor = reached;
            } else if (walker.point_and_angle(along.distance, reached, chord)) {
                anchor = reached;
                angle = method == perpendicular ? chord - Geometry::half_pi : chord;
            }
        }
    }
    transformation->xd = text_x;
    transformation->yd = text_y;
    if (angle != 0)
        transformation->rotate(angle);
    place(anchor);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
