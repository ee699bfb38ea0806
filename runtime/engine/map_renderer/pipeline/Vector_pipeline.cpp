/*
 * Keeps two layers of drawing resources: managers that last as long as the pipeline, and outlines,
 * frame buffer and renderers that a release drops and the next set-up makes again. hardware_state_
 * links them: the first update moves it from 0 to 1 or 2, later updates pass straight through or
 * fail at once, and a release returns it to 0. The entry points for outlines, update and release
 * take the process-wide lock, while the init helpers they call do not. Picture requests run beside
 * this, without that lock.
 */
#include "map_renderer/pipeline/Vector_pipeline.h"

#include "hal/device/graphics_api.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Colour.h"
#include "hal/resources/Frame_buffer.h"
#include "hal/targets/Image_renderer.h"
#include "hal/targets/Screen_image_renderer.h"
#include "map_renderer/pipeline/Resource_request_manager.h"
#include "map_renderer/pipeline/Symbol_image_received_handler.h"
#include "map_renderer/shaders/Shaders_manager.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/Symbol_image.h"
#include "map_renderer/textures/Textures_manager.h"
#include "map_renderer/textures/non_power_of_two.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Serialises the set-up, update and release of every map's pipeline.
std::mutex& pipeline_lock()
{
    // Render threads may still draw while the process exits.
    static std::mutex& lock = *new std::mutex;
    return lock;
}

// Adds the newline itself, so messages are passed without one.
void print_failure(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}

// A default outline: solid, 1 point, opaque red when new, brought to the
// colour, width, style and aux flag given, each only when it differs.
std::shared_ptr<Simple_line_symbol> make_outline(float width, int style, bool aux_flag)
{
    auto outline = std::make_shared<Simple_line_symbol>();
    if (outline->color() != opaque_black)
        outline->set_color(opaque_black);
    // Widths are compared in tenths of a pixel, the unit the symbol reports, so two widths that
    // come to the same tenths count as equal.
    if (outline->pixel_width_tenths() != line_pixel_width_tenths(width)) {
        outline->set_width(width);
        outline->invalidate();
    }
    if (outline->style() != style)
        outline->set_style(style);
    outline->set_aux_flag(aux_flag);
    outline->invalidate();
    return outline;
}

} // namespace

std::shared_ptr<Vector_pipeline> Vector_pipeline::create()
{
    // The pipeline has to be owned by a shared_ptr from the start, because request_symbol_image
    // calls shared_from_this.
    auto pipeline = std::shared_ptr<Vector_pipeline>(new Vector_pipeline());
    pipeline->placeholder_image_ = HAL::Image_ARGB_32::create(placeholder_side, placeholder_side);
    // Without a bitmap the placeholder stays unpainted. The fill is opaque, with 192 in each
    // colour channel.
    if (const auto& bitmap = pipeline->placeholder_image_->bitmap())
        bitmap->erase(Kit::argb(0xFF, 0xC0, 0xC0, 0xC0));
    pipeline->initialize();
    return pipeline;
}

Vector_pipeline::~Vector_pipeline() = default;

bool Vector_pipeline::initialize()
{
    // Each part is made only when its pointer is null, so a repeated call leaves existing parts
    // alone. The textures manager comes before the shaders manager, an order
    // update_graphics_hardware_resources relies on.
    if (!m_sp_textures_manager) {
        m_sp_textures_manager = Textures_manager::create();
        if (!m_sp_textures_manager->init()) {
            print_failure("m_sp_textures_manager->init FAILED");
            return false;
        }
    }
    if (!shaders_manager_) {
        shaders_manager_ = Shaders_manager::create();
        if (!shaders_manager_->initialize()) {
            print_failure("Shaders_manager::initialized FAILED");
            return false;
        }
    }
    if (!frame_buffer_)
        frame_buffer_ = HAL::Frame_buffer::create(HAL::Frame_buffer::Usage::read_pixel_data);
    if (!image_renderer_)
        image_renderer_ = HAL::Image_renderer::create();
    if (!screen_image_renderer_)
        screen_image_renderer_ = HAL::Screen_image_renderer::create();
    return true;
}

// Always answers false, so a set-up step can report, record the failure and return in one
// statement.
bool Vector_pipeline::fail_hardware(const char* message)
{
    print_failure(message);
    hardware_state_ = hardware_failed;
    return false;
}

// Takes no lock itself; update_graphics_hardware_resources calls it with the pipeline lock held.
// The state becomes 1 only at the end, after every step has succeeded.
bool Vector_pipeline::init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device)
{
    if (hardware_state_ == hardware_set_up)
        return true;
    if (hardware_state_ == hardware_failed)
        return false;
    if (!shaders_manager_ || !shaders_manager_->init_graphics_hardware_resources(device))
        return fail_hardware("Shaders_manager::init_graphics_hardware_resources FAILED");
    if (!init_default_outlines())
        return fail_hardware("init_default_outlines FAILED");
    // Usually still there from initialize on the first set-up; after a release it is null and has
    // to be made again, as do the two renderers below.
    if (!frame_buffer_)
        frame_buffer_ = HAL::Frame_buffer::create(HAL::Frame_buffer::Usage::read_pixel_data);
    // Direct3D 9, which would ask the device, is not built here: OpenGL ES
    // textures are kept to powers of two.
    set_non_power_of_two_supported(HAL::graphics_api() == 3);
    if (!image_renderer_)
        image_renderer_ = HAL::Image_renderer::create();
    if (!screen_image_renderer_)
        screen_image_renderer_ = HAL::Screen_image_renderer::create();
    hardware_state_ = hardware_set_up;
    return true;
}

