/*
 * Keeps the tracks of a graphics layer current as its graphics come, change and go. An add or
 * update reads graphics into observations, changes their places in m_tracks and m_entries while
 * collecting the ids of the tracks concerned, then refreshes those tracks, which moves the latest
 * mark and rebuilds the line. A removal skips the reading. Reading comes first because it can
 * throw. The two maps must change together, since m_entries leads from a graphic id back to its
 * track and key. Canvas layers branch off before any of this.
 */
#include "map_renderer/temporal/Temporal_renderer_engine.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/temporal/Temporal_renderer.h"
#include "map_renderer/temporal/observation_values.h"

#include <set>

namespace Vexa_runtimecore::Map_renderer {

namespace {

const char* const invalid_graphic_id = "Invalid graphic ID!";

// The attribute's presence is the mark; its value is not looked at.
bool is_marked(const Graphic& graphic)
{
    return graphic.has_attribute(Temporal_renderer_engine::latest_attribute);
}

} // namespace

std::shared_ptr<Temporal_renderer_engine> Temporal_renderer_engine::create(
    const std::shared_ptr<Layer>& layer, const std::shared_ptr<Temporal_renderer>& renderer)
{
    return std::shared_ptr<Temporal_renderer_engine>(new Temporal_renderer_engine(layer, renderer));
}

Temporal_renderer_engine::Temporal_renderer_engine(
    const std::shared_ptr<Layer>& layer, const std::shared_ptr<Temporal_renderer>& renderer)
    : m_wp_layer(layer)
    , m_wp_renderer(renderer)
{ }

std::string Temporal_renderer_engine::attribute_string(const Variant& value)
{
    auto text = attribute_text_(value);
    if (!text)
        throw Common::Conversion_failed_exception("Value is not a string", Common::facility_map_rendering);
    return std::move(*text);
}

// No value and empty text are different answers: a null variant gives the empty text, a number
// gives nothing, which attribute_string turns into an exception.
std::optional<std::string> Temporal_renderer_engine::attribute_text_(const Variant& value)
{
    if (const auto* text = value.get_if<std::string>())
        return *text;
    const std::int32_t type = value.type();
    if (type == Variant::type_empty || type == Variant::type_null || type == Variant::type_unknown)
        return std::string();
    return std::nullopt;
}

std::optional<Temporal_renderer_engine::Context> Temporal_renderer_engine::begin_() const
{
    // Both are locked once and kept in the Context, so neither can be destroyed halfway through an
    // update.
    const auto layer = m_wp_layer.lock();
    const auto renderer = m_wp_renderer.lock();
    if (!layer || !renderer || layer->layer_kind() != layer_kind_graphics)
        return std::nullopt;
    auto graphics_layer = std::dynamic_pointer_cast<Graphics_layer>(layer);
    if (!graphics_layer)
        return std::nullopt;
    // The layer's own extent, which it filters its graphics by: the map's
    // as of the layer's last prepare.
    renderer->set_time_extent(graphics_layer->time_extent_());
    renderer->set_time_field(graphics_layer->start_time_field_());
    return Context { std::move(graphics_layer), renderer };
}

Temporal_renderer_engine::Observation Temporal_renderer_engine::read_(
    const Context& context, const std::shared_ptr<Graphic>& graphic) const
{
    // Starts without a track and with a zero key; the early returns below hand it back like that,
    // meaning the graphic takes no part.
    Observation observation { graphic, std::nullopt, {} };
    const auto* graphic_2D = dynamic_cast<const Graphic_2D*>(graphic.get());
    const std::string& track_field = context.renderer->track_id_field();
    // Read first: a track id of the wrong kind fails whether or not the
    // graphic is shown.
    std::string track = attribute_string(track_field.empty() ? Variant() : graphic->attribute(track_field));
    if (graphic_2D == nullptr || !graphic->visible() || !graphic_2D->in_time_extent())
        return observation;
    const Time_extent extent = observation_time_extent(*graphic_2D, context.layer->start_time_field_(),
        context.layer->end_time_field_(), context.layer->time_offset_());
    // Only a graphic with neither a time nor a track id is left out. With no track field set,
    // graphics that have times all share the track with the empty id.
    if (extent.unbounded() && track.empty())
        return observation;
    // The id makes the key unique, so two graphics with equal times cannot displace each other in
    // the track's map.
    observation.key
        = { extent.start, observation_time(*graphic, context.layer->start_time_field_()).value_or(0), graphic->id() };
    observation.track = std::move(track);
    return observation;
}

// The id must have no entry at this point. An old one would be overwritten in m_entries while its
// key stayed behind in the track, where nothing could find it again by id.
void Temporal_renderer_engine::insert_(const Observation& observation)
{
    m_tracks[*observation.track].observations.emplace(observation.key, observation.graphic);
    m_entries[observation.key.id] = { *observation.track, observation.key };
}

void Temporal_renderer_engine::unmark_(const Context& context, const std::shared_ptr<Graphic>& graphic)
{
    graphic->remove_attribute(latest_attribute);
    // A graphic that left the layer is not drawn again.
    if (context.layer->find_graphic_(graphic->id()) == graphic)
        context.layer->rebuild_graphic_(graphic);
}

void Temporal_renderer_engine::clear_stale_mark_(const Context& context, const Observation& observation) const
{
    const auto& graphic = observation.graphic;
    if (!is_marked(*graphic))
        return;
    if (observation.track) {
        const auto track = m_tracks.find(*observation.track);
        // The mark is rightful only on the very graphic its track names as latest, so this must
        // run after the touched tracks are refreshed.
        if (track != m_tracks.end() && track->second.latest == graphic)
            return;
    }
    graphic->remove_attribute(latest_attribute);
    context.layer->rebuild_graphic_(graphic);
}

void Temporal_renderer_engine::on_graphics_added(const std::vector<std::int32_t>& ids)
{
    if (const auto canvas = begin_canvas_()) {
        canvas_added_(*canvas, ids);
        return;
    }
    const auto context = begin_();
    if (!context)
        return;
    // Every graphic is read before anything changes.
    std::vector<Observation> observations;
    observations.reserve(ids.size());
    for (const std::int32_t id : ids) {
        auto graphic = context->layer->find_graphic_(id);
        if (!graphic)
            throw Common::Invalid_argument_exception(invalid_graphic_id, Common::facility_map_rendering);
        observations.push_back(read_(*context, graphic));
    }
    std::set<std::string> touched;
    // Graphics without a track are passed over here but stay in the list, so refresh_ can still
    // clear a mark they came with.
    for (const auto& observation : observations) {
        if (!observation.track)
            continue;
        // An id told twice takes one place.
        forget_entry_(observation.key.id, touched);
        take_in_(observation, touched);
    }
    // A copy of another track's latest arrives with its mark.
    refresh_(*context, touched, observations);
}

void Temporal_renderer_engine::on_graphics_updated(const std::vector<std::int32_t>& ids)
{
    // An update may move an observation anywhere in its track or to
    // another: the tracks are found again and every graphic drawn anew.
    if (const auto canvas = begin_canvas_()) {
        canvas_refound_(*canvas);
        return;
    }
    const auto context = begin_();
    if (!context)
        return;
    // Named graphics the layer holds move within their tracks alone; id 0
    // (a new time extent) or an id not held reads every graphic again.
    std::vector<Observation> observations;
    // An empty list, as take_in_layer sends, counts as not held and leads to the full read below.
    bool all_held = !ids.empty();
    for (const std::int32_t id : ids) {
        const auto graphic = id != 0 ? context->layer->find_graphic_(id) : nullptr;
        if (!graphic) {
            all_held = false;
            break;
        }
        observations.push_back(read_(*context, graphic));
    }
    if (all_held) {
        std::set<std::string> touched;
        for (const auto& observation : observations) {
            // Takes the id from the graphic, because the key of an observation without a track
            // still has id 0. A graphic that just became hidden must leave its old track too.
            forget_entry_(observation.graphic->id(), touched);
            take_in_(observation, touched);
        }
        refresh_(*context, touched, observations);
        return;
    }
    // Drops what was read before the loop stopped: for ids 4 and 0, graphic 4 is already in the
    // list and would otherwise be read in twice.
    observations.clear();
    const auto& held = context->layer->held_graphics_();
    observations.reserve(held.size());
    for (const auto& [id, graphic] : held)
        observations.push_back(read_(*context, graphic));
    // Nothing is forgotten until every graphic has been read, so a track id of the wrong kind
    // throws with the old tracks still in place.
    std::set<std::string> touched = forget_observations_();
    for (const auto& observation : observations)
        take_in_(observation, touched);
    refresh_(*context, touched, observations);
}

void Temporal_renderer_engine::on_graphics_removed(const std::vector<std::int32_t>& ids)
{
    if (const auto canvas = begin_canvas_()) {
        canvas_refound_(*canvas);
        return;
    }
    const auto context = begin_();
    if (!context)
        return;
    // A separate set of ids is needed because refresh_track_ erases emptied tracks from m_tracks,
    // which must not happen while looping over that map.
    std::set<std::string> touched;
    if (ids.empty())
        touched = forget_observations_();
    for (const std::int32_t id : ids)
        forget_entry_(id, touched);
    for (const auto& track_id : touched)
        refresh_track_(*context, track_id);
}

// An observation with a track takes its place there and marks the track
// touched; one without a track is never drawn as part of one.
void Temporal_renderer_engine::take_in_(const Observation& observation, std::set<std::string>& touched)
{
    if (!observation.track)
        return;
    insert_(observation);
    touched.insert(*observation.track);
}

// Finds the old place through m_entries, since the graphic's attributes may have changed and no
// longer give the key it was stored under. An id without an entry is ignored, so removing a
// graphic that was in no track does nothing.
void Temporal_renderer_engine::forget_entry_(std::int32_t id, std::set<std::string>& touched)
{
    const auto entry = m_entries.find(id);
    if (entry == m_entries.end())
        return;
    m_tracks[entry->second.first].observations.erase(entry->second.second);
    // Must come before the erase, which ends the life of the entry the track id is read from.
    touched.insert(entry->second.first);
    m_entries.erase(entry);
}

// The emptied tracks stay in m_tracks with their latest and line, which refresh_track_ needs to
// take the mark off and remove the line. Each returned id therefore has to be refreshed.
std::set<std::string> Temporal_renderer_engine::forget_observations_()
{
    std::set<std::string> emptied;
    for (auto& [track_id, track] : m_tracks) {
        track.observations.clear();
        emptied.insert(track_id);
    }
    m_entries.clear();
    return emptied;
}

// Tracks go first: clear_stale_mark_ compares each graphic with the latest that refresh_track_ has
// just settled.
void Temporal_renderer_engine::refresh_(
    const Context& context, const std::set<std::string>& touched, const std::vector<Observation>& observations)
{
    for (const auto& track_id : touched)
        refresh_track_(context, track_id);
    for (const auto& observation : observations)
        clear_stale_mark_(context, observation);
}

void Temporal_renderer_engine::refresh_track_(const Context& context, const std::string& track_id)
{
    const auto found = m_tracks.find(track_id);
    if (found == m_tracks.end())
        return;
    Track& track = found->second;
    // The last key in the map is the latest. Keys (start, time, id) of (5, 5, 9), (10, 10, 3) and
    // (10, 10, 7) stand in that order, so graphic 7 wins the tie by its higher id.
    const std::shared_ptr<Graphic> latest
        = track.observations.empty() ? nullptr : std::prev(track.observations.end())->second;
    // Only a change of latest causes redrawing. If the latest has time 20, adding time 30 unmarks
    // the old graphic and marks the new one, while adding time 10 leaves both marks and drawings
    // alone and just rebuilds the line.
    if (track.latest != latest) {
        if (track.latest)
            unmark_(context, track.latest);
        if (latest) {
            latest->set_attribute(latest_attribute, Variant(true));
            context.layer->rebuild_graphic_(latest);
        }
        track.latest = latest;
    }
    if (!latest) {
        // A track that lost every observation takes its line with it.
        if (track.line)
            context.layer->remove_companion_graphic_(track.line);
        // Erasing empty tracks keeps the rule that a track in m_tracks has a latest after an
        // update, which latest_ids relies on. The track reference is dead after this.
        m_tracks.erase(found);
        return;
    }
    set_line_(context, track);
}

void Temporal_renderer_engine::set_line_(const Context& context, Track& track) const
{
    const auto& lines_renderer = context.renderer->track_lines_renderer();
    // Without a line renderer an existing line is taken away, so a renderer cleared later takes
    // effect at the track's next refresh.
    if (!lines_renderer) {
        if (track.line) {
            context.layer->remove_companion_graphic_(track.line);
            track.line.reset();
        }
        return;
    }
    std::vector<const Graphic*> observations;
    observations.reserve(track.observations.size());
    for (const auto& [key, graphic] : track.observations)
        observations.push_back(graphic.get());
    auto line = line_through_(observations);
    // The line graphic is made once and then only gets new geometry, so it keeps its identity in
    // the layer and the symbol chosen from the latest at that time.
    if (!track.line)
        track.line = Graphic_2D::create(lines_renderer->symbol_for_attributes(track.latest.get()), line);
    else
        track.line->set_geometry(line);
    context.layer->set_companion_graphic_(track.line);
}

std::shared_ptr<Geometry::Polyline> Temporal_renderer_engine::line_through_(
    const std::vector<const Graphic*>& observations)
{
    auto line = std::make_shared<Geometry::Polyline>();
    bool started = false;
    for (const Graphic* graphic : observations) {
        const auto* point = dynamic_cast<const Geometry::Point*>(graphic->geometry().get());
        // Other geometries and empty points are skipped without breaking the path: (0, 0), a
        // polygon, then (5, 5) gives one segment from (0, 0) to (5, 5).
        if (point == nullptr || point->is_empty())
            continue;
        // The flag follows the first usable point, not the first observation, which may have been
        // skipped.
        if (!started)
            line->start_path(point->get_x(), point->get_y());
        else
            line->line_to(point->get_x(), point->get_y());
        started = true;
    }
    return line;
}

void Temporal_renderer_engine::release_layer()
{
    if (const auto canvas = begin_canvas_()) {
        // Nothing is drawn as the latest any more.
        canvas_released_(*canvas);
        return;
    }
    const auto context = begin_();
    // If the layer or renderer is already gone there is nothing to unmark or remove, but the maps
    // are still emptied below, which lets go of the graphics they share.
    if (context) {
        for (auto& [track_id, track] : m_tracks) {
            if (track.latest)
                unmark_(*context, track.latest);
            if (track.line)
                context->layer->remove_companion_graphic_(track.line);
        }
    }
    m_tracks.clear();
    m_entries.clear();
}

std::vector<std::int32_t> Temporal_renderer_engine::latest_ids() const
{
    std::vector<std::int32_t> ids;
    // Reads latest without a null check, which holds because refresh_track_ sets it or erases the
    // track.
    for (const auto& [track_id, track] : m_tracks)
        ids.push_back(track.latest->id());
    return ids;
}

std::vector<std::int32_t> Temporal_renderer_engine::track_ids(const std::string& track_id) const
{
    std::vector<std::int32_t> ids;
    const auto found = m_tracks.find(track_id);
    if (found != m_tracks.end()) {
        for (const auto& [key, graphic] : found->second.observations)
            ids.push_back(key.id);
    }
    return ids;
}

// Null both for an unknown track and for one without a line.
std::shared_ptr<Graphic> Temporal_renderer_engine::track_line(const std::string& track_id) const
{
    const auto found = m_tracks.find(track_id);
    return found != m_tracks.end() ? found->second.line : nullptr;
}

} // namespace Vexa_runtimecore::Map_renderer
