#pragma once

#include <memory>

namespace Vexa_runtimecore::HAL {

class Bind_helper;
class Device_state;
class Rendering_device;

// The engine's drawing context: one rendering device, the render states
// recorded for it and, once asked for, the bind helper that knows the current
// shader program. Always held by a shared pointer; used on the render thread
// only.
class Device : public std::enable_shared_from_this<Device>
{
public:
    // graphics_api 1 makes an OpenGL ES device on the current context;
    // otherwise, or when the device cannot be made, throws
    // Internal_error_exception.
    static std::shared_ptr<Device> create(int graphics_api, void* native_device);

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    // Before a draw: the bound program's pending texture and uniform-buffer
    // bindings, then the pending render states, reach the API, and are
    // forgotten. Throws Internal_error_exception, applying nothing, when no
    // shader program is bound.
    void apply_states();
    // Applies the pending states, forgets every recorded one (so each is sent
    // again) and clears the colour buffer only.
    void clear_color(float red, float green, float blue, float alpha, float depth);

    // Made on first use.
    std::shared_ptr<Bind_helper>& bind_helper();
    const std::shared_ptr<Device_state>& device_state() const { return m_sp_device_state; }
    const std::shared_ptr<Rendering_device>& rendering_device() const { return m_sp_rendering_device; }

private:
    explicit Device(std::shared_ptr<Rendering_device> rendering_device);

    // Destroyed in reverse: the bind helper, the rendering device, the state.
    std::shared_ptr<Device_state> m_sp_device_state;
    std::shared_ptr<Rendering_device> m_sp_rendering_device;
    std::shared_ptr<Bind_helper> m_sp_bind_helper;
};

} // namespace Vexa_runtimecore::HAL
