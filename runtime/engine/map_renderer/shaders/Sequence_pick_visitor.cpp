/*
 * Finds which sequences lie under a pick window by drawing their ids as colours into an off-screen
 * frame buffer and reading the pixels back. set_pick_request() must come before drawing: it
 * centres the display on the picked point and shrinks the viewport to the window. draw_runs() then
 * renders the runs with the pick pass, and collect_ids() turns the pixels into a list of distinct
 * ids. The viewport saved at construction is put back once the frame buffer is released.
 */
#include "map_renderer/shaders/Sequence_pick_visitor.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Exception.h"
#include "hal/device/Device_state.h"
#include "hal/device/Rendering_device.h"
#include "hal/device/graphics_api.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Frame_buffer.h"
#include "hal/resources/Texture.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Sequence_draw_context.h"
#include "map_renderer/sequences/Sequence_runs.h"
#include "map_renderer/shaders/Sequence_shaders.h"
#include "map_renderer/textures/Texture_mosaic.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The one 24-bit value that is never a pick id.
constexpr std::uint32_t no_pick_id = 16777215;
// Blend factors: one, one minus source alpha.
constexpr int blend_one = 1;
constexpr int blend_one_minus_source_alpha = 5;

} // namespace

// The world width of 1 is only a filler for the base class: it serves wrap_copies(), which the
// draw_runs() here does not call. The viewport is saved now because set_pick_request() overwrites
// it, so construct the visitor while the display still has its full size.
Sequence_pick_visitor::Sequence_pick_visitor(
    std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state, std::string key)
    : Sequence_draw_visitor(1.0f, std::move(device), std::move(display_state), std::move(key))
{
    if (display_state_) {
        saved_viewport_[0] = display_state_->viewport_x;
        saved_viewport_[1] = display_state_->viewport_y;
        saved_viewport_[2] = display_state_->width;
        saved_viewport_[3] = display_state_->height;
    }
}

std::shared_ptr<Sequence_pick_visitor> Sequence_pick_visitor::create(
    std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state)
{
    return std::shared_ptr<Sequence_pick_visitor>(
        new Sequence_pick_visitor(std::move(device), std::move(display_state)));
}

// Moves the view to the picked point. The point is converted first, because the height and
// screen_to_map used for it belong to the view before the change.
void Sequence_pick_visitor::set_pick_request(
    double x, double y, int width, int height, std::shared_ptr<const Mask> mask)
{
    mask_ = std::move(mask);
    if (!display_state_)
        return;
    auto& display = *display_state_;
    // The read-back covers the window: it never reaches past the display
    // the request was made on.
    width = std::clamp(width, 1, std::max(1, saved_viewport_[2]));
    // A size of 0 becomes 1, and 5000 on a display 800 high becomes 800. The inner max keeps the
    // upper bound at 1 or more, as std::clamp needs for an empty display.
    height = std::clamp(height, 1, std::max(1, saved_viewport_[3]));
    // Flips y: on a display 600 high, y = 100 becomes 500.
    Geometry::Point_2D point { x, display.height - y };
    if (display.transform_valid) {
        point = display.screen_to_map.transform_xy(point.x, point.y);
        if (display.wrap_around && display.world_width > 0)
            point.x = wrap_into_world(point.x, display.world_width);
    }
    pick_point_ = point;
    display.set_view(point, display.anchor, false, display.resolution, display.rotation);
    display.set_viewport_size(display.viewport_x, display.viewport_y, width, height);
}

// Like prepare_for_pass(), but the filter is always nearest, so the shader's alpha test sees real
// texels and not blends of neighbours. The wrap mode comes from the source, which cannot be null
// once it has given a texture.
void Sequence_pick_visitor::prepare_for_pick(const std::shared_ptr<Sequence>& sequence)
{
    const auto& source = sequence->texture_source();
    const std::shared_ptr<HAL::Texture> texture = source ? source->texture() : nullptr;
    if (texture != texture_) {
        texture_ = texture;
        if (texture_) {
            texture_->set_filter(0);
            texture_->set_wrap(source->wrap_mode());
            texture_->bind(device_, 0);
        }
    }
    apply_shaders(sequence, Sequence_shaders::pick_pass);
}

