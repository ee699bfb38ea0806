// Kind "map/labels": a map/graphics case whose graphics layers may carry
// "labeling_info" (an array of label class JSON, labelled by the map's own
// label engine and drawn by its label layer) and "duplicate_mode" (which
// label class JSON cannot give, for all of them), turned by "rotation" degrees
// (default 0). "steps" is the number of 20 ms label steps run after the first
// labeling pass before the frame is read (default 0), or "done": passes
// finished and every fade and move complete. The graphics clock is the
// case's own, moved only by the steps, so fades end the same way on every
// run.
#include "case_clock.h"
#include "kinds.h"
#include "map_case.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_string.h"
#include "labeling/classes/Label_class_.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/graphics_layers/labeling_info_json.h"
#include "map_renderer/label_layer/Label_layer.h"
#include "map_renderer/map/Map.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

// Waits up to 5 s for what the map's threads do.
bool within_5_s(const std::function<bool()>& done)
{
    for (int i = 0; i < 5000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

class Map_labels_case : public Map_case_extension
{
public:
    explicit Map_labels_case(const Render_case& c)
    {
        if (const auto rotation = c.member("rotation"))
            m_rotation = number_of(*rotation, "\"rotation\"");
        if (const auto steps = c.member("steps")) {
            if (steps->get_type() == Common::value_string) {
                if (static_cast<const Common::JSON_string&>(*steps).value() != "done")
                    throw Case_error("\"steps\" is neither a number nor \"done\"");
                m_steps.reset();
            } else {
                const double count = number_of(*steps, "\"steps\"");
                if (!(count >= 0 && count <= max_steps) || std::floor(count) != count)
                    throw Case_error("\"steps\" is not a whole number from 0 to 1000");
                m_steps = static_cast<int>(count);
            }
        }
    }

    bool read_layer_member(const std::string& key, const Common::JSON_value& member, Map_renderer::Layer& layer) override
    {
        if (key == "labeling_info") {
            auto& labelable = dynamic_cast<Map_renderer::Labelable<2>&>(layer);
            const auto& classes = json_array_of(member, "\"labeling_info\"");
            m_label_classes = Map_renderer::add_label_classes_from_json(labelable, member.to_string());
            if (m_label_classes.size() != classes.size())
                throw Case_error("a \"labeling_info\" entry gives no label class");
            labelable.set_labels_enabled(true);
        } else if (key == "duplicate_mode") {
            m_duplicate_mode = static_cast<std::int32_t>(number_of(member, "\"duplicate_mode\""));
        } else {
            return false;
        }
        return true;
    }

    // Before the labels are enabled: the engine gets its copies later.
    void layer_read(Map_renderer::Layer&, const std::vector<std::int32_t>&) override
    {
        if (m_duplicate_mode != 0)
            for (const auto& label_class : m_label_classes)
                label_class->set_duplicate_mode(m_duplicate_mode);
        m_label_classes.clear();
        m_duplicate_mode = 0;
    }

    void set_up(Map_renderer::Map& map) override { map.set_rotation(m_rotation); }

    void drive(Map_renderer::Map& map, const std::vector<std::shared_ptr<Map_renderer::Layer>>& layers,
        const std::shared_ptr<HAL::Device>& device) override
    {
        const auto label_layer = std::dynamic_pointer_cast<Map_renderer::Label_layer>(map.label_layer());
        if (label_layer == nullptr)
            throw Case_error("the map has no label layer");
        // Layers register their label classes from a thread of their own.
        for (const auto& layer : layers)
            if (const auto graphics = std::dynamic_pointer_cast<Map_renderer::Graphics_layer>(layer))
                if (graphics->labels_enabled() && !within_5_s([&] { return graphics->label_source_active(); }))
                    throw Case_error("a layer's label classes were not registered in 5 s");
        // The first frame hands the engine its view and starts the pass.
        map.request_full_redraw();
        map.pulse();
        map.draw(device);
        label_layer->wait_for_labeling();
        if (m_steps) {
            for (int k = 0; k < *m_steps; ++k)
                step(*label_layer);
        } else {
            for (int k = 0; k < max_steps && label_layer->is_animating(); ++k)
                step(*label_layer);
            if (label_layer->is_animating())
                throw Case_error("the labels still animate after 1000 steps");
        }
        if (!within_5_s([&] {
                map.pulse();
                return !label_layer->has_pending_updates();
            }))
            throw Case_error("the label layer did not finish building in 5 s");
        // Past the graphic buffer's redraw interval, which the case's clock
        // does not move.
        std::this_thread::sleep_for(std::chrono::milliseconds(45));
    }

private:
    static constexpr int max_steps = 1000;

    void step(Map_renderer::Label_layer& label_layer) const
    {
        m_clock.advance_microseconds(20'000);
        label_layer.start_step_animation().wait();
    }

    Case_clock m_clock { 1'000'000 };
    double m_rotation = 0;
    // The members of the layer being read.
    std::vector<std::shared_ptr<Labeling::Label_class_>> m_label_classes;
    std::int32_t m_duplicate_mode = 0;
    // None: until done.
    std::optional<int> m_steps { 0 };
};

} // namespace

void render_map_labels(const Render_case& c, Kit::Bitmap& image)
{
    Map_labels_case labels(c);
    render_map_case(c, image, labels);
}

} // namespace Render_cases
