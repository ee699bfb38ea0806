// Building the graphics layer's drawing: the queue of graphics waiting for
// their sequences, the background task that drains it in time-boxed
// batches, the graphic buffer, and binding to a map.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/graphics_api.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Symbol_resource_listener.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/shaders/Shaders_manager.h"
#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Picture_fill_symbol.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Text_symbol.h"

#include <algorithm>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double batch_seconds = 0.020;
// While its content changes, the buffer asks for a frame at most this often.
constexpr double buffer_redraw_interval_ms = 40.0;

} // namespace

void Graphics_layer::set_async_sequence_updates(bool asynchronous)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_async_sequence_updates = asynchronous ? 1 : 0;
}

bool Graphics_layer::has_pending_updates() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return !m_sequence_update_queue.empty();
}

void Graphics_layer::queue_sequence_update_(const std::shared_ptr<Graphic>& graphic, std::int32_t mode)
{
    // An unbound layer builds every graphic once it is bound.
    if (m_sp_graphic_buffer == nullptr)
        return;
    if (m_async_sequence_updates == 0) {
        update_graphic_sequences_(graphic, update_full);
        mark_changed();
        return;
    }
    const auto [found, inserted] = m_sequence_update_modes.emplace(graphic->id(), mode);
    if (inserted)
        m_sequence_update_queue.push_back(graphic);
    else if (mode == update_full)
        found->second = update_full;
    if (!m_sequence_task_active)
        start_sequence_update_task_();
}

void Graphics_layer::cancel_sequence_update_(const Graphic& graphic)
{
    if (m_sequence_update_modes.erase(graphic.id()) == 0)
        return;
    for (auto queued = m_sequence_update_queue.begin(); queued != m_sequence_update_queue.end(); ++queued) {
        if (queued->get() == &graphic) {
            m_sequence_update_queue.erase(queued);
            return;
        }
    }
}

void Graphics_layer::start_sequence_update_task_()
{
    m_sequence_task_active = true;
    // The task keeps the layer alive until its batch has finished.
    auto self = std::static_pointer_cast<Graphics_layer>(shared_from_this());
    m_sequence_update_task = pplx::create_task([self]() -> std::uint8_t {
        self->sequence_update_task_();
        return 0;
    });
}

void Graphics_layer::sequence_update_task_()
{
    const char* const failure = "Exception thrown in Graphics_layer::sequence_update_task_() - ";
    m_batch_thread.store(std::this_thread::get_id());
    try {
        sequence_update_batch_();
    } catch (const Common::Exception& error) {
        std::fprintf(stderr, "%s\"%s\" @ \"%s\"\n", failure, error.what(), error.message().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\"%s\"\n", failure, error.what());
    }
    m_batch_thread.store(std::thread::id());
    // After a failure too: what is still queued must not wait for an
    // unrelated edit.
    const std::lock_guard lock(m_graphics_mutex);
    if (!m_sequence_update_queue.empty() && m_sp_graphic_buffer != nullptr)
        start_sequence_update_task_();
    else
        m_sequence_task_active = false;
}

void Graphics_layer::sequence_update_batch_()
{
    // The layer stays in use for the batch, without a hold on the map: a map
    // whose last owner were this task would wait for it in its destructor.
    if (!begin_use())
        return;
    struct Use_end
    {
        Graphics_layer& layer;
        ~Use_end() { layer.end_use(); }
    } const use_end { *this };
    const std::lock_guard lock(m_graphics_mutex);
    if (m_sp_graphic_buffer == nullptr)
        return;
    const double start = Performance_counter::seconds();
    bool first = true;
    while (!m_sequence_update_queue.empty() && (first || Performance_counter::seconds() - start < batch_seconds)) {
        first = false;
        const std::shared_ptr<Graphic> graphic = m_sequence_update_queue.front();
        const std::int32_t mode = m_sequence_update_modes.emplace(graphic->id(), update_none).first->second;
        update_graphic_sequences_(graphic, mode);
        m_sequence_update_modes.erase(graphic->id());
        m_sequence_update_queue.pop_front();
        if (m_sp_graphic_buffer->index_overflow()) {
            m_sequence_update_modes.clear();
            m_sequence_update_queue.clear();
            std::fputs("Graphics_layer::sequence_update_batch_(), overflow!\n", stderr);
        }
    }
    mark_changed();
}

std::shared_ptr<Symbol> Graphics_layer::symbol_for_graphic_(const Graphic& graphic) const
{
    if (graphic.selected() && m_sp_selection_symbol != nullptr)
        return m_sp_selection_symbol;
    if (graphic.symbol() != nullptr)
        return graphic.symbol();
    return m_sp_renderer != nullptr ? m_sp_renderer->symbol_for_graphic(&graphic) : nullptr;
}

