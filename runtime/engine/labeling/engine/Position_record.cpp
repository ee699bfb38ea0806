#include "labeling/engine/Position_record.h"

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/wrap_period.h"

namespace Vexa_runtimecore::Labeling {

Position_record::Position_record(Label_family& family)
    : render_position(this)
    , family_(&family)
{ }

const Label_part* Position_record::part() const
{
    const Feature_family* feature = family_->feature_family();
    const auto& records = family_->records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (&records[i] != this)
            continue;
        if (!feature || i >= feature->working_parts.size())
            return nullptr;
        return &feature->working_parts[i];
    }
    return nullptr;
}

void Position_record::take_placement(const Render_position_2D_& candidate, double wrap_width)
{
    Render_position_2D_& own = render_position;
    if (!placed_once) {
        placed_once = true;
        own.set_point(candidate.point());
        own.set_offset(candidate.offset());
        own.set_direction(candidate.direction());
        own.set_declutter_scale(candidate.declutter_scale());
        own.set_minimum_scale(candidate.minimum_scale());
        own.set_opacity(candidate.opacity());
        change_flags |= point_changed | offset_changed | angle_changed | declutter_scale_changed | minimum_scale_changed
            | opacity_changed | glyphs_changed;
    } else {
        if (candidate.direction() != own.direction()) {
            own.set_direction(candidate.direction());
            change_flags |= angle_changed;
        }
        const Geometry::Point_2D old_point = own.point();
        const Geometry::Point_2D new_point = candidate.point();
        if (new_point != old_point) {
            double dx = new_point.x - old_point.x;
            dx += wrap_shift(dx, wrap_width);
            if (old_point.x + dx != old_point.x || new_point.y != old_point.y) {
                own.set_point(new_point);
                change_flags |= point_changed;
            }
        }
        if (candidate.offset() != own.offset()) {
            own.set_offset(candidate.offset());
            change_flags |= offset_changed;
        }
        const auto take_scalar
            = [&](double mine, double theirs, void (Render_position_2D_::*set)(double), std::uint16_t flag) {
                  if (theirs != mine) {
                      (own.*set)(theirs);
                      change_flags |= flag;
                  }
              };
        take_scalar(own.declutter_scale(), candidate.declutter_scale(), &Render_position_2D_::set_declutter_scale,
            declutter_scale_changed);
        take_scalar(own.minimum_scale(), candidate.minimum_scale(), &Render_position_2D_::set_minimum_scale,
            minimum_scale_changed);
        take_scalar(own.opacity(), candidate.opacity(), &Render_position_2D_::set_opacity, opacity_changed);
        if (candidate.glyph_placements() != own.glyph_placements())
            change_flags |= glyphs_changed;
    }
    own.set_follows_line(candidate.follows_line());
    own.set_glyph_placements(candidate.glyph_placements());
}

} // namespace Vexa_runtimecore::Labeling
