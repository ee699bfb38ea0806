#pragma once

#include <QRunnable>

#include <memory>

class QSemaphore;

class QOpenGLPaintDevice;

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {
class Map;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// Gives an engine map's graphics back on Qt Quick's render thread with the
// window's context current, for a map item leaving a window that lives on:
// the engine can only free its textures, buffers and programs there. It
// shares the engine map and device, so they outlive the item until then.
// Its share of the engine map goes back to the GUI thread, where the public
// map that owns it drops it otherwise: the engine map may be deleted only
// there.
class Graphics_release_job : public QRunnable
{
public:
    Graphics_release_job(std::shared_ptr<Vexa_runtimecore::Map_renderer::Map> engine_map,
        std::shared_ptr<Vexa_runtimecore::HAL::Device> device, std::unique_ptr<QOpenGLPaintDevice> paint_device);
    // Releases done(), whether the job ran or its window dropped it.
    ~Graphics_release_job() override;

    void run() override;

    // Acquirable once the job is over.
    const std::shared_ptr<QSemaphore>& done() const { return m_done; }

private:
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Map> m_engine_map;
    std::shared_ptr<Vexa_runtimecore::HAL::Device> m_device;
    std::unique_ptr<QOpenGLPaintDevice> m_paint_device;
    std::shared_ptr<QSemaphore> m_done;
};

} // namespace VexaRuntimeQt
