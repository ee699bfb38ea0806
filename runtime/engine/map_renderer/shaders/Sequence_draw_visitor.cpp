/*
 * Draws the runs of a graphic buffer, once per visible copy of the world. begin() keeps the
 * buffer's owner and vertices, the base class collects runs through accepts() and can_join(), and
 * end() starts the drawing. The current shaders, pass, texture and filter are remembered between
 * runs, so a texture is bound again only on a change. finish_drawing() clears that memory before
 * the runs are unbound.
 */
#include "map_renderer/shaders/Sequence_draw_visitor.h"

#include "hal/resources/Texture.h"
#include "hal/resources/Vertex_buffer.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Sequence_draw_context.h"
#include "map_renderer/sequences/Sequence_runs.h"
#include "map_renderer/sequences/vertex_layout.h"
#include "map_renderer/shaders/Sequence_shaders.h"
#include "map_renderer/textures/Texture_mosaic.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The sequences' area kind: no halo pass.
constexpr int area_type = 3;
// Values for set_filter(); the unset state 2 of filtering_ must differ from both.
constexpr int nearest_filter = 0;
constexpr int linear_filter = 1;

} // namespace

Sequence_draw_visitor::Sequence_draw_visitor(float world_width_px, std::shared_ptr<HAL::Device> device,
    std::shared_ptr<Display_properties> display_state, std::string key)
    : Sequence_run_visitor(std::move(key))
    , device_(std::move(device))
    , display_state_(std::move(display_state))
    , world_width_px_(world_width_px)
{ }

// Uses new because the constructor is protected and out of reach for make_shared.
std::shared_ptr<Sequence_draw_visitor> Sequence_draw_visitor::create(
    float world_width_px, std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state)
{
    return std::shared_ptr<Sequence_draw_visitor>(
        new Sequence_draw_visitor(world_width_px, std::move(device), std::move(display_state)));
}

bool Sequence_draw_visitor::begin(const std::shared_ptr<Graphic_buffer>& buffer)
{
    owner_ = buffer->owner_context();
    vertex_buffer_ = buffer->vertex_buffer();
    return Sequence_run_visitor::begin(buffer);
}

// Drawing comes after the base call and works on what runs() then holds. draw_runs() is virtual,
// so picking replaces the drawing but keeps this order.
void Sequence_draw_visitor::end()
{
    Sequence_run_visitor::end();
    draw_runs();
}

bool Sequence_draw_visitor::accepts(int, const std::shared_ptr<Sequence>& sequence)
{
    return sequence->visible();
}

// A run is set up from its head alone, so sequences that need different state must not share one:
// angles 0 and 90, for instance, need different offset matrices.
bool Sequence_draw_visitor::can_join(const std::shared_ptr<Sequence>& head, const std::shared_ptr<Sequence>& sequence)
{
    // A NaN rotation never equals, so such sequences run alone.
    return head->texture_source() == sequence->texture_source() && head->shader_family() == sequence->shader_family()
        && head->rotates_with_map() == sequence->rotates_with_map() && head->rotation() == sequence->rotation()
        && head->pixel_aligned() == sequence->pixel_aligned() && head->draws_halo() == sequence->draws_halo();
}

void Sequence_draw_visitor::finish_runs(Sequence_runs& runs)
{
    runs.finish(device_);
}

// Buffer size divided by the vertex stride, rounded down; 0 without a buffer.
int Sequence_draw_visitor::vertex_count() const
{
    return vertex_buffer_ ? vertex_buffer_->size() / sequence_vertex_stride : 0;
}

// Ends the previous pass before switching, even when the family stays the same. Without an owner
// or a matching family nothing is applied and pass_ stays 0, so no later finish() is made for it.
void Sequence_draw_visitor::apply_shaders(const std::shared_ptr<Sequence>& sequence, int pass)
{
    if (shaders_ && pass_ != 0)
        shaders_->finish(device_, pass_);
    shaders_ = owner_ ? owner_->shaders(sequence->shader_family()) : nullptr;
    pass_ = 0;
    if (!shaders_)
        return;
    // Programs are made on first use, here on the drawing thread.
    if (!shaders_->initialised())
        shaders_->init_graphics_hardware_resources(device_);
    // Must be set before apply(), which copies it into the line family's uniform.
    if (pass == Sequence_shaders::halo_pass)
        shaders_->halo_offset = sequence->draws_halo() ? 0.5f : 0.0f;
    shaders_->apply(device_, *display_state_, texture_, sequence, pass);
    pass_ = pass;
}

void Sequence_draw_visitor::prepare_for_pass(const std::shared_ptr<Sequence>& sequence, int pass)
{
    const int filtering = sequence->pixel_aligned() && pixel_snapping_ ? nearest_filter : linear_filter;
    const auto& source = sequence->texture_source();
    const std::shared_ptr<HAL::Texture> texture = source ? source->texture() : nullptr;
    // The filter is compared too, since one texture may serve a snapped run and then a smooth one.
    // A null texture_ always enters the block, which then just records the filter.
    if (!texture_ || texture != texture_ || filtering != filtering_) {
        texture_ = texture;
        if (texture_) {
            texture_->set_filter(filtering);
            texture_->bind(device_, 0);
        }
        filtering_ = filtering;
    }
    apply_shaders(sequence, pass);
}

// Walks the world copies from the first centre by a fixed offset: a centre of 100, an offset of 40
// and a count of 3 give 100, 60 and 20. All runs are drawn for one copy before the next begins.
void Sequence_draw_visitor::draw_runs()
{
    const auto& sequence_runs = runs();
    if (!sequence_runs || !display_state_)
        return;
    auto& display = *display_state_;
    const auto copies = display.wrap_copies(world_width_px_);
    const Geometry::Point_2D original_center = display.center;
    Geometry::Point_2D center = copies.center;
    sequence_runs->bind(device_);
    const int vertices = vertex_count();
    for (int copy = 0; copy < copies.count; ++copy) {
        display.set_view(center, display.anchor, false, display.resolution, display.rotation);
        display.dirty = true;
        for (int j = 0; j < sequence_runs->run_count(); ++j) {
            const auto head = sequence_runs->run_head(j);
            // The halo goes first so that the normal pass lies on top of it. Areas skip it even
            // when they ask for a halo.
            if (head->draws_halo() && head->type() != area_type) {
                prepare_for_pass(head, Sequence_shaders::halo_pass);
                sequence_runs->draw_run(device_, j, vertices);
            }
            prepare_for_pass(head, Sequence_shaders::normal_pass);
            sequence_runs->draw_run(device_, j, vertices);
        }
        // With no offset, further copies would land on the same spot, so one is enough.
        if (copies.offset == 0)
            break;
        center.x -= copies.offset;
    }
    finish_drawing();
    sequence_runs->unbind(device_);
    // The view the caller handed in is kept for its next use.
    display.set_view(original_center, display.anchor, false, display.resolution, display.rotation);
}

// Ends an open pass and forgets all cached state, so the next prepare call sets shaders, texture
// and filter afresh.
void Sequence_draw_visitor::finish_drawing()
{
    if (shaders_ && pass_ != 0)
        shaders_->finish(device_, pass_);
    pass_ = 0;
    shaders_.reset();
    texture_.reset();
    filtering_ = 2;
}

} // namespace Vexa_runtimecore::Map_renderer
