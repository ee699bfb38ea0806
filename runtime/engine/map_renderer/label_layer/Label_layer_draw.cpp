// The label layer's frame: whether the visible extent calls for a labeling
// pass, the pass on a worker task, and the labels' scale ranges.

#include "map_renderer/label_layer/Label_layer.h"

#include "common/errors/Exception.h"
#include "common/threads/Scheduler_registry.h"
#include "labeling/engine/Label_engine_2D_.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/label_layer/label_attributes.h"
#include "map_renderer/labels/Label_extent_2D.h"

#include <cmath>
#include <cstdio>
#include <thread>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// A running pass is cancelled and the new extent queued behind it once the
// extent has been changing this long.
constexpr double pass_restart_milliseconds = 150.0;
// Scale differences up to this size do not count as a zoom.
constexpr float label_scale_tolerance = 0.001f;

const char* const pass_failure = "Exception thrown in Label_layer::start_pass_() - ";

Geometry::Envelope_2D normalised_extent(Geometry::Envelope_2D box)
{
    normalise_box(box);
    return box;
}

// Two empty boxes are equal; otherwise the comparison is exact, so the smallest pan makes the
// labels dirty.
bool same_pass_extent(const Geometry::Envelope_2D& a, const Geometry::Envelope_2D& b)
{
    if (a.is_empty() || b.is_empty())
        return a.is_empty() && b.is_empty();
    return a.xmin == b.xmin && a.ymin == b.ymin && a.xmax == b.xmax && a.ymax == b.ymax;
}

// Scales are denominators, so min_scale is the larger number. With min 50000 and max 10000, a
// scale of 20000 is visible and 60000 is not; both limits are inclusive.
bool label_visible_at(float scale, float min_scale, float max_scale)
{
    // A limit of 0 or less is none: the engine sends -1 for a label without.
    return (min_scale <= 0 || min_scale >= scale) && (max_scale <= 0 || max_scale <= scale);
}

} // namespace

bool Label_layer::prepare(
    std::shared_ptr<Render_properties>& render_properties, const std::shared_ptr<Display_properties>& display)
{
    const bool needs_frame = Graphics_layer::prepare(render_properties, display);
    // Asks for a frame when commands wait and no pass runs, because start_pass_ is reached only
    // through draw. While a pass runs, asking would gain nothing.
    return needs_frame || (m_engine->has_pending_commands() && labeling_done_());
}

void Label_layer::draw(const std::shared_ptr<HAL::Device>& device,
    const std::shared_ptr<Render_properties>& render_properties, const std::shared_ptr<Display_properties>& display)
{
    if (display != nullptr)
        decide_relabel_(*display);
    Graphics_layer::draw(device, render_properties, display);
}

// Runs once per drawn frame. It marks the labels dirty when the extent changes, decides whether to
// queue a new view now or later, fades labels that cross a scale limit, and starts a pass if one
// is due.
void Label_layer::decide_relabel_(const Display_properties& display)
{
    const auto [low, high] = display.visible_bounds();
    const Geometry::Envelope_2D extent = normalised_extent({ low.x, low.y, high.x, high.y });
    // Kept so that m_dirty_since is set only when the labels turn dirty, not on each frame of a
    // long movement.
    const bool was_dirty = m_dirty;
    if (!same_pass_extent(extent, m_pass_extent))
        m_dirty = true;
    const auto scale = static_cast<float>(display.scale);
    const float last_scale = m_last_scale.exchange(scale);
    const bool scale_changed = std::abs(scale - last_scale) > label_scale_tolerance;
    // The first frame has no scale to change from: it is no zoom, and it
    // places the labels of the view at once.
    const bool zooming = scale_changed && last_scale != 0;
    const bool navigating = display.animation_count > 0;
    const bool moving = navigating || display.interacting;

    bool relabel = false;
    if (m_dirty && !zooming) {
        if (!was_dirty)
            m_dirty_since = Performance_counter::seconds();
        const double dirty_for = (Performance_counter::seconds() - m_dirty_since) * 1000.0;
        // relabel_ restarts the dirty time, so during a steady movement passes are queued no more
        // often than the delay. When the map is both navigating and interacting, passing either
        // delay is enough.
        if (navigating && m_relabel_while_moving && dirty_for > m_navigation_delay)
            relabel = true;
        else if (display.interacting && m_relabel_while_moving && dirty_for > m_interaction_delay)
            relabel = true;
        else if (!moving)
            relabel = labeling_done_() || dirty_for > pass_restart_milliseconds;
    } else if (m_dirty) {
        if (!was_dirty)
            m_dirty_since = Performance_counter::seconds();
        // A zoom stops the running pass; the next stable frame starts one.
        m_engine->cancel();
    }
    if (scale_changed) {
        const float below = m_threshold_below.load();
        const float above = m_threshold_above.load();
        // The thresholds are the nearest label limits on each side of the scale, so the labels are
        // walked only when one is crossed. They are zeroed first because update_scale_thresholds_
        // can only draw them closer.
        if ((below != 0 && below > scale) || (above != 0 && scale > above)) {
            m_threshold_below.store(0);
            m_threshold_above.store(0);
            apply_scale_range_(scale);
        }
    }
    if (relabel)
        relabel_(display, extent, scale);
    // Called on each frame, not only after relabel_, so commands queued while an earlier pass ran
    // are picked up once it is done.
    start_pass_();
}

