#include "tasks/FindParameters.h"

#include "tasks/Find_parameters_impl.h"

#include <utility>

namespace VexaRuntimeQt {

FindParameters::FindParameters()
    : m_impl(std::make_shared<Find_parameters_impl>())
{ }

FindParameters::FindParameters(const FindParameters& other)
    : m_impl(other.m_impl ? other.m_impl->clone() : new Find_parameters_impl())
{ }

FindParameters::FindParameters(FindParameters&& other) noexcept
    : m_impl(std::move(other.m_impl))
{ }

FindParameters& FindParameters::operator=(const FindParameters& other)
{
    if (this != &other)
        m_impl.reset(other.m_impl ? other.m_impl->clone() : new Find_parameters_impl());
    return *this;
}

FindParameters::~FindParameters() = default;

QString FindParameters::searchText() const
{
    return m_impl->search_text;
}

void FindParameters::setSearchText(const QString& value)
{
    m_impl->search_text = value;
}

bool FindParameters::containsSearchText() const
{
    return m_impl->contains_search_text;
}

void FindParameters::setContainsSearchText(bool value)
{
    m_impl->contains_search_text = value;
}

QStringList FindParameters::searchFields() const
{
    return m_impl->search_fields;
}

void FindParameters::setSearchFields(const QStringList& value)
{
    m_impl->search_fields = value;
}

SpatialReference FindParameters::outputSpatialRef() const
{
    return m_impl->output_spatial_ref;
}

void FindParameters::setOutputSpatialRef(const SpatialReference& value)
{
    m_impl->output_spatial_ref = value;
}

QMap<int, QString> FindParameters::layerDefinitions() const
{
    return m_impl->layer_definitions;
}

void FindParameters::setLayerDefinitions(const QMap<int, QString>& value)
{
    m_impl->layer_definitions = value;
}

QList<int> FindParameters::layerIds() const
{
    return m_impl->layer_ids;
}

void FindParameters::setLayerIds(const QList<int>& value)
{
    m_impl->layer_ids = value;
}

bool FindParameters::returnGeometry() const
{
    return m_impl->return_geometry;
}

void FindParameters::setReturnGeometry(bool value)
{
    m_impl->return_geometry = value;
}

double FindParameters::maxAllowableOffset() const
{
    return m_impl->max_allowable_offset;
}

void FindParameters::setMaxAllowableOffset(double value)
{
    m_impl->max_allowable_offset = value;
}

int FindParameters::geometryPrecision() const
{
    return m_impl->geometry_precision;
}

void FindParameters::setGeometryPrecision(int value)
{
    m_impl->geometry_precision = value;
}

QList<LayerInfo*> FindParameters::dynamicLayers() const
{
    return m_impl->dynamic_layers;
}

void FindParameters::setDynamicLayers(const QList<LayerInfo*>& value)
{
    m_impl->dynamic_layers = value;
}

bool FindParameters::returnZ() const
{
    return m_impl->return_z;
}

void FindParameters::setReturnZ(bool value)
{
    m_impl->return_z = value;
}

bool FindParameters::returnM() const
{
    return m_impl->return_m;
}

void FindParameters::setReturnM(bool value)
{
    m_impl->return_m = value;
}

QString FindParameters::geodatabaseVersion() const
{
    return m_impl->geodatabase_version;
}

void FindParameters::setGeodatabaseVersion(const QString& value)
{
    m_impl->geodatabase_version = value;
}

bool FindParameters::isEmpty() const
{
    return !m_impl || m_impl->is_empty();
}

QVariantMap FindParameters::toVariantMap() const
{
    return m_impl ? m_impl->to_variant_map() : QVariantMap();
}

void FindParameters::setJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt
