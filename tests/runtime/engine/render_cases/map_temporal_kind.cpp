// Kind "map/temporal": a map/canvas_graphics case whose graphics layers,
// dynamic or static, may be time aware ("time_aware" true), name their "start_time_field" and draw
// through a "temporal_renderer": {"observation_renderer",
// "latest_observation_renderer", "track_lines_renderer" (renderer JSON
// each, the last two optional), "track_id_field"}. The case-level
// "time_extent" [start, end] in ms is the map's time extent.
#include "kinds.h"
#include "map_canvas_graphics_case.h"

#include "common/json/JSON_bool.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/temporal/Temporal_renderer.h"

#include <optional>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

// Reads a renderer by handing its JSON text to the general renderer reader and throws when that
// gives none, so a caller can pass the result on without a null test. The text in what is the
// member's name, already in quotes, for the error message.
std::shared_ptr<Map_renderer::Renderer> renderer_of(const Common::JSON_value& value, const std::string& what)
{
    auto renderer = Map_renderer::Renderer::create_from_json_text(value.to_string());
    if (!renderer)
        throw Case_error(what + " names no renderer");
    return renderer;
}

// Fills an empty temporal renderer member by member, in whatever order the JSON holds them. An
// unknown member throws, so a misspelt optional name fails the case instead of being dropped.
std::shared_ptr<Map_renderer::Temporal_renderer> temporal_renderer_of(const Common::JSON_value& value)
{
    auto renderer = Map_renderer::Temporal_renderer::create();
    Common::JSON_object_iterator it(json_object_of(value, "\"temporal_renderer\""));
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "observation_renderer")
            renderer->set_observation_renderer(renderer_of(member, "\"observation_renderer\""));
        else if (key == "latest_observation_renderer")
            renderer->set_latest_observation_renderer(renderer_of(member, "\"latest_observation_renderer\""));
        else if (key == "track_lines_renderer")
            renderer->set_track_lines_renderer(renderer_of(member, "\"track_lines_renderer\""));
        else if (key == "track_id_field")
            renderer->set_track_id_field(json_text_of(member, "\"track_id_field\""));
        else
            throw Case_error("unknown temporal renderer member \"" + key + "\"");
    }
    // Tested after the loop because the members may come in any order.
    if (!renderer->observation_renderer())
        throw Case_error("a \"temporal_renderer\" without \"observation_renderer\"");
    return renderer;
}

// Collects the time members of one layer while its JSON is read and applies them together in
// layer_read, which then clears them for the next layer. The time extent belongs to the whole
// case, so it is read once in the constructor and kept.
class Map_temporal_case : public Map_canvas_graphics_case
{
public:
    explicit Map_temporal_case(const Render_case& c)
        : Map_canvas_graphics_case(c)
    {
        if (const auto extent = c.member("time_extent")) {
            const auto ends = numbers_of(*extent, 2, "\"time_extent\"");
            // The casts drop fractions: an end of 1500.9 becomes 1500 ms.
            m_time_extent = { static_cast<std::int64_t>(ends[0]), static_cast<std::int64_t>(ends[1]) };
        }
    }

    // Takes the three time members and only stores them; the layer is not touched here. Other keys
    // go to the base class, whose answer says whether the key was known.
    bool read_layer_member(const std::string& key, const Common::JSON_value& member, Map_renderer::Layer& layer) override
    {
        if (key == "time_aware") {
            // The type has to be tested first, since the static_cast below checks nothing.
            if (member.get_type() != Common::value_bool)
                throw Case_error("\"time_aware\" is not true or false");
            m_time_aware = static_cast<const Common::JSON_bool&>(member).value();
        } else if (key == "start_time_field") {
            m_start_time_field = json_text_of(member, "\"start_time_field\"");
        } else if (key == "temporal_renderer") {
            m_renderer = temporal_renderer_of(member);
        } else {
            return Map_canvas_graphics_case::read_layer_member(key, member, layer);
        }
        return true;
    }

    // The renderer last: the tracks are read with the layer's time field.
    void layer_read(Map_renderer::Layer& layer, const std::vector<std::int32_t>& ids) override
    {
        Map_canvas_graphics_case::layer_read(layer, ids);
        // The two layer types each have their own set_time_aware, so the concrete type must be
        // found. The reference cast throws std::bad_cast for a layer of neither type.
        if (auto* graphics = dynamic_cast<Map_renderer::Graphics_layer*>(&layer))
            graphics->set_time_aware(m_time_aware);
        else
            dynamic_cast<Map_renderer::Graphics_canvas_layer&>(layer).set_time_aware(m_time_aware);
        auto& container = dynamic_cast<Map_renderer::Graphics_container&>(layer);
        // Set for each layer read, with an empty name when the JSON gives none.
        container.set_start_time_field(m_start_time_field);
        // Without a "temporal_renderer" the layer keeps the renderer it already has.
        if (m_renderer)
            container.set_renderer(m_renderer);
        // Without these resets a later layer that leaves out a member would take over the value of
        // this one.
        m_time_aware = false;
        m_start_time_field.clear();
        m_renderer.reset();
    }

    void set_up(Map_renderer::Map& map) override
    {
        Map_canvas_graphics_case::set_up(map);
        // A case without "time_extent" leaves the map's own extent as it is.
        if (m_time_extent)
            map.set_time_extent(m_time_extent->first, m_time_extent->second);
    }

private:
    bool m_time_aware = false;
    std::string m_start_time_field;
    std::shared_ptr<Map_renderer::Temporal_renderer> m_renderer;
    std::optional<std::pair<std::int64_t, std::int64_t>> m_time_extent;
};

} // namespace

void render_map_temporal(const Render_case& c, Kit::Bitmap& image)
{
    Map_temporal_case temporal(c);
    render_map_case(c, image, temporal);
}

} // namespace Render_cases
