/*
 * Holds the engine map, device and paint device until the job has run or been dropped, then
 * signals a semaphore. The work is split between run(), which frees graphics, and the destructor,
 * which hands over the map.
 */
#include "map/Graphics_release_job.h"

#include "hal/resources/Device.h"
#include "map_renderer/map/Map.h"

#include <QCoreApplication>
#include <QOpenGLPaintDevice>
#include <QSemaphore>
#include <QThread>

namespace VexaRuntimeQt {

Graphics_release_job::Graphics_release_job(std::shared_ptr<Vexa_runtimecore::Map_renderer::Map> engine_map,
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device, std::unique_ptr<QOpenGLPaintDevice> paint_device)
    : m_engine_map(std::move(engine_map))
    , m_device(std::move(device))
    , m_paint_device(std::move(paint_device))
    , m_done(std::make_shared<QSemaphore>())
{ }

Graphics_release_job::~Graphics_release_job()
{
    // The handover is queued before the release below, so whoever acquires done() finds it already
    // posted.
    QCoreApplication* application = QCoreApplication::instance();
    if (m_engine_map && application != nullptr && QThread::currentThread() != application->thread())
        QMetaObject::invokeMethod(
            application, [engine_map = std::move(m_engine_map)] {}, Qt::QueuedConnection);
    m_done->release();
}

void Graphics_release_job::run()
{
    // The engine frees its graphics first, while paint device and device still exist.
    m_engine_map->release_graphics(true);
    m_paint_device.reset();
    m_device.reset();
}

} // namespace VexaRuntimeQt
