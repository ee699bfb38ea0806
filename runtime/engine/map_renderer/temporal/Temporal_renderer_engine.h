#pragma once

#include "labeling/values/Variant.h"
#include "map_renderer/graphics_layers/Canvas_track_source.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Polyline;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Canvas_layer;
class Graphic;
class Graphics_layer;
class Layer;
class Temporal_renderer;

// The tracks of a graphics layer drawn by a temporal renderer: its graphics
// grouped by track id and ordered by time, the latest observation of each
// track marked with the attribute "latest", and a track line through the
// point observations of each track drawn with the layer's graphics.
//
// A canvas layer (a Canvas_layer that is a Canvas_track_source) keeps no
// tracks between draws: on content changes the engine finds them again and
// marks dirty the areas whose look changes, and each draw takes the latest
// set and the track lines from prepare_canvas_draw.
//
// The container tells the engine of every change with its graphics lock
// held; the engine reads the held graphics without locking again. Each
// change touches only the tracks of the graphics it names, which stay
// sorted: a sequential add costs a logarithm and the rebuild of one track
// line, whatever the layer holds. Weak references only: the engine keeps
// neither the layer nor the renderer alive.
class Temporal_renderer_engine
{
public:
    static constexpr const char* latest_attribute = "latest";

    static std::shared_ptr<Temporal_renderer_engine> create(
        const std::shared_ptr<Layer>& layer, const std::shared_ptr<Temporal_renderer>& renderer);

    // Invalid_argument_exception "Invalid graphic ID!" for an id the layer
    // does not hold; Conversion_failed_exception "Value is not a string" for
    // a track id of another kind than text, empty, null or unknown. Both
    // leave the engine's state as it was.
    void on_graphics_added(const std::vector<std::int32_t>& ids);
    // An update may move an observation to another track or time: the
    // named graphics are read again, every graphic for id 0 (a new time
    // extent shows others).
    void on_graphics_updated(const std::vector<std::int32_t>& ids);
    // An empty list: every graphic went.
    void on_graphics_removed(const std::vector<std::int32_t>& ids);
    // The graphics already held, once the renderer is attached.
    void take_in_layer() { on_graphics_updated({}); }
    // The renderer left the layer: the marks and track lines go with it.
    void release_layer();

    // Canvas layers, with the layer's graphics lock held: the layer's latest
    // set is found again and the track lines to draw before the layer's own
    // graphics are made, for this draw only, in track id order.
    std::vector<std::shared_ptr<Graphic>> prepare_canvas_draw();

    std::shared_ptr<Layer> layer() const { return m_wp_layer.lock(); }
    // Text as it is; empty, null and unknown as the empty text.
    static std::string attribute_string(const Variant& value);

    // The ids of the latest observations, by track id.
    std::vector<std::int32_t> latest_ids() const;
    // The ids of one track's observations in time order; empty for none.
    std::vector<std::int32_t> track_ids(const std::string& track_id) const;
    // Null while the track has none.
    std::shared_ptr<Graphic> track_line(const std::string& track_id) const;
    std::size_t track_count() const { return m_tracks.size(); }

private:
    // Time extent start, then time, then id, in signed order: equal times
    // keep the ids' order and graphics without time attributes come first.
    struct Key
    {
        std::int64_t start = 0;
        std::int64_t time = 0;
        std::int32_t id = 0;
        friend bool operator<(const Key& a, const Key& b)
        {
            if (a.start != b.start)
                return a.start < b.start;
            if (a.time != b.time)
                return a.time < b.time;
            return a.id < b.id;
        }
    };
    struct Track
    {
        std::map<Key, std::shared_ptr<Graphic>> observations;
        // The one marked, which may no longer be held by the layer.
        std::shared_ptr<Graphic> latest;
        std::shared_ptr<Graphic> line;
    };
    // What one graphic is to the tracks; no track when it takes no part.
    struct Observation
    {
        std::shared_ptr<Graphic> graphic;
        std::optional<std::string> track;
        Key key;
    };
    // The layer and the renderer of one update, both held for it.
    struct Context
    {
        std::shared_ptr<Graphics_layer> layer;
        std::shared_ptr<Temporal_renderer> renderer;
    };
    struct Canvas_context
    {
        std::shared_ptr<Layer> hold;
        Canvas_layer* layer = nullptr;
        Canvas_track_source* source = nullptr;
        std::shared_ptr<Temporal_renderer> renderer;
    };
    // Time, draw order, id.
    using Canvas_key = std::tuple<std::int64_t, std::int32_t, std::int32_t>;
    using Canvas_track = std::map<Canvas_key, std::shared_ptr<Graphic>>;
    using Canvas_tracks = std::map<std::string, Canvas_track>;

    Temporal_renderer_engine(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Temporal_renderer>& renderer);

    // Null when the layer or the renderer is gone or of another kind; else
    // the renderer has the layer's time extent and start time field.
    std::optional<Context> begin_() const;
    Observation read_(const Context& context, const std::shared_ptr<Graphic>& graphic) const;
    void insert_(const Observation& observation);
    void take_in_(const Observation& observation, std::set<std::string>& touched);
    // The observation of the id leaves its track, which is touched.
    void forget_entry_(std::int32_t id, std::set<std::string>& touched);
    // Empties every track; their ids.
    std::set<std::string> forget_observations_();
    // The touched tracks, then the marks the read graphics should not carry.
    void refresh_(
        const Context& context, const std::set<std::string>& touched, const std::vector<Observation>& observations);
    // Marks the track's latest and rebuilds its line; an empty track goes.
    void refresh_track_(const Context& context, const std::string& track_id);
    void set_line_(const Context& context, Track& track) const;
    static void unmark_(const Context& context, const std::shared_ptr<Graphic>& graphic);
    // A mark that a graphic should not carry goes, and its drawing is built
    // again.
    void clear_stale_mark_(const Context& context, const Observation& observation) const;

    // Text as it is; empty, null and unknown as the empty text; nothing for
    // other kinds.
    static std::optional<std::string> attribute_text_(const Variant& value);
    std::optional<Canvas_context> begin_canvas_() const;
    // The graphic's track and key; no track when it takes no part, as a
    // graphic whose track id is no text does not: a draw never fails on an
    // attribute, the content report that brought it in did.
    std::optional<std::pair<std::string, Canvas_key>> canvas_place_(
        const Canvas_context& context, const Graphic& graphic) const;
    void collect_canvas_tracks_(
        const Canvas_context& context, Canvas_track_source::Latest_set& latest, Canvas_tracks& tracks) const;
    void canvas_added_(const Canvas_context& context, const std::vector<std::int32_t>& ids);
    // The tracks found again after a removal or an update, and every
    // graphic drawn again.
    void canvas_refound_(const Canvas_context& context);
    // The renderer left: no graphic is the latest.
    void canvas_released_(const Canvas_context& context);
    static void invalidate_drawn_(const Canvas_context& context);
    // One path through the point observations in their order; no path
    // without any.
    static std::shared_ptr<Geometry::Polyline> line_through_(const std::vector<const Graphic*>& observations);

    std::weak_ptr<Layer> m_wp_layer;
    std::weak_ptr<Temporal_renderer> m_wp_renderer;
    // By track id, in ordinal order.
    std::map<std::string, Track> m_tracks;
    // Where each observation stands, by graphic id.
    std::unordered_map<std::int32_t, std::pair<std::string, Key>> m_entries;
};

} // namespace Vexa_runtimecore::Map_renderer
