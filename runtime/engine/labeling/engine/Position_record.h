#pragma once

#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/Render_position_2D_.h"

#include <cstdint>

namespace Vexa_runtimecore::Labeling {

class Label_family;
class Label_part;

// The unit the placement pass places, shows and hides: one per part of a
// labelled feature. Its render position points back at it, so a record never
// moves: its family keeps records where their addresses are stable.
class Position_record
{
public:
    // What the next publish must send to the label layer.
    enum Change : std::uint16_t {
        point_changed = 0x01,
        text_changed = 0x02,
        offset_changed = 0x04,
        angle_changed = 0x08,
        glyphs_changed = 0x10,
        opacity_changed = 0x20,
        declutter_scale_changed = 0x40,
        minimum_scale_changed = 0x80,
    };

    explicit Position_record(Label_family& family);
    Position_record(const Position_record&) = delete;
    Position_record& operator=(const Position_record&) = delete;

    Label_family& family() const { return *family_; }
    // The working part of the feature with this record's index, or null.
    const Label_part* part() const;

    // Takes over a placed candidate, recording what changed; a point moved
    // by whole periods of a wrapping world `wrap_width` wide is no change.
    // The caller copies the candidate's footprint afterwards.
    void take_placement(const Render_position_2D_& candidate, double wrap_width);

    std::int32_t graphic_id = -1;
    bool shown = false;
    bool needs_placement = true;
    bool kept_on_line = false;
    bool placed_once = false;
    std::uint16_t change_flags = 0;
    std::int32_t placement_kind = -1;
    Render_position_2D_ render_position;
    Label_footprint footprint;

private:
    Label_family* family_;
};

} // namespace Vexa_runtimecore::Labeling
