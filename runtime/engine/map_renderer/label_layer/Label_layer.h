#pragma once

#include "geometry/base/Envelope_2D.h"
#include "labeling/engine/Label_layer_interface.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"

#include <pplx/pplxcancellation_token.h>
#include <pplx/pplxtasks.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace Vexa_runtimecore::Labeling {
class Label_engine_2D_;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Graphic;
class Text_symbol;

// The map's layer of labels: one point graphic per label the label engine
// placed, drawn with a text symbol whose offset, angle and opacity carry the
// placement. It owns the engine and is its callback interface.
//
// Each frame it decides whether the visible extent changed enough to place
// labels again, hands the engine the new extent and runs the engine's pass
// on a worker task, one at a time. Label changes do not jump: new labels
// fade in, hidden or removed ones fade out, and labels slide and turn to
// new offsets and angles, in steps started from the map's pulse. A label's
// state lives in its graphic's attributes (label_attributes.h).
class Label_layer : public Graphics_layer, public Labeling::Label_layer_interface<2>
{
public:
    // Initialised, not yet bound.
    static std::shared_ptr<Label_layer> create();
    // Stops labeling first: no pass or step outlives the layer it calls.
    ~Label_layer() override;

    const std::shared_ptr<Labeling::Label_engine_2D_>& engine() const { return m_engine; }

    // The engine's callbacks, from its labeling pass. Every one but
    // add_label does nothing for an id the layer does not hold.
    std::int32_t add_label(const std::string& text, const Labeling::Label_class& label_class,
        const Labeling::Render_position<2>& position) override;
    void set_label_anchor(std::int32_t id, Geometry::Point_2D point) override;
    void set_label_offset(std::int32_t id, Geometry::Point_2D offset) override;
    void set_label_text(std::int32_t id, const std::string& text) override;
    void set_label_angle(std::int32_t id, double angle) override;
    void set_label_glyphs(std::int32_t id, const std::vector<Labeling::Glyph_placement>& glyphs) override;
    void set_label_visible(std::int32_t id, bool visible) override;
    // Clamped to [0, 1], NaN as 1: the value comes from layer JSON.
    void set_label_opacity(std::int32_t id, double opacity) override;
    void set_label_min_scale(std::int32_t id, double scale) override;
    void set_label_max_scale(std::int32_t id, double scale) override;
    void remove_label(std::int32_t id) override;
    std::uint8_t fade_steps() const override { return m_fade_steps.load(); }
    void set_fade_steps(std::uint8_t steps) override { m_fade_steps.store(steps); }
    std::uint8_t move_steps() const override { return m_move_steps.load(); }
    void set_move_steps(std::uint8_t steps) override { m_move_steps.store(steps); }
    std::uint8_t rotate_steps() const override { return m_rotate_steps.load(); }
    void set_rotate_steps(std::uint8_t steps) override { m_rotate_steps.store(steps); }
    using Graphics_layer::set_label_max_scale;
    using Graphics_layer::set_label_min_scale;

    // Graphics fade in when added and out before they are removed or hidden.
    std::int32_t add_graphic(std::shared_ptr<Graphic> graphic) override;
    void remove_graphic(std::int32_t id) override;
    // A label fading out counts as hidden.
    bool is_graphic_visible(std::int32_t id) const override;
    void set_graphic_visible(std::int32_t id, bool visible) override;

    // Work queued for the engine asks for a frame too: passes start from
    // draw.
    bool prepare(std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display) override;
    // Decides on a labeling pass, then draws as a graphics layer.
    void draw(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display) override;
    // The map's pulse: the hit tests, then the next animation step.
    void on_periodic_step(const std::shared_ptr<Display_properties>& display) override;
    // Starts an animation step unless one still runs; the step started or
    // running, a completed one when nothing animates.
    pplx::task<void> start_step_animation();
    // Cancels the running pass and step and waits for both.
    void stop_labeling();
    // Waits for the running labeling pass, which drains the engine's queue.
    void wait_for_labeling() const;
    // Whether a fade, move or turn is in progress.
    bool is_animating() const;

