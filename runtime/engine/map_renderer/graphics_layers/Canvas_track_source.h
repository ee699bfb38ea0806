#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/display/Time_extent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Graphic;

// What the tracks of a temporal renderer read of a canvas layer that holds
// graphics, with the layer's graphics lock held alone (its content reports,
// set_renderer and Renderer::prepare_canvas_draw run under it): its graphics
// in draw order, where a graphic's symbol reaches, and the set of latest
// observations the layer draws with the latest mark. The engine
// invalidates through the layer's Canvas_layer base.
class Canvas_track_source
{
public:
    using Latest_set = std::unordered_set<std::shared_ptr<Graphic>>;

    virtual ~Canvas_track_source() = default;

    // In draw order, without those the map's time extent hides from a
    // time-aware layer.
    virtual std::vector<std::shared_ptr<Graphic>> drawn_graphics_() const = 0;
    virtual std::shared_ptr<Graphic> find_graphic_(std::int32_t id) const = 0;
    // The map area the graphic's symbol covers at that many map units a
    // point; empty without a symbol or a geometry.
    virtual Geometry::Envelope_2D graphic_symbol_area_(const Graphic& graphic, double map_units_per_point) const = 0;
    virtual Latest_set& latest_set_() = 0;
    virtual const std::string& start_time_field_() const = 0;
    virtual const std::string& end_time_field_() const = 0;
    virtual std::int64_t time_offset_() const = 0;
    virtual Time_extent time_extent_() const = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
