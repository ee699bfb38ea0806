#pragma once

#include "labeling/engine/Render_position.h"

namespace Vexa_runtimecore::Labeling {

class Position_record;

// The render position of one position record, which owns it; the record
// lives at a stable address for as long as the position does.
class Render_position_2D_ : public Render_position<2>
{
public:
    explicit Render_position_2D_(const Position_record* owner = nullptr)
        : owner_(owner)
    { }

    Geometry::Point_2D point() const override { return point_; }
    bool follows_line() const override { return follows_line_; }
    void set_follows_line(bool follows) override { follows_line_ = follows; }
    Geometry::Point_2D direction() const override { return direction_; }
    double angle() const override;
    Geometry::Point_2D end_point() const override { return point_ + direction_; }
    Geometry::Point_2D offset() const override { return offset_; }
    void set_opacity(double opacity) override { opacity_ = opacity; }
    double opacity() const override { return opacity_; }
    bool equals(const Render_position<2>& other) const override;
    bool has_glyph_placements() const override { return !glyph_placements_.empty(); }
    void set_declutter_scale(double scale) override { declutter_scale_ = scale; }
    double declutter_scale() const override { return declutter_scale_; }
    void set_minimum_scale(double scale) override { minimum_scale_ = scale; }
    double minimum_scale() const override { return minimum_scale_; }
    const std::vector<Glyph_placement>& glyph_placements() const override { return glyph_placements_; }
    // The text layout of the owner's label family; empty without an owner.
    std::shared_ptr<const Map_renderer::Text_layout> text_layout() const override;

    const Position_record* owner() const { return owner_; }
    void set_owner(const Position_record* owner) { owner_ = owner; }
    void set_point(Geometry::Point_2D point) { point_ = point; }
    void set_offset(Geometry::Point_2D offset) { offset_ = offset; }
    void set_direction(Geometry::Point_2D direction) { direction_ = direction; }
    void set_glyph_placements(std::vector<Glyph_placement> placements) { glyph_placements_ = std::move(placements); }

private:
    const Position_record* owner_;
    Geometry::Point_2D point_;
    Geometry::Point_2D offset_;
    Geometry::Point_2D direction_;
    bool follows_line_ = false;
    double declutter_scale_ = -1;
    double minimum_scale_ = -1;
    double opacity_ = 1;
    std::vector<Glyph_placement> glyph_placements_;
};

} // namespace Vexa_runtimecore::Labeling
