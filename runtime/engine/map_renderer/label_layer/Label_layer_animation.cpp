// The label layer's animation steps, started from the map's pulse: fades,
// moves and turns advanced over the labels that animate, and stopping.

#include "map_renderer/label_layer/Label_layer.h"

#include "common/errors/Exception.h"
#include "labeling/engine/Label_engine_2D_.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/label_layer/label_attributes.h"
#include "map_renderer/label_layer/label_steps.h"
#include "map_renderer/symbols/Marker_symbol.h"

#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// At most one step in this many milliseconds.
constexpr double least_step_milliseconds = 15.0;

const char* const step_failure = "Exception thrown in Label_layer::step_animation_() - ";

} // namespace

// The returned task is dropped, so a pulse never waits for the step it starts.
void Label_layer::on_periodic_step(const std::shared_ptr<Display_properties>& display)
{
    Graphics_layer::on_periodic_step(display);
    start_step_animation();
}

// Runs at most one step task at a time: a call made while a step runs gets that step's task back,
// and a call with nothing to animate gets a finished one.
pplx::task<void> Label_layer::start_step_animation()
{
    {
        const std::lock_guard lock(m_animation_mutex);
        if (m_animating.empty()) {
            // While no label animates, each call restarts the clock origin and zeroes the last
            // step together. With the last step at 0, the next step's elapsed time is
            // now_milliseconds_() itself.
            m_clock_origin.store(Performance_counter::seconds());
            m_last_step.store(0);
            return pplx::task_from_result();
        }
    }
    const std::lock_guard lock(m_task_mutex);
    if (!m_step_task.is_done())
        return m_step_task;
    // The task owns a reference, so the layer outlives the step. If that is the last reference,
    // the layer ends on the worker thread, the case the thread check in stop_labeling is there
    // for.
    auto self = std::static_pointer_cast<Label_layer>(shared_from_this());
    m_step_task = pplx::create_task([self] {
        self->m_step_thread.store(std::this_thread::get_id());
        self->step_animation_();
    },
        m_cancellation.get_token());
    return m_step_task;
}

// Cancels the step and the labeling pass, then waits for both unless called from their own thread,
// where waiting would never return. Callers must not hold graphics_mutex(), which a step needs in
// order to finish.
void Label_layer::stop_labeling()
{
    m_engine->cancel();
    pplx::task<void> step;
    pplx::task<void> labeling;
    {
        // The tasks are copied here and waited for after the lock is released: step_animation_
        // takes m_task_mutex for its token, so waiting with it held would deadlock.
        const std::lock_guard lock(m_task_mutex);
        m_cancellation.cancel();
        step = m_step_task;
        labeling = m_labeling_task;
    }
    // A step or pass that ends the layer runs this from inside itself.
    const std::thread::id here = std::this_thread::get_id();
    if (m_step_thread.load() != here)
        step.wait();
    if (m_labeling_thread->load() != here)
        labeling.wait();
    const std::lock_guard lock(m_task_mutex);
    // A cancelled source stays cancelled. Without a new one, each later step would start with a
    // cancelled token and do nothing.
    m_cancellation = pplx::cancellation_token_source();
}

void Label_layer::step_animation_()
{
    const double now = now_milliseconds_();
    const double elapsed = now - m_last_step.load();
    // Returns before the last step time is stored, so short intervals add up: pulses 10 ms apart
    // give nothing on the first and a step of 20 ms on the second.
    if (elapsed < least_step_milliseconds)
        return;
    m_last_step.store(now);
    std::vector<std::int32_t> ids;
    {
        const std::lock_guard lock(m_animation_mutex);
        // Works on a copy because step_labels_ takes this mutex again to erase ended labels from
        // the set.
        ids.assign(m_animating.begin(), m_animating.end());
    }
    if (ids.empty())
        return;
    pplx::cancellation_token token = pplx::cancellation_token::none();
    {
        const std::lock_guard lock(m_task_mutex);
        // Read under the mutex because stop_labeling replaces the source.
        token = m_cancellation.get_token();
    }
    std::vector<std::int32_t> removals;
    {
        const std::lock_guard lock(graphics_mutex());
        step_labels_(ids, elapsed, token, removals);
        // Removed under the same lock: nothing else removes them meanwhile.
        for (const std::int32_t id : removals)
            if (find_graphic_(id) != nullptr)
                remove_held_graphic_(id);
    }
    mark_changed();
}

