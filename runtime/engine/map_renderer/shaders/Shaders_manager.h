#pragma once

#include <array>
#include <atomic>
#include <memory>

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Sequence_shaders;

// The four sequence shader families of one map's vector pipeline, by
// sequence family: 0 the empty family, 1 point, 2 line, 3 area. Called by the
// pipeline under its lock; `shaders` on the render thread while drawing, and
// `request_reset` from a graphics layer's thread.
class Shaders_manager
{
public:
    using Sets = std::array<std::shared_ptr<Sequence_shaders>, 4>;

    static std::shared_ptr<Shaders_manager> create();
    // A manager that takes `sets` in place of those of the graphics API;
    // for a caller that brings its own families.
    static std::shared_ptr<Shaders_manager> create(Sets sets);
    virtual ~Shaders_manager() = default;
    Shaders_manager(const Shaders_manager&) = delete;
    Shaders_manager& operator=(const Shaders_manager&) = delete;

    // Makes the four families once, of the OpenGL ES variant; true.
    bool initialize();
    // Every family initialised on the device, each whatever the others
    // answered; a failing one writes its index to standard error. True only
    // when all four succeeded.
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device);
    // Drops the programs of every initialised family, so that the next
    // initialisation builds them again; true.
    bool release_graphics_hardware_resources();
    // A graphics layer left its map: its programs may be the device's
    // current ones.
    void request_reset() { reset_pending.store(true); }
    // Makes the device forget every program as its current one when a reset
    // was requested; false when none was.
    bool apply_pending_reset(const std::shared_ptr<HAL::Device>& device);
    // Null before `initialize` and for a family outside 0 to 3.
    std::shared_ptr<Sequence_shaders> shaders(int family) const;

private:
    explicit Shaders_manager(Sets sets);

    bool initialised = false;
    std::atomic<bool> reset_pending { false };
    Sets given;
    Sets m_shaders;
};

} // namespace Vexa_runtimecore::Map_renderer