// Must not take the pipeline lock: its callers may already hold it, and std::mutex cannot be
// locked twice by one thread.
bool Vector_pipeline::init_default_outlines()
{
    if (!thin_outline_)
        thin_outline_ = make_outline(1.0f, Simple_line_symbol::null, false);
    if (!edge_outline_)
        edge_outline_ = make_outline(1.5f, Simple_line_symbol::solid, true);
    return thin_outline_ && edge_outline_;
}

std::shared_ptr<Simple_line_symbol> Vector_pipeline::default_outline(bool edge)
{
    std::lock_guard<std::mutex> lock(pipeline_lock());
    init_default_outlines();
    // The returned shared_ptr is copied before the lock is let go, so a release on the render
    // thread cannot destroy the outline while the caller still uses it.
    return edge ? edge_outline_ : thin_outline_;
}

// Makes the outlines ahead of the first frame without touching the device or hardware_state_, so
// the next update still does the full set-up.
void Vector_pipeline::init_default_resources(const std::shared_ptr<HAL::Device>&)
{
    std::lock_guard<std::mutex> lock(pipeline_lock());
    init_default_outlines();
}

bool Vector_pipeline::update_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device)
{
    std::lock_guard<std::mutex> lock(pipeline_lock());
    if (!init_graphics_hardware_resources(device))
        return false;
    shaders_manager_->apply_pending_reset(device);
    // In state 1 the set-up call above returned without reaching the shaders manager, so it is
    // asked again here. This has to follow the pending reset, so that the programs are set up
    // after it and not before.
    shaders_manager_->init_graphics_hardware_resources(device);
    // Needs no null test: set-up succeeds only with a shaders manager, which initialize makes
    // after the textures manager, and neither pointer is cleared later.
    m_sp_textures_manager->update_textures(device);
    return true;
}

// The two managers stay and give up only their device resources, while the placeholder and the
// request manager are left untouched. Builders that already hold an outline keep it alive through
// their own pointer.
void Vector_pipeline::release_graphics_hardware_resources(const std::shared_ptr<HAL::Device>&)
{
    std::lock_guard<std::mutex> lock(pipeline_lock());
    thin_outline_.reset();
    edge_outline_.reset();
    frame_buffer_.reset();
    if (m_sp_textures_manager)
        m_sp_textures_manager->release_textures();
    image_renderer_.reset();
    screen_image_renderer_.reset();
    if (shaders_manager_)
        shaders_manager_->release_graphics_hardware_resources();
    // Also clears a recorded failure, so the next update tries the set-up again.
    hardware_state_ = hardware_not_set_up;
}

void Vector_pipeline::set_resource_request_manager(std::shared_ptr<Resource_request_manager> manager)
{
    resource_request_manager_ = std::move(manager);
}

bool Vector_pipeline::request_symbol_images(
    const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Symbol_image_listener>& listener)
{
    if (!symbol)
        return true;
    if (symbol->type() == Symbol_type::picture_marker || symbol->type() == Symbol_type::picture_fill)
        return request_symbol_image(std::dynamic_pointer_cast<Symbol_image>(symbol), listener);
    return true;
}

bool Vector_pipeline::request_symbol_image(
    const std::shared_ptr<Symbol_image>& symbol_image, const std::shared_ptr<Symbol_image_listener>& listener)
{
    if (!symbol_image || !symbol_image->is_pending())
        return true;
    // A pending picture without a request manager cannot be fetched, so the answer is false and
    // the listener hears nothing.
    if (!resource_request_manager_)
        return false;
    auto handler = Symbol_image_received_handler::create(shared_from_this(), symbol_image, listener);
    const auto resource = resource_request_manager_->request(symbol_image->url, handler);
    // A stored picture is set right here, as the manager keeps no handler in that case and the
    // listener will not be called. Otherwise the handler waits in the manager and the picture
    // reaches the listener later.
    if (!resource.unavailable)
        symbol_image->set_image(handler->image_from_response(resource), false);
    // False means the picture is still outstanding.
    return !symbol_image->is_pending();
}

std::shared_ptr<Sequence_shaders> Vector_pipeline::shaders(int family)
{
    return shaders_manager_ ? shaders_manager_->shaders(family) : nullptr;
}

std::shared_ptr<HAL::Frame_buffer> Vector_pipeline::pick_frame_buffer()
{
    // Null between a release and the next successful set-up.
    return frame_buffer_;
}

std::shared_ptr<Textures_manager> Vector_pipeline::textures_manager()
{
    return m_sp_textures_manager;
}

} // namespace Vexa_runtimecore::Map_renderer
