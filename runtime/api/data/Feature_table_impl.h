#pragma once

#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "data/AttachmentInfo.h"
#include "features/Field.h"
#include "features/Query.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"

#include "map_renderer/features/Feature_cache.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>

namespace VexaRuntimeQt {

class Feature;
class FeatureResult;
class FeatureTableIterator;

// Base implementation of every feature table over an engine data source:
// each operation answers a neutral value here (type 0, empty texts, no
// fields, false for every edit, -1 for an added feature), and the
// geodatabase and service tables replace what they support. Results of
// asynchronous work travel by the signals, emitted by the subclasses.
class Feature_table_impl : public Object_impl
{
    Q_OBJECT

public:
    using Data_source = Vexa_runtimecore::Map_renderer::Feature_cache::Data_source;

    explicit Feature_table_impl(QObject* parent = nullptr);
    Feature_table_impl(std::shared_ptr<Data_source> source, QObject* parent);
    ~Feature_table_impl() override;

    // A FeatureTableType code.
    virtual int feature_table_type() const;
    // The first id add_features answers for the one feature; -1 without.
    virtual qint64 add_feature(Feature* feature);
    virtual QList<qint64> add_features(const QList<Feature*>& features);
    // Only the fields' names are read.
    virtual Feature* feature(qint64 id, const QList<Field>& out_fields);
    virtual FeatureTableIterator* features(const QList<qint64>& ids);
    virtual bool delete_feature(qint64 id);
    virtual bool delete_features(const QList<qint64>& ids);
    virtual Field field(const QString& name) const;
    virtual QList<Field> fields() const;
    virtual bool update_feature(qint64 id, Feature* feature);
    virtual bool update_features(const QList<qint64>& ids, const QList<Feature*>& features);
    virtual QString table_name() const;
    virtual QString copyright() const;
    virtual QString description() const;
    virtual QString service_description() const;
    virtual bool has_geometry() const;
    virtual bool is_editable() const;
    virtual void query_ids(const Query& query);
    virtual QList<qint64> query_ids_sync(const Query& query);
    virtual void query_features(const Query& query);
    // The feature source's stored extent in the table's spatial reference;
    // empty without one.
    virtual Envelope extent() const;
    virtual QString to_string() const;

    std::shared_ptr<Data_source> data_source() const { return data_source_; }
    // Empty without a feature source.
    SpatialReference spatial_reference() const;
    // The source's row count, which the engine counts once and keeps; -1
    // without a source or when the engine fails.
    qint64 number_of_features() const;
    bool is_initialized() const { return initialized_; }

signals:
    void initialize_complete(const QString& error);
    void query_ids_complete(const QList<qint64>& ids);
    void query_features_complete(VexaRuntimeQt::FeatureResult* result);
    void query_attachment_infos_complete(const QList<VexaRuntimeQt::AttachmentInfo>& infos);
    void query_attachment_infos_error(const VexaRuntimeQt::ServiceError& error);
    void query_features_error(const QString& error);
    void query_ids_error(const QString& error);
    void query_error(const QString& error);

protected:
    void set_initialized(bool initialized) { initialized_ = initialized; }
    void set_data_source(std::shared_ptr<Data_source> source) { data_source_ = std::move(source); }
    // Null without a source or when it has no geometry.
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache::Feature_source> feature_source() const;
    // The extent of the rows' geometries as the engine table reports it (its
    // stored layer extent, else one pass over the rows, stored for the next
    // call), in the table's spatial reference; empty without a feature source,
    // without geometries, or when the engine fails.
    Envelope data_extent() const;

private:
    std::shared_ptr<Data_source> data_source_;
    // A service table's worker sets it while callers in other threads read it.
    std::atomic<bool> initialized_ { false };
};

} // namespace VexaRuntimeQt