void Sequence_pick_visitor::draw_runs()
{
    // Cleared before the early return, so a pick with nothing to draw leaves no ids from an
    // earlier one.
    results_.clear();
    seen_.clear();
    const auto& sequence_runs = runs();
    if (!sequence_runs || sequence_runs->run_count() == 0 || !display_state_)
        return;
    auto& display = *display_state_;

    // Drawn once, or at the pick point and its neighbour one world toward 0.
    const double step = display.wrap_around && display.world_width > 0 ? display.world_width : 0;
    // With a world 360 wide, x = 10 gives -350 and 10, x = -10 gives -10 and 350, and x = 0 gives
    // 0 and -360. This finds sequences stored one world away from the picked point.
    std::vector<double> centres;
    const double x = pick_point_.x;
    if (step == 0)
        centres = { x };
    else if (x > 0)
        centres = { x - step, x };
    else if (x < 0)
        centres = { x, x + step };
    else
        centres = { 0, -step };

    // Width and height are those of the pick window, set by set_pick_request(). A missing owner or
    // buffer ends in the exception below.
    const auto frame_buffer = owner_ ? owner_->pick_frame_buffer() : nullptr;
    if (frame_buffer)
        device_->bind_helper()->bind_frame_buffer(frame_buffer, display.width, display.height);
    if (!frame_buffer || !frame_buffer->is_bound())
        throw Common::Internal_error_exception("Failed to bind pick frame buffer", Common::facility_map_rendering);
    // Viewport, size check and mask index all use the frame buffer's own size, so they agree with
    // each other.
    const int width = frame_buffer->width();
    const int height = frame_buffer->height();
    const auto& rendering = device_->rendering_device();
    rendering->set_viewport(0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Colour zero reads back as id 0, which collect_ids() skips as empty.
    rendering->clear(HAL::Clear_flags::color | HAL::Clear_flags::depth, 0, 0, 0, 0, 1, 0);
    // Transparent pick fragments leave what lies below.
    device_->device_state()->set_blend_state_enabled(true);
    // A hit has alpha 1, so the result is id * 1 + below * 0. A miss is all zero, so it is 0 +
    // below * 1.
    device_->device_state()->set_blend_function(
        blend_one, blend_one_minus_source_alpha, blend_one, blend_one_minus_source_alpha);

    // Runs exactly once, on success or failure. The lambda captures locals by reference and must
    // not outlive this call.
    const auto release = [&] {
        frame_buffer->unbind(device_);
        device_->bind_helper()->unbind_frame_buffer(frame_buffer);
        rendering->set_viewport(saved_viewport_[0], saved_viewport_[1], static_cast<unsigned>(saved_viewport_[2]),
            static_cast<unsigned>(saved_viewport_[3]));
        finish_drawing();
        sequence_runs->unbind(device_);
    };

    // The frame buffer is let go and the viewport restored whatever fails.
    try {
        sequence_runs->bind(device_);
        const int vertices = vertex_count();
        for (const double centre : centres) {
            display.set_view({ centre, pick_point_.y }, display.anchor, false, display.resolution, display.rotation);
            display.dirty = true;
            for (int j = 0; j < sequence_runs->run_count(); ++j) {
                prepare_for_pick(sequence_runs->run_head(j));
                sequence_runs->draw_run(device_, j, vertices);
            }
        }
        bool read = false;
        // A Common::Exception from the read is turned into read = false, so it ends in the same
        // error as a short buffer. The size check protects the indexing in collect_ids(): a 10 by
        // 10 window needs at least 400 bytes.
        try {
            read = frame_buffer->read_frame(device_)
                && frame_buffer->pixel_data().size()
                    >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        } catch (const Common::Exception&) {
            read = false;
        }
        // Thrown inside the outer try, so release() still runs.
        if (!read)
            throw Common::Internal_error_exception(
                "Failed to read from pick frame buffer", Common::facility_map_rendering);
        collect_ids(frame_buffer->pixel_data(), width, height);
    } catch (...) {
        release();
        throw;
    }
    release();
}

// Gathers each id once, in the order its first pixel appears. The mask has one entry per pixel in
// the same order as the frame, and 0 excludes that pixel; without a mask all pixels count.
void Sequence_pick_visitor::collect_ids(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const bool blue_first = HAL::graphics_api() == 2;
    for (std::size_t i = 0; i < count; ++i) {
        // A mask shorter than the frame counts none of the pixels it lacks.
        if (mask_ && (i >= mask_->size() || (*mask_)[i] == 0))
            continue;
        const std::uint8_t* p = &pixels[4 * i];
        // The lowest byte of the id is red: bytes 1, 2, 0 give 1 + 2 * 256 = 513. In blue-first
        // frames the outer two bytes are swapped. Alpha is ignored.
        std::uint32_t id = blue_first ? (p[2] | p[1] << 8 | p[0] << 16) : (p[0] | p[1] << 8 | p[2] << 16);
        if (id == 0 || id == no_pick_id)
            continue;
        if (seen_.insert(id).second)
            results_.push_back(id);
    }
}

} // namespace Vexa_runtimecore::Map_renderer