Geometry::Point_2D Graphics_layer::marker_pivot_(const Symbol* symbol) const
{
    // Markers turning round their origin turn about their offset point.
    // Texts are left out: their labels add what they are given to their own
    // offsets, and turn about the sum.
    const auto* marker = dynamic_cast<const Marker_symbol*>(symbol);
    if (m_marker_rotation_mode == 0 && marker != nullptr && dynamic_cast<const Text_symbol*>(marker) == nullptr)
        return { marker->xoffset(), marker->yoffset() };
    return { 0, 0 };
}

void Graphics_layer::update_graphic_sequences_(const std::shared_ptr<Graphic>& graphic, std::int32_t mode)
{
    auto* graphic_2D = dynamic_cast<Graphic_2D*>(graphic.get());
    if (graphic_2D == nullptr)
        return;
    const float angle = m_sp_renderer != nullptr ? m_sp_renderer->rotation_for_graphic(graphic.get()) : 0.0f;
    const std::shared_ptr<Symbol> symbol = symbol_for_graphic_(*graphic);
    Geometry::Point_2D marker_offset { 0, 0 };
    if (symbol != nullptr) {
        // A picture still on its way is drawn with a stand-in until
        // symbol_resources_ready.
        if (const auto pipeline = m_wp_pipeline.lock())
            pipeline->request_symbol_images(symbol, m_sp_symbol_listener);
        marker_offset = marker_pivot_(symbol.get());
    }
    graphic_2D->set_labels_visible(m_graphic_labels_visible);
    const double frame_width = m_wrap_around ? m_world_width : -1.0;
    if (mode == update_full) {
        if (m_sp_sequence_factory == nullptr)
            m_sp_sequence_factory = Sequence_factory::create(m_sp_graphic_buffer, frame_width, m_resolution, 1);
        graphic_2D->generate_sequences(*m_sp_sequence_factory, symbol, marker_offset, angle);
    } else if (mode == update_scale_refresh) {
        if (m_sp_scale_sequence_factory == nullptr)
            m_sp_scale_sequence_factory = Sequence_factory::create(m_sp_graphic_buffer, frame_width, m_resolution, 0);
        graphic_2D->refresh_scale_dependent_sequences(*m_sp_scale_sequence_factory, symbol, marker_offset, angle);
    }
    // New sequences show or hide by the layer's time extent.
    if (m_time_aware && mode != update_none)
        graphic_2D->update_time_visibility(m_time_extent, m_start_time_field, m_end_time_field, m_time_offset);
}

void Graphics_layer::release_graphic_sequences_(Graphic& graphic) const
{
    if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(&graphic))
        graphic_2D->release_sequences();
}

void Graphics_layer::create_graphic_buffer_()
{
    if (m_sp_graphic_buffer != nullptr) {
        m_sequence_update_modes.clear();
        m_sequence_update_queue.clear();
        const bool overflowed = m_sp_graphic_buffer->index_overflow();
        m_sp_graphic_buffer->clear();
        for (const auto& [id, graphic] : m_graphics)
            release_graphic_sequences_(*graphic);
        for (const auto& graphic : m_companion_graphics)
            release_graphic_sequences_(*graphic);
        m_sp_sequence_factory.reset();
        m_sp_scale_sequence_factory.reset();
        if (overflowed) {
            m_index_mode = 0;
            std::fputs("Fall back to using vertex buffers\n", stderr);
        }
    }
    const auto map = get_map();
    if (map == nullptr || map->vector_pipeline() == nullptr) {
        m_sp_graphic_buffer.reset();
        return;
    }
    // Kind 1, and every kind under Direct3D 9, draws through a plain buffer;
    // the graphics API reads as OpenGL ES while none was chosen.
    const bool immediate = m_buffer_kind != 1 && m_buffer_kind != 0 && HAL::graphics_api() != 2;
    m_sp_graphic_buffer = Graphic_buffer::create(map->vector_pipeline(), m_index_mode, immediate);
    m_wp_pipeline = map->vector_pipeline();
    if (m_sp_symbol_listener == nullptr)
        m_sp_symbol_listener
            = std::make_shared<Symbol_resource_listener>(std::static_pointer_cast<Graphics_layer>(shared_from_this()));
    m_sp_graphic_buffer->set_throttle_interval(buffer_redraw_interval_ms);
    // Sequences are built relative to this origin until the first prepare
    // moves it to the view's.
    m_buffer_origin = { 0, 0 };
    m_sp_graphic_buffer->set_origin(0, 0);
}

void Graphics_layer::refresh_all_graphics_()
{
    m_sequence_update_modes.clear();
    m_sequence_update_queue.clear();
    for (const auto& [id, graphic] : m_graphics)
        queue_sequence_update_(graphic, update_full);
    build_companion_graphics_(update_full);
}

