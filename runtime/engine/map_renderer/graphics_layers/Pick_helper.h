#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/graphics_layers/Marker_footprint.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Canvas_draw_helper;
class Display_properties;
class Symbol;

// Whether an item's symbol, as drawn, touches a picked area. Plain simple
// markers, solid simple lines and fills are tested by their exact shapes;
// any other symbol is drawn in opaque white into a bitmap covering the area,
// and a drawn pixel inside the picked shape is a hit. Marker offsets, stroke widths and
// rotation count as they paint. Built for one hit-test request on the thread
// that serves it.
class Pick_helper
{
public:
    // How marker offsets turn.
    static constexpr std::int32_t offsets_as_stored = 0;
    static constexpr std::int32_t offsets_with_view = 1;
    static constexpr std::int32_t offsets_with_item = 2;

    // pick_shape: one ring in device pixels (x right, y down), clipped to
    // the view so that the bitmaps stay bounded; symbol_extent: in points
    // around the anchor, what the caller's symbols may cover.
    Pick_helper(const std::vector<Geometry::Point_2D>& pick_shape, const Geometry::Envelope_2D& symbol_extent,
        std::shared_ptr<Display_properties> display, double scale, bool antialias, std::int32_t rotation_mode);
    virtual ~Pick_helper();
    Pick_helper(const Pick_helper&) = delete;
    Pick_helper& operator=(const Pick_helper&) = delete;

    // True when the symbol drawn on the geometry at the item's angle
    // (degrees) paints a pixel inside the picked shape, on any world copy.
    // False for an empty pick.
    // What the symbol may paint round its anchor, in points: its rasterizer
    // extent, or where that is degenerate the reach of its marker size or
    // line width; beside the anchor for an offset marker.
    static Geometry::Envelope_2D symbol_reach(Symbol& symbol);

    // False when no symbol within the constructor's extent drawn on the
    // geometry can reach the pick: a cheap test before hit_test. Always true
    // in a view that wraps round.
    bool may_reach(const Geometry::Geometry& geometry) const;
    bool may_reach(const Geometry::Point_2D& anchor) const;

    // Whether the symbol at the item's angle on a point at the anchor
    // touches the pick, where its exact shape tells (a plain marker in a
    // view that does not wrap round); nothing where only drawing tells.
    std::optional<bool> shape_hit(double angle, const Geometry::Point_2D& anchor, const std::shared_ptr<Symbol>& symbol);
    // The shape shape_hit tests, for callers that test many anchors with one
    // symbol and angle; null where only drawing tells or the pick is empty.
    // Valid until the next call.
    const Marker_footprint* marker_footprint(double angle, const std::shared_ptr<Symbol>& symbol);

    bool hit_test(
        double angle, const std::shared_ptr<Geometry::Geometry>& geometry, const std::shared_ptr<Symbol>& symbol);

    // The world copies the pick envelope spans, by its xmin and its xmax:
    // floor((w / 2 + x) / w) for the world width w of a view that wraps
    // round, else 0.
    std::int32_t first_world_copy() const;
    std::int32_t last_world_copy() const;
    // Where the anchors of world copy `copy` lie whose symbols (within the
    // constructor's extent) can touch the pick envelope; empty when it is.
    Geometry::Envelope_2D world_copy_window(std::int32_t copy) const;

private:
    bool may_reach_(const Geometry::Envelope_2D& envelope) const;
    bool hit_test_copy_(int copy, double angle, const std::shared_ptr<Geometry::Geometry>& geometry,
        const std::shared_ptr<Symbol>& symbol);
    bool drawn_inside_pick_() const;
    // Makes the bitmaps and the canvas once.
    void ready_to_draw_();
    const Geometry::Envelope_2D& cached_reach_(const std::shared_ptr<Symbol>& symbol);
    // The footprint of the symbol at the angle, kept while the same symbol
    // and angle follow each other; held, so that its address is not reused.
    const std::optional<Marker_footprint>& cached_footprint_(const std::shared_ptr<Symbol>& symbol, double angle);

    double m_world_width = 0;
    double m_points_to_pixels = 96.0 / 72.0;
    double m_extent_scale = 0;
    std::int32_t m_rotation_mode;
    Geometry::Point_2D m_pick_centre;
    Geometry::Envelope_2D m_extent;
    // The view's size in map units round the anchor: the reach of symbols
    // that tell none, so that nothing the view can show is culled.
    Geometry::Envelope_2D m_view_reach;
    Geometry::Envelope_2D m_pick_envelope;
    // The picked shape clipped to the view, in map units and in the
    // bitmaps' pixels (turned with the view), with the bitmaps' frame.
    Pick_ring m_pick_ring { {} };
    std::vector<Geometry::Point_2D> m_working_ring;
    float m_bitmap_left = 0;
    float m_bitmap_top = 0;
    int m_bitmap_width = 0;
    int m_bitmap_height = 0;
    bool m_antialias = true;
    double m_symbol_scale = 1;
    std::shared_ptr<Display_properties> m_display;
    std::shared_ptr<Canvas_draw_helper> m_draw_helper;
    Kit::Bitmap m_target_bitmap;
    // The picked shape, opaque inside; no pixels for a rectangle.
    Kit::Bitmap m_mask_bitmap;
    std::shared_ptr<Symbol> m_footprint_symbol;
    double m_footprint_angle = 0;
    std::optional<Marker_footprint> m_footprint;
    // The reach of each symbol tested, kept while the symbol lives.
    std::unordered_map<const Symbol*, std::pair<std::weak_ptr<Symbol>, Geometry::Envelope_2D>> m_reach_cache;
};

} // namespace Vexa_runtimecore::Map_renderer
