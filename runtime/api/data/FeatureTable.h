#pragma once

#include "core/Object.h"
#include "data/FeatureResult.h"
#include "features/Field.h"
#include "features/Query.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

class Feature;
class FeatureTableIterator;
class Feature_table_impl;

// Base of the geodatabase and feature-service tables: forwards each call to
// its implementation (its Qt child) and repeats its signals. A table kind
// answers neutral values (empty, false, -1, null) for what it does not
// support.
class FeatureTable : public Object
{
    Q_OBJECT

public:
    explicit FeatureTable(QObject* parent = nullptr);
    // Takes the implementation (made without parent) as its child.
    FeatureTable(Feature_table_impl* impl, QObject* parent);
    ~FeatureTable() override;

    // A FeatureTableType code.
    virtual int featureTableType() const;
    virtual QString tableName() const;
    virtual QString description() const;
    virtual QString copyright() const;
    virtual QString serviceDescription() const;
    virtual bool hasGeometry() const;
    virtual bool isEditable() const;
    virtual Envelope extent() const;
    // A new feature owned by the caller, or null.
    virtual Feature* feature(qint64 id, const QStringList& outFields);
    virtual Feature* feature(qint64 id);
    virtual FeatureTableIterator* features(const QList<qint64>& ids);
    // Matched ignoring case.
    virtual Field field(const QString& name) const;
    virtual QList<Field> fields() const;
    virtual void queryIds(const Query& query);
    virtual QList<qint64> queryIdsNow(const Query& query);
    virtual void queryFeatures(const Query& query);
    // The id of the row the feature is stored as, -1 when the table cannot
    // add it. A stored feature becomes the table's: it leaves its Qt parent
    // and is deleted with its row (deleteFeature, deleteFeatures) or with the
    // table, so the caller must not use it after either. A caller may still
    // delete it first (the table then lets it go; the row stays). A feature
    // not stored stays the caller's.
    virtual qint64 addFeature(Feature* feature);
    // One id per feature, in order, each feature owned as addFeature says.
    virtual QList<qint64> addFeatures(const QList<Feature*>& features);
    // Deletes the rows, and the features the table holds for them.
    virtual bool deleteFeature(qint64 id);
    virtual bool deleteFeatures(const QList<qint64>& ids);
    // Writes the feature to the row of the id; a feature without geometry or
    // attributes is given the row's. The feature stays the caller's.
    virtual bool updateFeature(qint64 id, Feature* feature);
    virtual bool updateFeatures(const QList<qint64>& ids, const QList<Feature*>& features);
    // "FeatureTable [getTableName()=<name>]".
    virtual QString toString() const;

    // -1 when unknown.
    qint64 numberOfFeatures() const;
    SpatialReference spatialReference() const;

    // For the API's other packages.
    Feature_table_impl* get_impl() const { return m_impl; }

signals:
    void initializeComplete(const QString& error);
    void queryIdsComplete(const QList<qint64>& ids);
    void queryFeaturesComplete(VexaRuntimeQt::FeatureResult* result);
    void queryIdsError(const QString& error);
    void queryFeaturesError(const QString& error);
    void queryError(const QString& error);

private:
    Feature_table_impl* m_impl;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::FeatureResult*)
