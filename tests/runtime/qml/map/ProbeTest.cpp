/*
 * Renders a local tile package through the engine's own map into an off-screen-sized GL fixture
 * and prints the layer's display settings and one pixel. The public layer opens the package, and
 * its implementation supplies the cache layer that the map then draws. That cast is the one
 * assertion; the rest is for reading in the log.
 */
#include "MapFixture.h"
#include "gl_fixture.h"
#include "engine_init.h"
#include "hal/device/graphics_api.h"
#include "hal/resources/Device.h"
#include "map_renderer/tiles/Cache_tile_layer.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/base/Envelope_2D.h"
#include <thread>
#include "layers/TerrixLocalTiledLayer.h"
#include "map/Layer_impl.h"

TEST_F(MapFixture, probeEngineMapDraw)
{
    const QString path = package(3857);
    Vexa_runtimecore::HAL::set_graphics_api(1);
    Gl_fixture gl(512, 384);
    const auto device = Vexa_runtimecore::HAL::Device::create(1, nullptr);
    namespace E = Vexa_runtimecore::Map_renderer;
    const auto map = E::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    VexaRuntimeQt::TerrixLocalTiledLayer publicLayer;
    publicLayer.setPath(path);
    publicLayer.initialize();
    const auto cache = std::dynamic_pointer_cast<E::Cache_tile_layer>(publicLayer.implementation()->get_layer());
    ASSERT_TRUE(cache);
    qDebug() << "adjust" << cache->brightness() << cache->contrast() << cache->gamma() << cache->opacity() << cache->min_scale() << cache->max_scale();
    {
        // The inner braces release the display mutex before the calls below.
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(Vexa_runtimecore::Geometry::Spatial_reference::create(3857));
    }
    map->set_size(512, 384);
    map->set_background({ 238, 238, 238, 255 }, { 0, 0, 0, 0 }, 1.0f, 0.0f, true);
    map->add_layer(cache);
    map->graphics_ready();
    // The extent is 46080 by 34560 units, so 512 by 384 pixels give 90 units per pixel both ways.
    map->set_extent(Vexa_runtimecore::Geometry::Envelope_2D(28160, 33920, 74240, 68480));
    // There is no early exit, so the loop takes at least two seconds.
    for (int i = 0; i < 200; ++i) {
        map->pulse();
        map->draw(device);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto p = gl.read_pixel(64, 384 - 64);
    qDebug() << "engine pixel" << p[0] << p[1] << p[2] << p[3] << cache->drawable_keys().size();
    map->release_graphics(true);
}
