// The tracks of canvas layers: found again from the layer's graphics at each
// change and each draw, the areas whose look a change alters marked dirty
// through the layer's Canvas_layer base.

#include "map_renderer/temporal/Temporal_renderer_engine.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/canvas/Canvas_layer.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/temporal/Temporal_renderer.h"
#include "map_renderer/temporal/observation_values.h"


namespace Vexa_runtimecore::Map_renderer {

// Both weak pointers are locked for one operation: the returned context shares ownership of the
// layer and the renderer, so its raw canvas and source pointers, which point into the layer
// object, stay valid as long as the context lives. None comes back when either owner is gone or
// the layer is no canvas.
std::optional<Temporal_renderer_engine::Canvas_context> Temporal_renderer_engine::begin_canvas_() const
{
    auto layer = m_wp_layer.lock();
    auto renderer = m_wp_renderer.lock();
    if (!layer || !renderer || layer->layer_kind() != layer_kind_canvas)
        return std::nullopt;
    auto* canvas = dynamic_cast<Canvas_layer*>(layer.get());
    auto* source = dynamic_cast<Canvas_track_source*>(layer.get());
    if (canvas == nullptr || source == nullptr)
        return std::nullopt;
    // The layer's time settings are handed to the renderer on each call, so a change made to the
    // layer since the last one takes effect here.
    renderer->set_time_extent(source->time_extent_());
    renderer->set_time_field(source->start_time_field_());
    return Canvas_context { std::move(layer), canvas, source, std::move(renderer) };
}

// Finds the track a graphic belongs to and its key within that track. A graphic with neither a
// track id nor a bounded time has no place; one of the two is enough, so timed graphics whose id
// text is empty share a track.
std::optional<std::pair<std::string, Temporal_renderer_engine::Canvas_key>> Temporal_renderer_engine::canvas_place_(
    const Canvas_context& context, const Graphic& graphic) const
{
    const std::string& track_field = context.renderer->track_id_field();
    std::optional<std::string> track = attribute_text_(track_field.empty() ? Variant() : graphic.attribute(track_field));
    const auto* graphic_2D = dynamic_cast<const Graphic_2D*>(&graphic);
    if (!track || graphic_2D == nullptr)
        return std::nullopt;
    const Time_extent extent = observation_time_extent(*graphic_2D, context.source->start_time_field_(),
        context.source->end_time_field_(), context.source->time_offset_());
    if (extent.unbounded() && track->empty())
        return std::nullopt;
    // A start time that is no number counts as 0 here and does not drop the graphic.
    const Canvas_key key { observation_time(graphic, context.source->start_time_field_()).value_or(0),
        graphic.draw_order(), graphic.id() };
    return std::make_pair(std::move(*track), key);
}

void Temporal_renderer_engine::collect_canvas_tracks_(
    const Canvas_context& context, Canvas_track_source::Latest_set& latest, Canvas_tracks& tracks) const
{
    for (const auto& graphic : context.source->drawn_graphics_()) {
        // operator[] makes a track only when an observation goes into it at once, so no track is
        // empty and std::prev(track.end()) below is valid.
        if (auto place = canvas_place_(context, *graphic))
            tracks[place->first].emplace(place->second, graphic);
    }
    for (const auto& [track_id, track] : tracks)
        latest.insert(std::prev(track.end())->second);
}

void Temporal_renderer_engine::canvas_added_(const Canvas_context& context, const std::vector<std::int32_t>& ids)
{
    // Every named graphic is checked before anything changes.
    const std::string& track_field = context.renderer->track_id_field();
    // An unknown id throws here, while the layer's latest set and dirty area are still untouched.
    for (const std::int32_t id : ids) {
        const auto graphic = context.source->find_graphic_(id);
        if (!graphic)
            throw Common::Invalid_argument_exception("Invalid graphic ID!", Common::facility_map_rendering);
        if (!track_field.empty())
            attribute_string(graphic->attribute(track_field));
    }
    Canvas_track_source::Latest_set latest;
    Canvas_tracks tracks;
    collect_canvas_tracks_(context, latest, tracks);
    const double units_per_point = context.layer->map_units_per_point();
    const auto area_of = [&](const Graphic& graphic) {
        return context.source->graphic_symbol_area_(graphic, units_per_point);
    };
    Geometry::Envelope_2D dirty;
    // A reference into the layer, not a copy: it holds the marks of the previous pass and must be
    // read before the last statement replaces them.
    auto& old_latest = context.source->latest_set_();
    // Graphics that lose the mark change their look.
    for (const auto& graphic : old_latest) {
        if (latest.count(graphic) == 0)
            dirty.merge(area_of(*graphic));
    }
    for (const std::int32_t id : ids) {
        const auto graphic = context.source->find_graphic_(id);
        dirty.merge(area_of(*graphic));
        const auto place = canvas_place_(context, *graphic);
        if (!place)
            continue;
        const auto track = tracks.find(place->first);
        if (track == tracks.end())
            continue;
        // The line to the new observation and from it: both neighbours'
        // segments change.
        const auto found = track->second.find(place->second);
        // The graphic has a place but its key is not in the collected track, so the track's last
        // observation is marked instead of neighbours.
        if (found == track->second.end()) {
            dirty.merge(area_of(*std::prev(track->second.end())->second));
            continue;
        }
        // With times 10 and 20 in a track, adding 15 marks 20 as the next and 10 as the previous;
        // adding 30 finds no next and marks 20.
        if (const auto next = std::next(found); next != track->second.end())
            dirty.merge(area_of(*next->second));
        if (found != track->second.begin())
            dirty.merge(area_of(*std::prev(found)->second));
    }
    if (!dirty.is_empty())
        context.layer->invalidate(dirty);
    old_latest = std::move(latest);
}

void Temporal_renderer_engine::canvas_refound_(const Canvas_context& context)
{
    Canvas_track_source::Latest_set latest;
    Canvas_tracks tracks;
    collect_canvas_tracks_(context, latest, tracks);
    // Old and new marks need no comparison here, because the area of every drawn graphic is marked
    // dirty.
    invalidate_drawn_(context);
    context.source->latest_set_() = std::move(latest);
}

void Temporal_renderer_engine::canvas_released_(const Canvas_context& context)
{
    invalidate_drawn_(context);
    context.source->latest_set_().clear();
}

void Temporal_renderer_engine::invalidate_drawn_(const Canvas_context& context)
{
    const double units_per_point = context.layer->map_units_per_point();
    Geometry::Envelope_2D dirty;
    for (const auto& graphic : context.source->drawn_graphics_())
        dirty.merge(context.source->graphic_symbol_area_(*graphic, units_per_point));
    // All areas are merged into one envelope, so the layer gets at most one invalidation per call.
    if (!dirty.is_empty())
        context.layer->invalidate(dirty);
}

std::vector<std::shared_ptr<Graphic>> Temporal_renderer_engine::prepare_canvas_draw()
{
    std::vector<std::shared_ptr<Graphic>> lines;
    const auto context = begin_canvas_();
    if (!context)
        return lines;
    Canvas_track_source::Latest_set latest;
    Canvas_tracks tracks;
    collect_canvas_tracks_(*context, latest, tracks);
    // The marks are refreshed before the check for a lines renderer, so they are current for this
    // draw even when no lines are made.
    context->source->latest_set_() = std::move(latest);
    const auto& lines_renderer = context->renderer->track_lines_renderer();
    if (!lines_renderer)
        return lines;
    for (const auto& [track_id, track] : tracks) {
        std::vector<const Graphic*> observations;
        observations.reserve(track.size());
        for (const auto& [key, graphic] : track)
            observations.push_back(graphic.get());
        // The last observation in key order chooses the symbol of the whole line. The raw pointers
        // are good for this loop because the tracks map holds the graphics.
        const Graphic* newest = observations.back();
        lines.push_back(Graphic_2D::create(lines_renderer->symbol_for_attributes(newest), line_through_(observations)));
    }
    return lines;
}

} // namespace Vexa_runtimecore::Map_renderer
