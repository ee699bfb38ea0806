#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "map_renderer/canvas/Canvas_layer.h"
#include "map_renderer/display/Time_extent.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Map;

// One frame's render request of a canvas drawable, shared by the drawable,
// the per-layer draw requests and the drawing tasks: what to draw (extents
// per world copy, the dirty areas), at what resolution and bitmap size, and
// whether it still runs.
class Canvas_layer::Render_properties
{
public:
    class Image_sandwich;

    enum State : std::int32_t { state_new = 0, state_running = 1, state_canceled = 2, state_complete = 3 };

    // One area to draw, with the translation of the world copy it belongs to.
    struct Extent
    {
        Geometry::Envelope_2D envelope;
        Geometry::Point_2D offset;
    };

    static std::shared_ptr<Render_properties> create() { return std::make_shared<Render_properties>(); }
    virtual ~Render_properties() = default;

    // New or running: running, true. Canceled or complete: false.
    bool start();
    // New or running: canceled, true.
    bool cancel();
    // Running: complete, true; complete stays true.
    bool complete();
    virtual bool is_canceled() const { return m_state.load() == state_canceled; }
    // Set once the request is canceled, for playback that stops on a flag.
    const std::atomic<bool>* cancel_flag() const { return &m_cancel_flag; }
    State state() const { return static_cast<State>(m_state.load()); }

    // Whether this pending request still serves a new visible extent: the
    // extent, less a 25.6 pixel border, overlaps the request's, and a dirty
    // area overlaps the whole extent.
    bool intersects(const Geometry::Envelope_2D& visible_extent) const;
    // Folds a newer request of the same drawable into this one while it has
    // not started; false when it has, or the drawable's layer count changed.
    bool merge(Render_properties& newer);
    // Stores the dirty areas and rebuilds the extents to draw: with a wrap
    // width, each area moved into the central world and, where it crosses
    // the date line, drawn again one world to the west.
    void set_regions(std::vector<Geometry::Envelope_2D> rects, const Geometry::Envelope_2D& extent,
        const Geometry::Point_2D& origin, double wrap_width);

    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Map units per bitmap pixel.
    double resolution = nan;
    // The map scale times the drawable's pixel ratio.
    double scale = nan;
    // The world's width in map units when the map wraps around, else 0.
    double world_width = nan;
    // Half the bitmap size in pixels: the canvas origin.
    Geometry::Point_2D half_size { nan, nan };
    // The map point at the bitmap's centre.
    Geometry::Point_2D reference_offset { nan, nan };
    Geometry::Envelope_2D image_extent;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Extent> extents;
    std::vector<Geometry::Envelope_2D> dirty_list;
    std::shared_ptr<Image_sandwich> sandwich;
    // The finished image replaces only the dirty areas of the shown one.
    bool partial_update = false;
    // The map's time extent when the frame was asked for.
    Time_extent time_extent;
    // The map the frame is drawn for. Weak, because the map owns the
    // drawable that keeps its requests; each drawing task holds it while
    // the layer draws, so the map outlives the layers' item production.
    std::weak_ptr<Map> owner;

private:
    // A new or running request moves to `to`; false for any other.
    bool leave_new_or_running(State to);

    std::mutex m_mutex;
    // Written under m_mutex; is_canceled reads it without.
    std::atomic<std::int32_t> m_state { state_new };
    std::atomic<bool> m_cancel_flag { false };
};

} // namespace Vexa_runtimecore::Map_renderer
