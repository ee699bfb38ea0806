#include "tasks/IdentifyParameters.h"

#include "core/TimeExtent.h"
#include "tasks/Identify_parameters_impl.h"

namespace VexaRuntimeQt {

IdentifyParameters::IdentifyParameters()
    : m_impl(std::make_shared<Identify_parameters_impl>())
{ }

IdentifyParameters::IdentifyParameters(const IdentifyParameters& other)
    : m_impl(other.m_impl->clone())
{ }

IdentifyParameters& IdentifyParameters::operator=(const IdentifyParameters& other)
{
    if (this != &other)
        m_impl.reset(other.m_impl->clone());
    return *this;
}

IdentifyParameters::~IdentifyParameters() = default;

Geometry IdentifyParameters::geometry() const
{
    return m_impl->geometry;
}

void IdentifyParameters::setGeometry(const Geometry& value)
{
    m_impl->geometry = value;
}

Envelope IdentifyParameters::mapExtent() const
{
    return m_impl->map_extent;
}

void IdentifyParameters::setMapExtent(const Envelope& value)
{
    m_impl->map_extent = value;
}

LayerMode IdentifyParameters::layerMode() const
{
    return static_cast<LayerMode>(m_impl->layer_mode);
}

void IdentifyParameters::setLayerMode(LayerMode value)
{
    m_impl->layer_mode = value;
}

QList<int> IdentifyParameters::layers() const
{
    return m_impl->layers;
}

void IdentifyParameters::setLayers(const QList<int>& value)
{
    m_impl->layers = value;
}

int IdentifyParameters::mapWidth() const
{
    return m_impl->map_width;
}

void IdentifyParameters::setMapWidth(int value)
{
    m_impl->map_width = value;
}

int IdentifyParameters::mapHeight() const
{
    return m_impl->map_height;
}

void IdentifyParameters::setMapHeight(int value)
{
    m_impl->map_height = value;
}

int IdentifyParameters::DPI() const
{
    return m_impl->dpi;
}

void IdentifyParameters::setDPI(int value)
{
    m_impl->dpi = value;
}

int IdentifyParameters::tolerance() const
{
    return m_impl->tolerance;
}

void IdentifyParameters::setTolerance(int value)
{
    m_impl->tolerance = value;
}

int IdentifyParameters::geometryPrecision() const
{
    return m_impl->geometry_precision;
}

void IdentifyParameters::setGeometryPrecision(int value)
{
    m_impl->geometry_precision = value;
}

bool IdentifyParameters::returnGeometry() const
{
    return m_impl->return_geometry;
}

void IdentifyParameters::setReturnGeometry(bool value)
{
    m_impl->return_geometry = value;
}

bool IdentifyParameters::returnZ() const
{
    return m_impl->return_z;
}

void IdentifyParameters::setReturnZ(bool value)
{
    m_impl->return_z = value;
}

bool IdentifyParameters::returnM() const
{
    return m_impl->return_m;
}

void IdentifyParameters::setReturnM(bool value)
{
    m_impl->return_m = value;
}

QMap<int, QString> IdentifyParameters::layerDefinitions() const
{
    return m_impl->layer_definitions;
}

void IdentifyParameters::setLayerDefinitions(const QMap<int, QString>& value)
{
    m_impl->layer_definitions = value;
}

TimeExtent* IdentifyParameters::timeExtent() const
{
    return m_impl->time_extent.data();
}

void IdentifyParameters::setTimeExtent(TimeExtent* value)
{
    m_impl->time_extent = value;
}

QList<LayerTimeOptions*> IdentifyParameters::layerTimeOptions() const
{
    return m_impl->layer_time_options;
}

void IdentifyParameters::setLayerTimeOptions(const QList<LayerTimeOptions*>& value)
{
    m_impl->layer_time_options = value;
}

QList<LayerInfo*> IdentifyParameters::dynamicLayers() const
{
    return m_impl->dynamic_layers;
}

void IdentifyParameters::setDynamicLayers(const QList<LayerInfo*>& value)
{
    m_impl->dynamic_layers = value;
}

QString IdentifyParameters::geodatabaseVersion() const
{
    return m_impl->geodatabase_version;
}

void IdentifyParameters::setGeodatabaseVersion(const QString& value)
{
    m_impl->geodatabase_version = value;
}

QString IdentifyParameters::toJson() const
{
    return m_impl->to_json_text();
}

void IdentifyParameters::setJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt
