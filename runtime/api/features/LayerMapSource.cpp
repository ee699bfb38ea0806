/*
 * Forwards the map layer id and the gdb version to a Layer_map_source_impl. The accessors all
 * reach it through map_impl(), which turns the base's pointer back into that type.
 */
#include "features/LayerMapSource.h"

#include "features/Layer_map_source_impl.h"

namespace VexaRuntimeQt {

LayerMapSource::LayerMapSource(QObject* parent)
    : LayerSource(new Layer_map_source_impl(-1), parent)
{ }

LayerMapSource::LayerMapSource(int mapLayerId, QObject* parent)
    : LayerSource(new Layer_map_source_impl(mapLayerId), parent)
{ }

LayerMapSource::LayerMapSource(Layer_map_source_impl* impl, QObject* parent)
    : LayerSource(impl, parent)
{ }

LayerMapSource::~LayerMapSource() = default;

int LayerMapSource::mapLayerId() const
{
    return map_impl()->map_layer_id();
}

void LayerMapSource::setMapLayerId(int mapLayerId)
{
    map_impl()->set_map_layer_id(mapLayerId);
}

QString LayerMapSource::gdbVersion() const
{
    return map_impl()->gdb_version();
}

void LayerMapSource::setGdbVersion(const QString& version)
{
    map_impl()->set_gdb_version(version);
}

Layer_map_source_impl* LayerMapSource::map_impl() const
{
    // Nothing is checked at run time: the cast relies on the three constructors passing a
    // Layer_map_source_impl to the base. The method is const yet returns a mutable pointer, so
    // getters and setters can share it.
    return static_cast<Layer_map_source_impl*>(m_impl);
}

} // namespace VexaRuntimeQt
