#include "data/Geodatabase.h"

#include "data/Geodatabase_impl.h"

namespace VexaRuntimeQt {

Geodatabase::Geodatabase(const QString& path, bool useAdvancedSymbology, QObject* parent)
    : Geodatabase(new Geodatabase_impl(path, useAdvancedSymbology, nullptr), parent)
{ }

Geodatabase::Geodatabase(
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache, const QString& path, QObject* parent)
    : Geodatabase(new Geodatabase_impl(std::move(cache), path, nullptr), parent)
{ }

Geodatabase::Geodatabase(QObject* parent)
    : Geodatabase(new Geodatabase_impl(nullptr), parent)
{ }

Geodatabase::Geodatabase(Geodatabase_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

Geodatabase::~Geodatabase() = default;

QString Geodatabase::path() const
{
    return m_impl->path();
}

bool Geodatabase::useAdvancedSymbology() const
{
    return m_impl->use_advanced_symbology();
}

QString Geodatabase::loadError() const
{
    return m_impl->load_error();
}

QList<GeodatabaseFeatureTable*> Geodatabase::geodatabaseFeatureTables() const
{
    return m_impl->feature_tables();
}

GeodatabaseFeatureTable* Geodatabase::geodatabaseFeatureTableByLayerId(int layerId) const
{
    return m_impl->feature_table_by_layer_id(layerId);
}

GeodatabaseFeatureTable* Geodatabase::geodatabaseFeatureTable(const QString& tableName) const
{
    return m_impl->feature_table(tableName);
}

bool Geodatabase::isSyncEnabled() const
{
    return m_impl->is_sync_enabled();
}

SyncModel Geodatabase::syncModel() const
{
    return m_impl->sync_model();
}

QString Geodatabase::serviceUrl() const
{
    return m_impl->service_url();
}

bool Geodatabase::hasLocalEdits() const
{
    return m_impl->has_local_edits();
}

SyncGeodatabaseParameters Geodatabase::syncGeodatabaseParameters() const
{
    return m_impl->sync_geodatabase_parameters();
}

GenerateGeodatabaseParameters Geodatabase::registerParameters() const
{
    return m_impl->register_parameters();
}

} // namespace VexaRuntimeQt
