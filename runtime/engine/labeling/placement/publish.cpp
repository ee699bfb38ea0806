/*
 * Brings a label's graphic in the layer in line with its position record. Publish compares the new
 * shown state with the old, then either hides the graphic or refreshes the two scales and sends
 * what the change flags name. The flags gather changes between calls and are cleared once a shown
 * record has been sent.
 */
#include "labeling/placement/publish.h"

#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_layer_interface.h"
#include "labeling/engine/Position_record.h"
#include "labeling/placement/Placed_list.h"

#include <cmath>

namespace Vexa_runtimecore::Labeling {

namespace {

Geometry::Point_2D centre(const Geometry::Envelope_2D& e)
{
    return { (e.xmin + e.xmax) / 2, (e.ymin + e.ymax) / 2 };
}

double half_diagonal(const Label_family& family)
{
    // The radius of the circle around the label box: 6 by 8 gives 5.
    return std::hypot(family.label_width, family.label_height) / 2;
}

} // namespace

double declutter_scale(
    const Position_record& record, double class_max_scale, const Placed_list& placed, double size_ratio)
{
    // Zero stands for no limit, here and in the neighbours' maximum scales.
    double m = class_max_scale;
    const Geometry::Point_2D c = centre(record.footprint.envelope);
    const double own = half_diagonal(record.family());
    for (const Position_record* q : placed.records()) {
        // The record may itself be in the placed list.
        if (q == &record)
            continue;
        const Geometry::Point_2D d = centre(q->footprint.envelope) - c;
        // Two 6 by 8 labels with centres 20 apart give 20 / (5 + 5) = 2 at a size ratio of 1.
        const double v = std::hypot(d.x, d.y) / (half_diagonal(q->family()) + own) * size_ratio;
        // A NaN ratio (a footprint without quads) passes none of the tests.
        if (!(v != 0 && v == v))
            continue;
        const double q_max = q->family().label_class()->max_scale();
        // A neighbour whose own class maximum lies below v does not count. With no limit yet, the
        // first neighbour that counts sets m whatever its value.
        if ((q_max == 0 || v <= q_max) && (m == 0 || v < m))
            m = v;
    }
    return m;
}

void hide_graphic(Label_layer_interface<2>& layer, const Position_record& record)
{
    // A record that has had no graphic made for it has nothing to hide.
    if (record.graphic_id == -1)
        return;
    layer.set_label_max_scale(record.graphic_id, 1.0);
    layer.set_label_min_scale(record.graphic_id, 2.0);
    layer.set_label_visible(record.graphic_id, false);
}

void publish(
    Label_layer_interface<2>& layer, Position_record& record, bool shown, const Placed_list& placed, double size_ratio)
{
    const bool was_shown = record.shown;
    record.shown = shown;
    // This tests the flags set before the call; those for the two scales are added further down,
    // so a shown record without changes keeps its declutter scale even when its neighbours have
    // moved.
    if (shown == was_shown && (!shown || record.change_flags == 0))
        return;
    if (!shown) {
        // Returning here leaves the flags set, so changes collected while hidden are sent when the
        // record is shown again.
        hide_graphic(layer, record);
        return;
    }
    Label_family& family = record.family();
    const Label_class_& label_class = *family.label_class();
    Render_position_2D_& position = record.render_position;
    const double d = declutter_scale(record, label_class.max_scale(), placed, size_ratio);
    if (d != position.declutter_scale()) {
        position.set_declutter_scale(d);
        record.change_flags |= Position_record::declutter_scale_changed;
    }
    if (label_class.min_scale() != position.minimum_scale()) {
        position.set_minimum_scale(label_class.min_scale());
        record.change_flags |= Position_record::minimum_scale_changed;
    }
    const std::int32_t id = record.graphic_id;
    if (id == -1) {
        // The new graphic takes its values from the whole position, so the single flags need no
        // look.
        record.graphic_id = layer.add_label(family.text(), label_class, position);
    } else {
        // Read after the scale comparisons, so that the bits they add are included.
        const std::uint16_t flags = record.change_flags;
        if (flags & Position_record::point_changed)
            layer.set_label_anchor(id, position.point());
        if (flags & Position_record::offset_changed)
            layer.set_label_offset(id, position.offset());
        if (flags & Position_record::text_changed)
            layer.set_label_text(id, family.text());
        if (flags & Position_record::angle_changed)
            layer.set_label_angle(id, position.angle());
        if (flags & Position_record::declutter_scale_changed)
            layer.set_label_max_scale(id, position.declutter_scale());
        if (flags & Position_record::minimum_scale_changed)
            layer.set_label_min_scale(id, position.minimum_scale());
        if (flags & Position_record::opacity_changed)
            layer.set_label_opacity(id, position.opacity());
        if (flags & Position_record::glyphs_changed)
            layer.set_label_glyphs(id, position.glyph_placements());
        // Comes after the updates, so a graphic that reappears already has its new values.
        if (!was_shown)
            layer.set_label_visible(id, true);
    }
    record.change_flags = 0;
}

} // namespace Vexa_runtimecore::Labeling
