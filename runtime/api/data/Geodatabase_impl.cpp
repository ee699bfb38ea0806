#include "data/Geodatabase_impl.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "map/runtime_start_up.h"

#include "map_renderer/features/Feature_source.h"

#include <QFileInfo>

namespace VexaRuntimeQt {

// A geodatabase may be the first object a program makes: the engine's
// set-up (attachments among it) comes first.
Geodatabase_impl::Geodatabase_impl(QObject* parent)
    : Object_impl(parent)
{
    runtime_start_up();
}

Geodatabase_impl::Geodatabase_impl(const QString& path, bool use_advanced_symbology, QObject* parent)
    : Object_impl(parent)
    , use_advanced_symbology_(use_advanced_symbology)
{
    runtime_start_up();
    const QFileInfo file(path);
    if (!file.exists() || file.isDir())
        return;
    path_ = path;
    try {
        cache_ = Vexa_runtimecore::Map_renderer::Feature_cache::open(path.toStdString(), use_advanced_symbology);
    } catch (...) {
        cache_.reset();
    }
}

Geodatabase_impl::Geodatabase_impl(
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache, const QString& path, QObject* parent)
    : Object_impl(parent)
    , path_(path)
    , cache_(std::move(cache))
{
    runtime_start_up();
}

Geodatabase_impl::~Geodatabase_impl() = default;

QList<GeodatabaseFeatureTable*> Geodatabase_impl::feature_tables()
{
    if (!tables_made_ && cache_) {
        tables_made_ = true;
        auto* owner = qobject_cast<Geodatabase*>(parent());
        for (const auto& source : cache_->feature_sources())
            tables_.append(Geodatabase_feature_table_impl::create_table_for_layer(source, owner, parent()));
        for (const auto& source : cache_->data_sources())
            tables_.append(Geodatabase_feature_table_impl::create_table_for_layer(source, owner, parent()));
    }
    QList<GeodatabaseFeatureTable*> live;
    for (const QPointer<GeodatabaseFeatureTable>& table : tables_) {
        if (table)
            live.append(table);
    }
    return live;
}

GeodatabaseFeatureTable* Geodatabase_impl::feature_table_by_layer_id(int layer_id)
{
    for (GeodatabaseFeatureTable* table : feature_tables()) {
        if (table && table->featureServiceLayerId() == layer_id)
            return table;
    }
    return nullptr;
}

GeodatabaseFeatureTable* Geodatabase_impl::feature_table(const QString& name)
{
    for (GeodatabaseFeatureTable* table : feature_tables()) {
        if (table && table->featureServiceLayerName().compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

} // namespace VexaRuntimeQt
