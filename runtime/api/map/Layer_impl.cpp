#include "map/Layer_impl.h"

#include "map/LayerType.h"
#include "map/Map.h"
#include "vocabulary/process_locks.h"

#include "map_renderer/map/Layer.h"
#include "map_renderer/map/Layer_2D.h"

namespace VexaRuntimeQt {

namespace {

namespace Engine = Vexa_runtimecore::Map_renderer;

int layer_type_of_kind(std::int32_t kind)
{
    switch (kind) {
    case Engine::layer_kind_graphics:
        return LayerTypeGraphics;
    case Engine::layer_kind_group:
        return LayerTypeGroup;
    case Engine::layer_kind_tile_cache:
        return LayerTypeTerrixLocalTiled;
    case Engine::layer_kind_service_tile:
        return LayerTypeTerrixTiledMapService;
    case Engine::layer_kind_image_service:
        return LayerTypeTerrixImageService;
    default:
        return LayerTypeNoType;
    }
}

} // namespace

Layer_impl::Layer_impl(QObject* parent)
    : Object_impl(parent)
    , m_status(LayerStatusUninitialized)
{ }

Layer_impl::~Layer_impl() = default;

Map* Layer_impl::map() const
{
    return m_map.data();
}

void Layer_impl::set_map(Map* map)
{
    m_map = map;
}

const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& Layer_impl::get_layer() const
{
    return m_layer;
}

void Layer_impl::set_layer(std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> layer)
{
    m_layer = std::move(layer);
}

int Layer_impl::status() const
{
    QMutexLocker lock(&layer_status_lock());
    return m_status;
}

void Layer_impl::set_status(int status)
{
    QMutexLocker lock(&layer_status_lock());
    m_status = status;
}

QString Layer_impl::name() const
{
    return m_name;
}

void Layer_impl::set_name(const QString& name)
{
    m_name = name;
}

QList<double> Layer_impl::resolutions() const
{
    return m_resolutions;
}

void Layer_impl::detach_from_map()
{
    m_map = nullptr;
    m_layer.reset();
    set_status(LayerStatusUninitialized);
}

void Layer_impl::initialize()
{
    set_status(LayerStatusInitializing);
    initialize_native_layer();
}

void Layer_impl::initialize_native_layer() { }

int Layer_impl::layer_type() const
{
    if (m_layer_type != LayerTypeNoType || m_layer == nullptr)
        return m_layer_type;
    return layer_type_of_kind(m_layer->layer_kind());
}

SpatialReference Layer_impl::spatial_reference() const
{
    if (m_layer == nullptr)
        return SpatialReference();
    return spatial_reference_from_engine(m_layer->spatial_reference());
}

void Layer_impl::set_time_extent(TimeExtent*) { }

void Layer_impl::remove_all() { }

void Layer_impl::set_layer_type(int type)
{
    m_layer_type = type;
}

void Layer_impl::set_resolutions(const QList<double>& resolutions)
{
    m_resolutions = resolutions;
}

} // namespace VexaRuntimeQt