void Graphics_layer::build_companion_graphics_(std::int32_t mode)
{
    // Built here rather than queued: the queue knows graphics by id, and
    // companions have none.
    if (m_sp_graphic_buffer == nullptr)
        return;
    for (const auto& graphic : m_companion_graphics) {
        if (mode == update_full || graphic->scale_dependent())
            update_graphic_sequences_(graphic, mode);
    }
    mark_changed();
}

void Graphics_layer::set_companion_graphic_(const std::shared_ptr<Graphic>& graphic)
{
    if (std::find(m_companion_graphics.begin(), m_companion_graphics.end(), graphic) == m_companion_graphics.end())
        m_companion_graphics.push_back(graphic);
    if (m_sp_graphic_buffer == nullptr)
        return;
    update_graphic_sequences_(graphic, update_full);
    mark_changed();
}

void Graphics_layer::remove_companion_graphic_(const std::shared_ptr<Graphic>& graphic)
{
    const auto found = std::find(m_companion_graphics.begin(), m_companion_graphics.end(), graphic);
    if (found == m_companion_graphics.end())
        return;
    release_graphic_sequences_(**found);
    m_companion_graphics.erase(found);
    mark_changed();
}

bool Graphics_layer::on_bind()
{
    const auto map = get_map();
    if (map == nullptr || map->vector_pipeline() == nullptr)
        return false;
    {
        const std::lock_guard lock(m_graphics_mutex);
        create_graphic_buffer_();
        for (const auto& [id, graphic] : m_graphics) {
            set_selection_symbol_in_use_(*graphic);
            queue_sequence_update_(graphic, update_full);
        }
        build_companion_graphics_(update_full);
    }
    notify(Labelable::bound);
    mark_changed();
    return true;
}

void Graphics_layer::on_graphics_release()
{
    // The batch's own scope may end in an unbind: it must not wait for
    // itself.
    if (m_batch_thread.load() == std::this_thread::get_id())
        return;
    for (;;) {
        pplx::task<std::uint8_t> task;
        {
            const std::lock_guard lock(m_graphics_mutex);
            task = m_sequence_update_task;
            // A layer never bound has no task: there is nothing to wait for.
            if (task == pplx::task<std::uint8_t>() || (!m_sequence_task_active && task.is_done()))
                return;
        }
        task.wait();
        const std::lock_guard lock(m_graphics_mutex);
        if (!m_sequence_task_active && task == m_sequence_update_task)
            return;
    }
}

void Graphics_layer::on_unbind()
{
    std::shared_ptr<Graphic_buffer> buffer;
    bool on_gpu = false;
    {
        const std::lock_guard lock(m_graphics_mutex);
        // No task starts once the buffer is gone.
        buffer = std::move(m_sp_graphic_buffer);
        on_gpu = m_hardware_ready;
        m_sequence_update_modes.clear();
        m_sequence_update_queue.clear();
        m_sp_sequence_factory.reset();
        m_sp_scale_sequence_factory.reset();
    }
    // Outside the graphics lock: unregistering removes the label source's
    // listener, which takes it.
    notify(Labelable::unbound);
    on_graphics_release();
    drain_requests(m_render_queue, true, [](Hit_test_request_details&) {});
    drain_requests(pending_requests, true, [](Hit_test_request_details&) {});
    if (buffer == nullptr)
        return;
    if (const auto map = get_map()) {
        // A buffer never drawn, or whose graphics were released, holds
        // nothing on the GPU for a frame to free.
        if (on_gpu)
            map->dispose(buffer);
        if (const auto& pipeline = map->vector_pipeline(); pipeline && pipeline->shaders_manager())
            pipeline->shaders_manager()->request_reset();
    }
}

bool Graphics_layer::init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device)
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_sp_graphic_buffer != nullptr && m_sp_graphic_buffer->initialize(device);
}

void Graphics_layer::symbol_resources_ready(const std::shared_ptr<Symbol>& symbol)
{
    const std::lock_guard lock(m_graphics_mutex);
    Glyph_key key {};
    if (const auto* marker = dynamic_cast<const Picture_marker_symbol*>(symbol.get()))
        key = Sequence_factory::picture_texture_key(*marker);
    else if (const auto* fill = dynamic_cast<const Picture_fill_symbol*>(symbol.get()))
        key = Sequence_factory::picture_fill_texture_key(*fill);
    else
        throw Common::Internal_error_exception("Uknown symbol type", Common::facility_map_rendering);
    for (const auto& [id, graphic] : m_graphics) {
        const auto* graphic_2D = dynamic_cast<const Graphic_2D*>(graphic.get());
        if (graphic_2D != nullptr && graphic_2D->sequences() != nullptr
            && graphic_2D->sequences()->has_placeholder_for(key))
            queue_sequence_update_(graphic, update_full);
    }
}

} // namespace Vexa_runtimecore::Map_renderer
