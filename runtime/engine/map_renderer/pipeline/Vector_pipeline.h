#pragma once

#include "map_renderer/sequences/Sequence_draw_context.h"

#include <memory>

namespace Vexa_runtimecore::HAL {
class Device;
class Frame_buffer;
class Image_ARGB_32;
class Image_renderer;
class Screen_image_renderer;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Resource_request_manager;
class Shaders_manager;
class Simple_line_symbol;
class Symbol;
class Symbol_image;
class Symbol_image_listener;

// The drawing resources every vector graphic of one map shares: the shader
// families, the texture atlases, the pick frame buffer, the image renderers,
// the two default outlines and the map's resource requests. The owner context
// of the map's graphic buffers. Set up on the map's thread (`create`,
// `init_default_resources`), brought up to date and released on the render
// thread under one process-wide lock.
class Vector_pipeline : public Sequence_draw_context, public std::enable_shared_from_this<Vector_pipeline>
{
public:
    // 0 not set up, 1 set up, 2 set-up failed.
    static constexpr int hardware_not_set_up = 0;
    static constexpr int hardware_set_up = 1;
    static constexpr int hardware_failed = 2;

    // A new pipeline, initialised.
    static std::shared_ptr<Vector_pipeline> create();
    ~Vector_pipeline() override;
    Vector_pipeline(const Vector_pipeline&) = delete;
    Vector_pipeline& operator=(const Vector_pipeline&) = delete;

    // Creates what is still missing: the textures manager, the shaders
    // manager, then the frame buffer and both image renderers. False, with
    // its message on standard error, when a manager does not initialise;
    // nothing made before is undone.
    bool initialize();
    // State 0: sets up the shader programs, the default outlines, the
    // frame buffer, the non-power-of-two flag and the image renderers; state
    // 1 answers true at once, state 2 false at once (no retry until a
    // release).
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device);
    // Makes the outlines still missing; true when both exist.
    bool init_default_outlines();
    // The edge or the thin default outline, made when still missing (null
    // when it cannot be). Under the pipeline lock: sequence builders ask for
    // it from their worker threads while the render thread sets the outlines
    // up and releases them.
    std::shared_ptr<Simple_line_symbol> default_outline(bool edge);
    void init_default_resources(const std::shared_ptr<HAL::Device>& device);
    // Before each frame: the set-up, a pending program reset, the shader
    // programs and the textures brought to the device.
    bool update_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device);
    void release_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device);

    void set_resource_request_manager(std::shared_ptr<Resource_request_manager> manager);
    // The pictures of picture symbols fetched through the resource requests;
    // true when the symbol needs no picture or has it.
    bool request_symbol_images(
        const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Symbol_image_listener>& listener);
    // True when the symbol image is absent or not pending; otherwise asks
    // for its URL (a picture already at hand is set at once) and answers
    // whether it is still pending.
    bool request_symbol_image(
        const std::shared_ptr<Symbol_image>& symbol_image, const std::shared_ptr<Symbol_image_listener>& listener);

    // What picture symbols show when their picture cannot be had: a light
    // grey square of placeholder_side pixels, one for the map.
    static constexpr int placeholder_side = 16;
    const std::shared_ptr<HAL::Image_ARGB_32>& placeholder_image() const { return placeholder_image_; }

    std::shared_ptr<Sequence_shaders> shaders(int family) override;
    std::shared_ptr<HAL::Frame_buffer> pick_frame_buffer() override;
    std::shared_ptr<Textures_manager> textures_manager() override;

    int hardware_state() const { return hardware_state_; }
    const std::shared_ptr<Shaders_manager>& shaders_manager() const { return shaders_manager_; }
    const std::shared_ptr<Simple_line_symbol>& thin_outline() const { return thin_outline_; }
    const std::shared_ptr<Simple_line_symbol>& edge_outline() const { return edge_outline_; }
    const std::shared_ptr<HAL::Image_renderer>& image_renderer() const { return image_renderer_; }
    const std::shared_ptr<HAL::Screen_image_renderer>& screen_image_renderer() const { return screen_image_renderer_; }

private:
    Vector_pipeline() = default;

    bool fail_hardware(const char* message);

    std::shared_ptr<Shaders_manager> shaders_manager_;
    std::shared_ptr<Textures_manager> m_sp_textures_manager;
    int hardware_state_ = hardware_not_set_up;
    std::shared_ptr<Simple_line_symbol> thin_outline_;
    std::shared_ptr<Simple_line_symbol> edge_outline_;
    std::shared_ptr<Resource_request_manager> resource_request_manager_;
    std::shared_ptr<HAL::Frame_buffer> frame_buffer_;
    std::shared_ptr<HAL::Image_renderer> image_renderer_;
    std::shared_ptr<HAL::Screen_image_renderer> screen_image_renderer_;
    std::shared_ptr<HAL::Image_ARGB_32> placeholder_image_;
};

} // namespace Vexa_runtimecore::Map_renderer
