#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/display/Time_extent.h"
#include "map_renderer/graphic/Graphic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

struct Graphic_update;
class Multi_sequence;
class Sequence;
class Sequence_factory;

// The graphic of 2D maps, always owned by a shared pointer, with the draw
// sequences built from it. Display changes are applied to the existing
// sequences in place; only a new symbol or geometry needs new sequences.
// Marker offsets are in points, as the containers compute them.
class Graphic_2D final : public Graphic, public std::enable_shared_from_this<Graphic_2D>
{
public:
    static std::shared_ptr<Graphic> create();
    // The geometry is shared, not copied.
    static std::shared_ptr<Graphic> create(
        std::shared_ptr<Symbol> symbol, std::shared_ptr<Geometry::Geometry> geometry);

    // What assign copies, and whether the graphic lies in its layer's time
    // extent; never the sequences.
    Graphic_2D(const Graphic_2D& other);

    void set_symbol(std::shared_ptr<Symbol> symbol) override { store_symbol(std::move(symbol)); }
    void set_alpha(std::uint8_t alpha) override;
    void set_visible(bool visible) override;
    void set_labels_visible(bool visible) override;
    std::string attributes_to_json() const override;
    std::shared_ptr<Graphic> clone() const override;
    void set_draw_order(std::int32_t draw_order) override;
    // Takes clones of the other's symbol and geometry, a copy of its
    // attributes and its display state; nothing for the graphic itself.
    // Raises Invalid_argument_exception "Invalid assignment between
    // different class instances." for a graphic of another class.
    virtual void assign(const Graphic& other);

    // 1 while the owning layer draws this selected graphic with a selection
    // symbol of its own.
    std::int32_t selection_symbol_in_use() const { return selection_symbol_in_use_; }
    void set_selection_symbol_in_use(std::int32_t in_use);

    // Time: read from the attributes named, in their unit, offset added to
    // both ends. No attribute gives the unbounded extent, one of the two an
    // instant.
    Time_extent time_extent(const std::string& start_name, const std::string& end_name, std::int64_t offset) const;
    bool in_time_extent() const { return in_time_extent_; }
    bool in_time_extent(const Time_extent& layer_extent, const std::string& start_name, const std::string& end_name,
        std::int64_t offset) const;
    // Stores in_time_extent and shows or hides the sequences by it.
    bool update_time_visibility(const Time_extent& layer_extent, const std::string& start_name,
        const std::string& end_name, std::int64_t offset);

    // The sequences, null when none were built. `symbol` is the one the
    // layer resolved for the graphic, `renderer_angle` its renderer's
    // rotation in degrees. Failures are reported on the standard error
    // stream and leave the graphic without scale-dependent sequences.
    const std::shared_ptr<Multi_sequence>& sequences() const { return sequences_; }
    void generate_sequences(const Sequence_factory& factory, const std::shared_ptr<Symbol>& symbol,
        Geometry::Point_2D marker_offset, float renderer_angle);
    // Rebuilds only the sequences that depend on the map scale; line and
    // fill symbols keep their sequence objects and buffer places.
    void refresh_scale_dependent_sequences(const Sequence_factory& factory, const std::shared_ptr<Symbol>& symbol,
        Geometry::Point_2D marker_offset, float renderer_angle);
    void release_sequences();

    // In-place changes; each answers whether sequences were updated.
    bool update_alpha(std::uint8_t alpha);
    bool rotate_to(float angle, Geometry::Point_2D marker_offset);
    bool scale_to(float scale, Geometry::Point_2D marker_offset);
    // Moves the geometry's anchor (a point itself, else its envelope's
    // centre) onto the point; false when it is already there.
    bool move_to(Geometry::Point_2D point);
    // Marker symbols only; false when the offsets do not change.
    bool set_marker_offset(double x, double y);
    // Without a non-empty geometry and sequences nothing changes, not even
    // the stored values.
    bool apply_update(const Graphic_update& update, Geometry::Point_2D marker_offset);

private:
    Graphic_2D() = default;
    Graphic_2D& operator=(const Graphic_2D&) = delete;

    bool has_geometry() const;
    std::shared_ptr<Multi_sequence> build_sequences(const Sequence_factory& factory,
        const std::shared_ptr<Symbol>& symbol, Geometry::Point_2D marker_offset, float renderer_angle) const;
    // Visibility of every sequence, then of the label texts.
    void show_sequences() const;
    // Translates the geometry so its anchor lands on the point; the
    // translation, or nothing when the geometry has no anchor.
    std::optional<Geometry::Point_2D> move_anchor_to(Geometry::Point_2D point);
    void for_each_sequence(const std::function<void(Sequence&)>& function) const;

    std::shared_ptr<Multi_sequence> sequences_;
    std::int32_t selection_symbol_in_use_ = 0;
    bool in_time_extent_ = true;
};

} // namespace Vexa_runtimecore::Map_renderer