    // Whether passes may start while the map moves, and how long the extent
    // must have been dirty first (milliseconds) while it does.
    void set_relabel_while_moving(bool relabel) { m_relabel_while_moving = relabel; }
    void set_navigation_delay(float milliseconds) { m_navigation_delay = milliseconds; }
    void set_interaction_delay(float milliseconds) { m_interaction_delay = milliseconds; }

    void on_unbind() override;
    void on_graphics_release() override;

private:
    Label_layer();

    // The text symbol a label class draws with, cloned for one label.
    static std::shared_ptr<Text_symbol> label_symbol(const Labeling::Label_class& label_class);
    // With the graphics mutex held.
    void fade_label_(bool visible, bool hidden_on_request, Graphic& graphic);
    void animate_offset(std::int32_t id, Geometry::Point_2D target);
    void animate_angle(std::int32_t id, double angle);
    void store_scale_limit_(std::int32_t id, const char* name, double scale);
    // Applies `change` to the label's text symbol under the graphics mutex;
    // when it reports a change the symbol is set again, so that the label
    // is drawn anew.
    void change_label_symbol_(std::int32_t id, const std::function<bool(Text_symbol&)>& change);
    void update_scale_thresholds_(float limit, float scale);
    void apply_scale_range_(float scale);
    void join_animating_set_(std::int32_t id);
    // The start value of a move or turn: the animation clock's time.
    float animation_start_value_() const;
    // The relabeling decision of one frame.
    void decide_relabel_(const Display_properties& display);
    void relabel_(const Display_properties& display, const Geometry::Envelope_2D& extent, float scale);
    void start_pass_();
    bool labeling_done_() const;
    void step_animation_();
    void step_labels_(const std::vector<std::int32_t>& ids, double elapsed, const pplx::cancellation_token& token,
        std::vector<std::int32_t>& removals);
    // One label's step: whether its animations have all ended.
    bool step_label_(Graphic& graphic, double elapsed, std::vector<std::int32_t>& removals);
    bool step_move_(Graphic& graphic, double elapsed);
    bool step_turn_(Graphic& graphic, double elapsed);
    bool step_fade_(Graphic& graphic, double elapsed, std::vector<std::int32_t>& removals);
    double now_milliseconds_() const;

    std::shared_ptr<Labeling::Label_engine_2D_> m_engine;

    // Relabeling, touched by draw only.
    double m_dirty_since;
    bool m_relabel_while_moving = true;
    float m_navigation_delay = 200.0f;
    float m_interaction_delay = 200.0f;
    Geometry::Envelope_2D m_pass_extent;
    bool m_dirty = true;
    // Read by the steps too.
    std::atomic<float> m_pass_rotation { 0.0f };
    // The scale of the last frame, and the nearest label scale limits below
    // and above it (0 none); the labeling thread reads the one and raises
    // the others.
    std::atomic<float> m_last_scale { 0.0f };
    std::atomic<float> m_threshold_below { 0.0f };
    std::atomic<float> m_threshold_above { 0.0f };

    // The animation clock: seconds at its origin, milliseconds of the last
    // step since then.
    std::atomic<double> m_clock_origin;
    std::atomic<double> m_last_step { 0.0 };
    std::atomic<std::uint8_t> m_fade_steps { 18 };
    std::atomic<std::uint8_t> m_move_steps { 0 };
    std::atomic<std::uint8_t> m_rotate_steps { 0 };

    // Guards the two task slots and the cancellation source.
    mutable std::mutex m_task_mutex;
    pplx::cancellation_token_source m_cancellation;
    pplx::task<void> m_step_task;
    pplx::task<void> m_labeling_task;
    // The thread of the last step, whose captured reference may be the
    // layer's last: its destructor must not wait for the step it runs in.
    std::atomic<std::thread::id> m_step_thread {};
    // The thread running a pass, shared with the pass, which may outlive
    // the layer by its last instructions; a pass that ends the layer from
    // inside must not wait for itself.
    std::shared_ptr<std::atomic<std::thread::id>> m_labeling_thread
        = std::make_shared<std::atomic<std::thread::id>>();

    // Taken inside the graphics mutex, never the other way round.
    mutable std::mutex m_animation_mutex;
    std::unordered_set<std::int32_t> m_animating;
};

} // namespace Vexa_runtimecore::Map_renderer
