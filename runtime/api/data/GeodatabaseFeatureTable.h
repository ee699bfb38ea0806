#pragma once

#include "core/ServiceError.h"
#include "data/AttachmentEditResult.h"
#include "data/AttachmentInfo.h"
#include "data/EditCapabilities.h"
#include "data/FeatureResult.h"
#include "data/FeatureTable.h"
#include "data/Relationship.h"
#include "features/EditFieldsInfo.h"
#include "features/EditInfo.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "geometry/GeometryType.h"

#include <QMap>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Geodatabase;
class GeodatabaseAttachment;
class GeodatabaseFeature;
class GeodatabaseFeatureTableIterator;
class Geodatabase_feature_table_impl;
class QueryRelatedRecordsParameters;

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

    // The rows changed since the last synchronisation (null or empty when
    // none, also without change tracking), owned by the table.
    GeodatabaseFeatureTableIterator* addedFeatures();
    QList<qint64> deletedFeatures();
    GeodatabaseFeatureTableIterator* updatedFeatures();
    // Discards the changes since the last synchronisation.
    void clearEdits();
    EditCapabilities editCapabilities(Feature* feature) const;
    EditInfo editInfo(Feature* feature, ActionType action) const;

    // Answered by queryRelatedComplete (after queryRelatedError on a
    // failure); the receiver owns the results.
    void queryRelated(const QueryRelatedRecordsParameters& parameters);

    // Attachments, each answered by its signal. The attachment handed to add
    // or update stays the caller's and is read when called.
    void addAttachment(qint64 featureId, GeodatabaseAttachment* attachment);
    void updateAttachment(qint64 featureId, qint64 attachmentId, GeodatabaseAttachment* attachment);
    void deleteAttachment(qint64 featureId, qint64 attachmentId);
    void queryAttachmentInfos(qint64 featureId);
    // The receiver owns the attachment it is handed.
    void retrieveAttachment(qint64 featureId, qint64 attachmentId);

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
    void addAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    void updateAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    void deleteAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    void retrieveAttachmentComplete(VexaRuntimeQt::GeodatabaseAttachment* attachment, const qint64& attachmentId);
    void retrieveAttachmentError(const VexaRuntimeQt::ServiceError& error, qint64 attachmentId);
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GeodatabaseFeatureTable*)
