// Kind "map/labels": a map/graphics case whose graphics layers may carry
// "labeling_info" (an array of label class JSON, labelled by the map's own
// label engine and drawn by its label layer), turned by "rotation" degrees
// (default 0). "steps" is the number of 20 ms label steps run after the first
// labeling pass before the frame is read (default 0), or "done": passes
// finished and every fade and move complete. The graphics clock is the
// case's own, moved only by the steps, so fades end the same way on every
// run.
#include "case_clock.h"
#include "kinds.h"
#include "map_case.h"

#include "common/json/JSON_string.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/label_layer/Label_layer.h"
#include "map_renderer/map/Map.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>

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

class Map_labels_case : public Map_case_labels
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

    double rotation() const override { return m_rotation; }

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
    // None: until done.
    std::optional<int> m_steps { 0 };
};

} // namespace

void render_map_labels(const Render_case& c, Kit::Bitmap& image)
{
    Map_labels_case labels(c);
    render_map_case(c, image, &labels);
}

} // namespace Render_cases
