#include "data/Geodatabase_impl.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "data/local_query.h"

#include "map_renderer/features/Feature_source.h"

#include <QFileInfo>

#include <exception>

namespace VexaRuntimeQt {

Geodatabase_impl::Geodatabase_impl(QObject* parent)
    : Object_impl(parent)
{ }

Geodatabase_impl::Geodatabase_impl(const QString& path, bool use_advanced_symbology, QObject* parent)
    : Object_impl(parent)
    , use_advanced_symbology_(use_advanced_symbology)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        open_error_ = QStringLiteral("The file \"%1\" does not exist.").arg(path);
        return;
    }
    if (file.isDir()) {
        open_error_ = QStringLiteral("\"%1\" is a folder, not a mobile geodatabase.").arg(path);
        return;
    }
    path_ = path;
    if (!file.isReadable()) {
        open_error_ = QStringLiteral("The file \"%1\" cannot be read.").arg(path);
        return;
    }
    // The engine would take an empty file for a new database.
    if (file.size() == 0) {
        open_error_ = QStringLiteral("The file \"%1\" is empty, not a mobile geodatabase.").arg(path);
        return;
    }
    try {
        cache_ = Vexa_runtimecore::Map_renderer::Feature_cache::open(path.toStdString(), use_advanced_symbology);
    } catch (...) {
        cache_.reset();
        open_error_ = QStringLiteral("The file \"%1\" is not a mobile geodatabase: %2")
                          .arg(path, local_failure_text(std::current_exception()));
    }
}

Geodatabase_impl::Geodatabase_impl(
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache, const QString& path, QObject* parent)
    : Object_impl(parent)
    , path_(path)
    , cache_(std::move(cache))
{ }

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
