#pragma once

#include "core/Object_impl.h"
#include "data/GeodatabaseFeatureTable.h"

#include "map_renderer/features/Feature_cache.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class GeodatabaseFeatureTable;

// A mobile geodatabase file opened through the engine's feature cache, and
// one table object per layer and table of it, made on the first request.
class Geodatabase_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Geodatabase_impl(QObject* parent = nullptr);
    // Opens only an existing file that is not a folder (else no path); a
    // file the engine cannot open keeps its path and gives no tables.
    Geodatabase_impl(const QString& path, bool use_advanced_symbology, QObject* parent);
    Geodatabase_impl(
        std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache, const QString& path, QObject* parent);
    ~Geodatabase_impl() override;

    QString path() const { return path_; }
    bool use_advanced_symbology() const { return use_advanced_symbology_; }
    // Feature layers first, then plain tables; the same objects every time.
    QList<GeodatabaseFeatureTable*> feature_tables();
    GeodatabaseFeatureTable* feature_table_by_layer_id(int layer_id);
    GeodatabaseFeatureTable* feature_table(const QString& name);
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache>& engine_cache() const { return cache_; }

private:
    QString path_;
    bool use_advanced_symbology_ = false;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache_;
    // A table the caller deleted drops out of the list.
    QList<QPointer<GeodatabaseFeatureTable>> tables_;
    bool tables_made_ = false;
};

} // namespace VexaRuntimeQt
