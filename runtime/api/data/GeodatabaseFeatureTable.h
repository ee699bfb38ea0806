#pragma once

#include "core/ServiceError.h"
#include "data/AttachmentInfo.h"
#include "data/FeatureResult.h"
#include "data/FeatureTable.h"
#include "data/Relationship.h"
#include "features/EditFieldsInfo.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "geometry/GeometryType.h"

#include <QMap>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Geodatabase;
class GeodatabaseFeature;
class Geodatabase_feature_table_impl;

// One table of a local geodatabase: the FeatureTable operations answered
// by its SQLite table, its schema from the layer definition the
// geodatabase keeps, and the features it hands out.
class GeodatabaseFeatureTable : public FeatureTable
{
    Q_OBJECT

public:
    explicit GeodatabaseFeatureTable(QObject* parent = nullptr);
    GeodatabaseFeatureTable(Geodatabase_feature_table_impl* impl, QObject* parent);
    ~GeodatabaseFeatureTable() override;

    // Binds a table made without one to the geodatabase's table, once.
    void setGeodatabaseTable(Geodatabase* geodatabase, int layerId);
    void setGeodatabaseTable(Geodatabase* geodatabase, const QString& tableName);

    int featureServiceLayerId() const;
    QString featureServiceLayerName() const;
    QString capabilities() const;
    QString defaultDefinitionExpression() const;
    QString displayField() const;
    QString globalIdField() const;
    QString objectIdField() const;
    QString typeIdField() const;
    GeometryType geometryType() const;
    bool hasAttachments() const;
    bool isAllowGeometryUpdates() const;
    // True for every geodatabase table, with geometry or without.
    bool isTable() const;
    EditFieldsInfo editFieldsInfo() const;
    OwnershipBasedAccessControlForFeatures ownershipBasedAccessControlForFeatures() const;
    QList<Field> editableAttributeFields() const;
    QList<FeatureType> featureTypes() const;
    QList<FeatureTemplate> featureTemplates() const;
    FeatureType featureType(const QString& typeId) const;
    QList<Relationship> relationships() const;

    bool checkFeatureExists(qint64 featureId);
    // New features, not yet stored, owned by parent; null for a template
    // with an empty prototype or a type without templates.
    GeodatabaseFeature* createNewFeature(QObject* parent = nullptr);
    GeodatabaseFeature* createNewFeature(
        const QVariantMap& attributes, const Geometry& geometry, QObject* parent = nullptr);
    GeodatabaseFeature* createFeatureWithTemplate(
        const FeatureTemplate& featureTemplate, const Geometry& geometry, QObject* parent = nullptr);
    GeodatabaseFeature* createFeatureWithType(
        const FeatureType& featureType, const Geometry& geometry, QObject* parent = nullptr);

    // For the API's other packages.
    Geodatabase_feature_table_impl* get_table_impl() const;

signals:
    void queryRelatedComplete(const QMap<qint64, VexaRuntimeQt::FeatureResult*>& results);
    void queryRelatedError(const QString& error);
    void queryAttachmentInfosComplete(const QList<VexaRuntimeQt::AttachmentInfo>& infos);
    void queryAttachmentInfosError(const VexaRuntimeQt::ServiceError& error);
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GeodatabaseFeatureTable*)
