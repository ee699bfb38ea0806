// Kind "map/features": a map/graphics case whose "layers" may also hold
// feature layers: {"type": "feature", "layer_json" (the service layer JSON:
// fields, geometryType, drawingInfo, timeInfo, transparency ...), "rows"
// ([{"attributes", "geometry"}], stored as a service sends them),
// "definition_expression" (optional)}. The runner writes every feature
// layer's rows into one feature cache file of its scratch folder, one table
// a layer, and makes each layer over its table. The case's "time_extent"
// ([start, end], ms since 1970) becomes the map's, "selected" (object ids)
// is selected in every feature layer and "selection_color" (straight RGBA)
// is their selection colour. The map is pulsed until the canvas drawables
// have no request left, the fades are run out, and one Map::draw is read
// back. Path "gpu".
#include "canvas_watch.h"
#include "case_clock.h"
#include "kinds.h"
#include "map_case.h"
#include "scratch_folder.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/features/Transaction.h"
#include "map_renderer/map/Map.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace Map_features_kind {

std::int64_t whole_number_of(double value, const std::string& what)
{
    if (!(std::fabs(value) <= 9.0e15) || std::floor(value) != value)
        throw Case_error(what + " is not a whole number");
    return static_cast<std::int64_t>(value);
}

class Feature_layers : public Map_case_extension
{
public:
    explicit Feature_layers(const Render_case& c)
        : m_scratch("render_features_" + c.name)
    {
        if (const auto extent = c.member("time_extent")) {
            const auto bounds = numbers_of(*extent, 2, "\"time_extent\"");
            m_time_extent = { whole_number_of(bounds[0], "a \"time_extent\" bound"),
                whole_number_of(bounds[1], "a \"time_extent\" bound") };
            if (m_time_extent->first > m_time_extent->second)
                throw Case_error("\"time_extent\" ends before it starts");
        }
        if (const auto selected = c.member("selected")) {
            const auto& ids = json_array_of(*selected, "\"selected\"");
            for (std::size_t i = 0; i < ids.size(); ++i)
                m_selected.push_back(whole_number_of(number_of(*ids.get_value(i), "a \"selected\" id"), "a \"selected\" id"));
        }
        if (const auto colour = c.member("selection_color"))
            m_selection_colour = rgba_of(*colour, "\"selection_color\"");
    }

    std::shared_ptr<Map_renderer::Layer> layer_of(const std::string& type, const Common::JSON_object& entry) override
    {
        if (type != "feature")
            return nullptr;
        std::shared_ptr<Common::JSON_value> layer_json, rows, definition;
        Common::JSON_object_iterator it(entry);
        while (it.next()) {
            const auto& key = it.current_key();
            if (key == "layer_json")
                layer_json = it.current();
            else if (key == "rows")
                rows = it.current();
            else if (key == "definition_expression")
                definition = it.current();
            else if (key != "type")
                throw Case_error("unknown feature layer member \"" + key + "\"");
        }
        if (!layer_json || !rows)
            throw Case_error("a feature layer needs \"layer_json\" and \"rows\"");
        json_object_of(*layer_json, "\"layer_json\"");
        json_array_of(*rows, "\"rows\"");
        const auto layer = Map_renderer::Feature_source_layer::create(nullptr);
        try {
            if (!m_cache)
                m_cache = Map_renderer::Feature_cache::create((m_scratch.path() / "features.geodatabase").string(), true);
            const auto source = m_cache->add_feature_source(
                std::make_shared<Common::JSON_object>(layer_json->to_string()), m_cache->feature_sources().size());
            {
                Map_renderer::Feature_cache::Transaction transaction(*m_cache);
                Common::JSON_parser parser("{\"features\":" + rows->to_string() + "}");
                source->add_features(parser, false);
                transaction.commit();
            }
            layer->initialize(source, nullptr);
            if (definition)
                layer->set_definition_expression(json_text_of(*definition, "\"definition_expression\""));
        } catch (const Common::Exception& error) {
            throw Case_error("the feature layer cannot be made: " + error.message());
        }
        m_layers.push_back(layer);
        return layer;
    }

    void set_up(Map_renderer::Map& map) override
    {
        if (m_time_extent)
            map.set_time_extent(m_time_extent->first, m_time_extent->second);
        for (const auto& layer : m_layers) {
            if (m_selection_colour)
                layer->set_selection_color(*m_selection_colour);
            if (!m_selected.empty())
                layer->select_features(m_selected, false);
        }
    }

    void settle(Map_renderer::Map& map, const std::shared_ptr<HAL::Device>& device) override
    {
        // The first update after the view is set only notes its resolution;
        // the next ones draw.
        for (int i = 0; i < 3; ++i)
            map.pulse();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Canvas_watch::any_active()) {
            if (std::chrono::steady_clock::now() > end)
                throw Case_error("the feature layers were not drawn in 10 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            map.pulse();
        }
        // New images fade in from their first draw on.
        map.pulse();
        map.draw(device);
        m_clock.advance_microseconds(10'000'000);
    }

private:
    Scratch_folder m_scratch;
    Case_clock m_clock { 1'000'000 };
    std::shared_ptr<Map_renderer::Feature_cache> m_cache;
    std::vector<std::shared_ptr<Map_renderer::Feature_source_layer>> m_layers;
    std::optional<std::pair<std::int64_t, std::int64_t>> m_time_extent;
    std::vector<std::int64_t> m_selected;
    std::optional<std::array<std::uint8_t, 4>> m_selection_colour;
};

} // namespace Map_features_kind

void render_map_features(const Render_case& c, Kit::Bitmap& image)
{
    Map_features_kind::Feature_layers layers(c);
    render_map_case(c, image, layers);
}

} // namespace Render_cases
