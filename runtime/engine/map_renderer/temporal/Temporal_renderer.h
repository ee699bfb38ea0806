#pragma once

#include "map_renderer/display/Time_extent.h"
#include "map_renderer/renderers/Renderer.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Observation_ager;
class Temporal_renderer_callback;
class Temporal_renderer_engine;

// Draws the graphics of a layer as observations of moving things: graphics
// sharing a track id form a track ordered by time, the latest observation of
// each track is drawn with its own renderer and the point observations of a
// track are joined by a track line. The renderer holds the configuration; the
// engine it makes when attached to a graphics container holds the tracks.
// Renderer::create(5) makes an empty one; renderer JSON never does.
class Temporal_renderer : public Renderer, public std::enable_shared_from_this<Temporal_renderer>
{
public:
    static std::shared_ptr<Temporal_renderer> create();
    Temporal_renderer();
    ~Temporal_renderer() override;

    // The renderer reads no JSON of its own.
    void read_json(Common::JSON_parser&) override { }
    void from_json_text(const std::string&) override { }
    // The members' own JSON under "observationAger",
    // "latestObservationRenderer", "trackLinesRenderer" and "renderer"; {}
    // without any.
    std::string write_json() const override;
    // Shares the four members; no engine until attached.
    std::shared_ptr<Renderer> clone() const override;
    // Feature rows are never observations.
    const std::shared_ptr<Symbol>* symbol_for_row(
        const Geodatabase::Row_values& row, const Field_names& field_names) const override;
    // The observation renderer's symbol, the latest observation renderer's
    // for a graphic marked latest, aged by the ager otherwise; the graphic's
    // own without an observation renderer.
    std::shared_ptr<Symbol> symbol_for_attributes(const Graphic_base* graphic) const override;
    // The same with the latest flag given rather than read from the mark:
    // for layers that keep their latest set apart from the graphics (canvas
    // layers, whose drawing threads must not write attributes).
    std::shared_ptr<Symbol> symbol_for_observation(const Graphic_base* graphic, bool latest) const override;
    // All zero: the symbols are the inner renderers'.
    Geometry::Envelope_2D symbols_extent() const override { return { 0, 0, 0, 0 }; }
    bool uses_any_field(const std::set<std::string>&) const override { return false; }
    bool uses_field(const std::string&) const override { return false; }
    // A graphics container gets an engine and tells it of its changes; the
    // engine takes in the graphics already held. Both run with the
    // container's graphics lock held, as set_renderer calls them. The
    // renderer serves one layer at a time.
    void attach_layer(const std::shared_ptr<Layer>& layer) override;
    // The container stops telling the engine, whose marks and track lines
    // leave the layer.
    void detach_layer(const std::shared_ptr<Layer>& layer) override;
    // The engine of the canvas layer served finds its latest set again and
    // answers the track lines; nothing for another layer.
    std::vector<std::shared_ptr<Graphic>> prepare_canvas_draw(const std::shared_ptr<Layer>& layer) const override;
    void collect_symbols(std::vector<std::shared_ptr<Symbol>>&) const override { }
    void collect_symbols_2(std::vector<std::shared_ptr<Symbol>>&) const override { }

    const std::shared_ptr<Renderer>& observation_renderer() const { return m_sp_renderer; }
    void set_observation_renderer(std::shared_ptr<Renderer> renderer) { m_sp_renderer = std::move(renderer); }
    const std::shared_ptr<Renderer>& latest_observation_renderer() const { return m_sp_latest_renderer; }
    void set_latest_observation_renderer(std::shared_ptr<Renderer> renderer)
    {
        m_sp_latest_renderer = std::move(renderer);
    }
    const std::shared_ptr<Renderer>& track_lines_renderer() const { return m_sp_track_lines_renderer; }
    void set_track_lines_renderer(std::shared_ptr<Renderer> renderer)
    {
        m_sp_track_lines_renderer = std::move(renderer);
    }
    const std::shared_ptr<Observation_ager>& observation_ager() const { return m_sp_observation_ager; }
    void set_observation_ager(std::shared_ptr<Observation_ager> ager) { m_sp_observation_ager = std::move(ager); }
    const std::string& track_id_field() const { return m_track_id_field; }
    void set_track_id_field(std::string field) { m_track_id_field = std::move(field); }
    // The map's time extent and the layer's start time field, which the
    // engine copies here before each update.
    const Time_extent& time_extent() const { return m_time_extent; }
    void set_time_extent(const Time_extent& extent) { m_time_extent = extent; }
    const std::string& time_field() const { return m_time_field; }
    void set_time_field(std::string field) { m_time_field = std::move(field); }

    // Null until attached.
    const std::shared_ptr<Temporal_renderer_engine>& engine() const { return m_sp_engine; }

private:
    Temporal_renderer(const Temporal_renderer& other);
    // Attached again without a detach: the layer served so far stops
    // telling the old engine.
    void leave_layer_(const std::shared_ptr<Layer>& next);

    std::shared_ptr<Renderer> m_sp_renderer;
    std::shared_ptr<Renderer> m_sp_latest_renderer;
    std::shared_ptr<Renderer> m_sp_track_lines_renderer;
    std::shared_ptr<Observation_ager> m_sp_observation_ager;
    std::string m_track_id_field;
    Time_extent m_time_extent;
    std::string m_time_field;
    std::shared_ptr<Temporal_renderer_callback> m_sp_callback;
    std::shared_ptr<Temporal_renderer_engine> m_sp_engine;
};

// Lets Renderer::create make temporal renderers; initialize_map_renderer()
// calls it.
void install_temporal_renderer();

} // namespace Vexa_runtimecore::Map_renderer