// Cancels the running pass and hands the engine the new view; start_pass_ then processes it. The
// dirty state is cleared even if the engine finds the view not new.
void Label_layer::relabel_(const Display_properties& display, const Geometry::Envelope_2D& extent, float scale)
{
    m_engine->cancel();
    m_dirty_since = Performance_counter::seconds();
    m_dirty = false;
    m_pass_extent = extent;
    // The undivided extent stands if the map does not wrap or the split returns no pieces.
    Region_pair regions = Region_pair::of(extent);
    const bool wraps = display.wrap_around;
    if (wraps) {
        const auto pieces = split_at_antimeridian(extent, display.world_width);
        if (pieces.size() >= 2)
            regions = Region_pair::of(normalised_extent(pieces[0]), normalised_extent(pieces[1]));
        else if (pieces.size() == 1)
            regions = Region_pair::of(normalised_extent(pieces[0]));
    }
    const auto rotation = static_cast<float>(display.rotation);
    // Kept for step_turn_, which needs the rotation the labels were placed with.
    m_pass_rotation.store(rotation);
    // A world width of -1 tells Label_extent_2D that the map does not wrap.
    const auto pass_extent = std::make_shared<const Label_extent_2D>(
        regions, scale, display.resolution, rotation, wraps ? display.world_width : -1.0);
    if (m_engine->is_new_view(pass_extent))
        m_engine->set_view(pass_extent);
}

// Starts a pass only if commands wait and the last pass is done, so two passes never run in the
// engine together through here.
void Label_layer::start_pass_()
{
    const std::lock_guard lock(m_task_mutex);
    if (!m_engine->has_pending_commands() || !m_labeling_task.is_done())
        return;
    // The task holds the engine, not the layer: the layer's destructor
    // waits for it instead.
    auto engine = m_engine;
    auto thread = m_labeling_thread;
    m_labeling_task = pplx::create_task(
        [engine, thread] {
            thread->store(std::this_thread::get_id());
            // An exception left in the task would be thrown again by wait() in stop_labeling or
            // wait_for_labeling.
            try {
                engine->process();
            } catch (const Common::Exception& error) {
                std::fprintf(stderr, "%s\"%s\" @ \"%s\"\n", pass_failure, error.what(), error.message().c_str());
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s\"%s\"\n", pass_failure, error.what());
            }
            // Worker threads are reused, so a stale id could make stop_labeling take a later,
            // unrelated task for the pass and skip the wait.
            thread->store(std::thread::id());
        },
        pplx::task_options(Common::get_background_scheduler()));
}

bool Label_layer::labeling_done_() const
{
    const std::lock_guard lock(m_task_mutex);
    return m_labeling_task.is_done();
}

// Waits without cancelling, and on a copy of the task, so the mutex stays free for labeling_done_
// and start_pass_ meanwhile.
void Label_layer::wait_for_labeling() const
{
    pplx::task<void> task;
    {
        const std::lock_guard lock(m_task_mutex);
        task = m_labeling_task;
    }
    task.wait();
}

// Keeps the largest limit under the scale and the smallest above it, with 0 for none. At scale
// 20000, limits of 10000, 15000 and 50000 leave 15000 below and 50000 above.
void Label_layer::update_scale_thresholds_(float limit, float scale)
{
    if (scale > limit || scale == 0) {
        const float below = m_threshold_below.load();
        m_threshold_below.store(below == 0 ? limit : std::max(below, limit));
    } else if (limit > scale) {
        const float above = m_threshold_above.load();
        m_threshold_above.store(above == 0 ? limit : std::min(above, limit));
    }
}

void Label_layer::apply_scale_range_(float scale)
{
    const std::lock_guard lock(graphics_mutex());
    for (const auto& [id, graphic] : held_graphics_()) {
        const std::uint32_t word = label_attributes::read_uint32(*graphic, Common::label_flags_key);
        // Labels on their way out or hidden on request must not be brought back by a scale change.
        if ((word & (fade_word::remove_when_faded | fade_word::hidden_on_request)) != 0)
            continue;
        const float min_scale = label_attributes::read_float(*graphic, Common::label_min_scale_key);
        const float max_scale = label_attributes::read_float(*graphic, Common::label_max_scale_key);
        const bool visible = label_visible_at(scale, min_scale, max_scale);
        // Compares with the fade's target, not the current opacity, so a label already fading the
        // right way is not restarted.
        if (visible != ((word & fade_word::target_visible) != 0))
            fade_label_(visible, false, *graphic);
        for (const float limit : { min_scale, max_scale })
            if (limit > 0)
                update_scale_thresholds_(limit, scale);
    }
}

void Label_layer::on_unbind()
{
    // Stopped before the base class unbinds, so that a step or pass on another thread has ended by
    // then. on_graphics_release keeps the same order.
    stop_labeling();
    Graphics_layer::on_unbind();
}

void Label_layer::on_graphics_release()
{
    stop_labeling();
    Graphics_layer::on_graphics_release();
}

} // namespace Vexa_runtimecore::Map_renderer