// Expects graphics_mutex() to be held and takes m_animation_mutex inside it, so no code may take
// the two in the opposite order. On cancellation the labels not yet reached stay in m_animating.
void Label_layer::step_labels_(const std::vector<std::int32_t>& ids, double elapsed,
    const pplx::cancellation_token& token, std::vector<std::int32_t>& removals)
{
    for (const std::int32_t id : ids) {
        if (token.is_canceled())
            return;
        const auto graphic = find_graphic_(id);
        // Stays true when the graphic is gone or its step throws, so such a label leaves the set
        // instead of failing again at each pulse.
        bool ended = true;
        if (graphic != nullptr) {
            try {
                ended = step_label_(*graphic, elapsed, removals);
            } catch (const Common::Exception& error) {
                std::fprintf(stderr, "%s\"%s\" @ \"%s\"\n", step_failure, error.what(), error.message().c_str());
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s\"%s\"\n", step_failure, error.what());
            }
        }
        if (ended) {
            const std::lock_guard lock(m_animation_mutex);
            m_animating.erase(id);
        }
    }
}

bool Label_layer::step_label_(Graphic& graphic, double elapsed, std::vector<std::int32_t>& removals)
{
    // The three steps run before their results are combined; calling them inside the && would hold
    // back the turn and fade until the move had ended.
    const bool moved = step_move_(graphic, elapsed);
    const bool turned = step_turn_(graphic, elapsed);
    const bool faded = step_fade_(graphic, elapsed, removals);
    return moved && turned && faded;
}

bool Label_layer::step_move_(Graphic& graphic, double elapsed)
{
    using namespace label_attributes;
    const auto step = motion_step(graphic, Common::label_mf_key, move_steps(), elapsed);
    if (!step)
        return true;
    const double from_x = read_double(graphic, Common::label_ox_key);
    const double from_y = read_double(graphic, Common::label_oy_key);
    // Computed from the stored start and end rather than the current offset, so rounding does not
    // build up. From 10 to 30, progress 0.5 gives 20.
    const double x = ease_in_out(step->progress, from_x, read_double(graphic, Common::label_nx_key) - from_x);
    const double y = ease_in_out(step->progress, from_y, read_double(graphic, Common::label_ny_key) - from_y);
    // Comes after the end points are read, since it erases the named attributes once the move is
    // done.
    end_motion_step(graphic, Common::label_mf_key, Common::first_label_key_set(), *step);
    if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(&graphic))
        graphic_2D->set_marker_offset(x, y);
    return step->done;
}

bool Label_layer::step_turn_(Graphic& graphic, double elapsed)
{
    using namespace label_attributes;
    const auto step = motion_step(graphic, Common::label_rf_key, rotate_steps(), elapsed);
    if (!step)
        return true;
    const double angle = turned_angle(read_double(graphic, Common::label_oa_key),
        read_double(graphic, Common::label_na_key), step->progress, m_pass_rotation.load());
    end_motion_step(graphic, Common::label_rf_key, Common::second_label_key_set(), *step);
    // The angle arrives in the half circles around 0 and is passed on as 0 to 360: -90 becomes
    // 270.
    if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(&graphic))
        graphic_2D->rotate_to(static_cast<float>(angle < 0 ? angle + 360 : angle), { 0, 0 });
    return step->done;
}

// Returns true when no fade runs or this step ends it. The fade's whole state is kept in the one
// flags word, which is rewritten at each step.
bool Label_layer::step_fade_(Graphic& graphic, double elapsed, std::vector<std::int32_t>& removals)
{
    const std::uint32_t word = label_attributes::read_uint32(graphic, Common::label_flags_key);
    if ((word & fade_word::fading) == 0)
        return true;
    const bool out = (word & fade_word::target_visible) == 0;
    const float full = label_attributes::read_float(graphic, Common::label_o_key);
    const std::uint32_t prior = (word & fade_word::elapsed_mask) >> fade_word::elapsed_shift;
    const Fade_step step = fade_step(graphic.alpha(), full, out, word & fade_word::length_mask, prior, elapsed);
    if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(&graphic))
        graphic_2D->update_alpha(step.opacity);
    const std::uint32_t flags = word & ~fade_word::elapsed_mask;
    // The end is judged by the opacity reached, not by time. Fading in stops at the whole byte, so
    // a full opacity of 200.7 ends at 200.
    const bool running = out ? step.opacity != 0 : step.opacity < whole_opacity(full);
    if (running) {
        const std::uint32_t elapsed_bits = (step.elapsed << fade_word::elapsed_shift) & fade_word::elapsed_mask;
        graphic.set_attribute(Common::label_flags_key, Variant(flags | elapsed_bits));
        return false;
    }
    // Clears the elapsed time along with the fading flag, so a later fade starts from the current
    // opacity. The length and target flags stay.
    graphic.set_attribute(Common::label_flags_key, Variant(flags & ~fade_word::fading));
    if ((word & fade_word::remove_when_faded) != 0)
        removals.push_back(graphic.id());
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
