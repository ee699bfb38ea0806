#pragma once

#include "layers/QmlGraphicsLayer.h"

#include "core/ServiceError.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/Field.h"
#include "features/LayerRelationship.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>
#include <QVariant>

#include <memory>

class QmlDynamicLayerInfo;
class QmlEditCapabilities;
class QmlEditFieldsInfo;
class QmlEditInfo;
class QmlFeatureSet;
class QmlFeatureTemplate;
class QmlFeatureType;
class QmlField;
class QmlGeometry;
class QmlGraphic;
class QmlLayerRelationship;
class QmlOwnershipBasedAccessControlForFeatures;
class QmlRelatedRecordSet;
class QmlServiceError;
class QmlTimeExtent;
class QmlTimeInfo;
class QmlUserCredentials;

namespace VexaRuntimeQt {
class FeatureSet;
class RelatedRecordSet;
class TerrixFeatureLayer;
class UserCredentials;
} // namespace VexaRuntimeQt

// The features of one feature service layer, or of a feature collection,
// drawn as graphics. The public layer takes its source when it is made, so
// the wrapper keeps the source settings and makes a new public layer for
// each one set before the layer is initialised or placed in a map. Query,
// selection and related-records queries each report through a status, the
// last result and the last error; a request while one runs is refused.
class QmlTerrixFeatureLayer : public QmlGraphicsLayer
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString layerDefinition READ layerDefinition WRITE setLayerDefinition NOTIFY layerDefinitionChanged)
    Q_PROPERTY(QmlFeatureSet* featureCollection READ featureCollection WRITE setFeatureCollection NOTIFY
            featureCollectionChanged)
    Q_PROPERTY(
        QmlEnums::RenderingMode renderingMode READ renderingMode WRITE setRenderingMode NOTIFY renderingModeChanged)
    Q_PROPERTY(bool useAdvancedSymbology READ useAdvancedSymbology WRITE setUseAdvancedSymbology NOTIFY
            useAdvancedSymbologyChanged)
    Q_PROPERTY(int bufferFactor READ bufferFactor WRITE setBufferFactor NOTIFY bufferFactorChanged)
    Q_PROPERTY(QString definitionExpression READ definitionExpression WRITE setDefinitionExpression NOTIFY
            definitionExpressionChanged)
    Q_PROPERTY(bool isDefaultZEnabled READ isDefaultZEnabled CONSTANT)
    Q_PROPERTY(bool hasM READ hasM CONSTANT)
    Q_PROPERTY(double defaultZ READ defaultZ CONSTANT)
    Q_PROPERTY(bool isTable READ isTable CONSTANT)
    Q_PROPERTY(bool isEditable READ isEditable CONSTANT)
    Q_PROPERTY(bool isAllowGeometryUpdates READ isAllowGeometryUpdates CONSTANT)
    Q_PROPERTY(bool isTimeAware READ isTimeAware CONSTANT)
    Q_PROPERTY(
        double maxAllowableOffset READ maxAllowableOffset WRITE setMaxAllowableOffset NOTIFY maxAllowableOffsetChanged)
    Q_PROPERTY(QmlTimeExtent* timeInterval READ timeInterval WRITE setTimeInterval NOTIFY timeIntervalChanged)
    Q_PROPERTY(QmlTimeExtent* timeExtent READ timeExtent CONSTANT)
    Q_PROPERTY(QmlTimeInfo* timeInfo READ timeInfo CONSTANT)
    Q_PROPERTY(QStringList outFields READ outFields WRITE setOutFields NOTIFY outFieldsChanged)
    Q_PROPERTY(QmlEnums::GeometryType geometryType READ geometryType CONSTANT)
    Q_PROPERTY(QmlEnums::QueryMode operationMode READ operationMode WRITE setOperationMode NOTIFY operationModeChanged)
    Q_PROPERTY(QString displayField READ displayField NOTIFY displayFieldChanged)
    Q_PROPERTY(QString objectIdField READ objectIdField NOTIFY objectIdFieldChanged)
    Q_PROPERTY(QString typeIdField READ typeIdField NOTIFY typeIdFieldChanged)
    Q_PROPERTY(QString capabilities READ capabilities NOTIFY capabilitiesChanged)
    Q_PROPERTY(QmlOwnershipBasedAccessControlForFeatures* ownershipBasedAccessControlForFeatures READ
            ownershipBasedAccessControlForFeatures CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlField> fields READ fields CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlFeatureType> types READ types CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlFeatureTemplate> templates READ templates CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlLayerRelationship> relationships READ relationships CONSTANT)
    Q_PROPERTY(QmlEnums::SelectFeaturesStatus selectFeaturesStatus READ selectFeaturesStatus NOTIFY
            selectFeaturesStatusChanged)
    Q_PROPERTY(
        QmlEnums::QueryFeaturesStatus queryFeaturesStatus READ queryFeaturesStatus NOTIFY queryFeaturesStatusChanged)
    Q_PROPERTY(QmlEnums::QueryRelatedRecordsStatus queryRelatedRecordsStatus READ queryRelatedRecordsStatus NOTIFY
            queryRelatedRecordsStatusChanged)
    Q_PROPERTY(QmlFeatureSet* selectFeaturesResult READ selectFeaturesResult NOTIFY selectFeaturesStatusChanged)
    Q_PROPERTY(QmlFeatureSet* queryFeaturesResult READ queryFeaturesResult NOTIFY queryFeaturesStatusChanged)
    Q_PROPERTY(QmlRelatedRecordSet* queryRelatedRecordsResult READ queryRelatedRecordsResult NOTIFY
            queryRelatedRecordsStatusChanged)
    Q_PROPERTY(QmlServiceError* selectFeaturesError READ selectFeaturesError NOTIFY selectFeaturesStatusChanged)
    Q_PROPERTY(QmlServiceError* queryFeaturesError READ queryFeaturesError NOTIFY queryFeaturesStatusChanged)
    Q_PROPERTY(
        QmlServiceError* queryRelatedRecordsError READ queryRelatedRecordsError NOTIFY queryRelatedRecordsStatusChanged)

public:
    // Declared in QML: an empty public layer of its own, without url.
    explicit QmlTerrixFeatureLayer(QObject* parent = nullptr);
    // For a public layer (not owned); the source settings read as their
    // defaults, whatever the layer was made from.
    QmlTerrixFeatureLayer(QObject* rtObject, QObject* parent);
    ~QmlTerrixFeatureLayer() override;

    VexaRuntimeQt::TerrixFeatureLayer* rtFeatureLayer() const;
    void connectSignals() override;
    void disconnectSignals() override;

    // The kept setting, not the public layer's.
    QString url() const override { return m_url; }
    void setUrl(const QString& url);
    QString layerDefinition() const { return m_layerDefinition; }
    void setLayerDefinition(const QString& layerDefinition);
    // The layer base's property, as a source setting: null is ignored. The
    // base reads them back from the public layer, which was made with them.
    void setCredentials(QmlUserCredentials* credentials) override;
    QmlFeatureSet* featureCollection() const;
    // Null is ignored.
    void setFeatureCollection(QmlFeatureSet* featureCollection);
    QmlEnums::RenderingMode renderingMode() const { return m_renderingMode; }
    void setRenderingMode(QmlEnums::RenderingMode mode);
    bool useAdvancedSymbology() const;
    void setUseAdvancedSymbology(bool use);
    int bufferFactor() const;
    void setBufferFactor(int factor);
    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);
    bool isDefaultZEnabled() const;
    bool hasM() const;
    double defaultZ() const;
    bool isTable() const;
    bool isEditable() const;
    bool isAllowGeometryUpdates() const;
    bool isTimeAware() const;
    double maxAllowableOffset() const;
    void setMaxAllowableOffset(double offset);
    QmlTimeExtent* timeInterval() const;
    void setTimeInterval(QmlTimeExtent* interval);
    QmlTimeExtent* timeExtent() const;
    QmlTimeInfo* timeInfo() const;
    QStringList outFields() const;
    void setOutFields(const QStringList& fields);
    QmlEnums::GeometryType geometryType() const;
    QmlEnums::QueryMode operationMode() const;
    void setOperationMode(QmlEnums::QueryMode mode);
    QString displayField() const;
    QString objectIdField() const;
    QString typeIdField() const;
    QString capabilities() const;
    // A new wrapper per read, over a copy.
    QmlOwnershipBasedAccessControlForFeatures* ownershipBasedAccessControlForFeatures() const;
    QQmlListProperty<QmlField> fields();
    QQmlListProperty<QmlFeatureType> types();
    QQmlListProperty<QmlFeatureTemplate> templates();
    QQmlListProperty<QmlLayerRelationship> relationships();
    QmlEnums::SelectFeaturesStatus selectFeaturesStatus() const { return m_selectStatus; }
    QmlEnums::QueryFeaturesStatus queryFeaturesStatus() const { return m_queryStatus; }
    QmlEnums::QueryRelatedRecordsStatus queryRelatedRecordsStatus() const { return m_relatedStatus; }
    QmlFeatureSet* selectFeaturesResult() const;
    QmlFeatureSet* queryFeaturesResult() const;
    // A new wrapper sharing the last result; null before the first.
    QmlRelatedRecordSet* queryRelatedRecordsResult() const;
    QmlServiceError* selectFeaturesError() const;
    QmlServiceError* queryFeaturesError() const;
    QmlServiceError* queryRelatedRecordsError() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requery();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void clearFeatures();
    // Null is ignored, and so is an info the public layer refuses.
    Q_INVOKABLE void setDynamicLayerInfo(QmlDynamicLayerInfo* dynamicLayerInfo);
    // Null when either argument is null.
    Q_INVOKABLE QmlGraphic* createFeatureWithTemplate(QmlFeatureTemplate* featureTemplate, QmlGeometry* geometry);
    Q_INVOKABLE QmlGraphic* createFeatureWithType(QmlFeatureType* featureType, QmlGeometry* geometry);
    Q_INVOKABLE QmlEditCapabilities* editCapabilities(const QVariant& graphic);
    Q_INVOKABLE QmlEditFieldsInfo* editFieldsInfo();
    Q_INVOKABLE QmlEditInfo* editInfo(const QVariant& graphic, QmlEnums::ActionType actionType);
    // The wrappers of the public layer's selected graphics, read anew.
    Q_INVOKABLE QVariantList selectedFeatures();
    Q_INVOKABLE void selectFeatures(const QVariant& query, QmlEnums::SelectionMethod selectionMethod);
    Q_INVOKABLE void queryFeatures(const QVariant& query);
    // Object ids as decimal texts of 64-bit ids.
    Q_INVOKABLE void queryRelatedRecords(
        const QStringList& objectIds, int relationshipId, const QStringList& outFields, bool returnGeometry);
    Q_INVOKABLE int addSelectedGraphic(const QVariant& graphic);

public slots:
    void onQueryFeaturesComplete(VexaRuntimeQt::FeatureSet* result);
    void onQueryRelatedRecordsComplete(VexaRuntimeQt::RelatedRecordSet* result);
    void onSelectFeaturesComplete(VexaRuntimeQt::FeatureSet* result);
    void onQueryFeaturesError(VexaRuntimeQt::ServiceError error);
    void onQueryRelatedRecordsError(VexaRuntimeQt::ServiceError error);
    void onSelectFeaturesError(VexaRuntimeQt::ServiceError error);

signals:
    // urlChanged and credentialsChanged are the layer base's.
    void layerDefinitionChanged();
    void featureCollectionChanged();
    void renderingModeChanged();
    void useAdvancedSymbologyChanged();
    void bufferFactorChanged();
    void definitionExpressionChanged();
    void maxAllowableOffsetChanged();
    void timeIntervalChanged();
    void outFieldsChanged();
    void displayFieldChanged();
    void objectIdFieldChanged();
    void typeIdFieldChanged();
    void operationModeChanged();
    void capabilitiesChanged();
    void selectFeaturesStatusChanged();
    void queryFeaturesStatusChanged();
    void queryRelatedRecordsStatusChanged();

private:
    // The source settings take effect only on a public layer that no map
    // holds and that is not initialised (or failed to be).
    bool sourceChangeable() const;
    void reCreate();
    void connectFeatureSignals();
    void disconnectFeatureSignals();
    template <typename Wrapper, typename Value, QList<Value> QmlTerrixFeatureLayer::*cache,
        QList<Value> (VexaRuntimeQt::TerrixFeatureLayer::*read)() const>
    QQmlListProperty<Wrapper> cachedList(const char* name);

    QString m_url;
    QString m_layerDefinition;
    QPointer<VexaRuntimeQt::UserCredentials> m_credentials;
    QPointer<VexaRuntimeQt::FeatureSet> m_featureCollection;
    QmlEnums::RenderingMode m_renderingMode = QmlEnums::RenderingModeDynamic;
    QmlEnums::QueryMode m_operationMode = QmlEnums::QueryModeOnDemand;
    bool m_useAdvancedSymbology = false;
    double m_maxAllowableOffset;

    QList<VexaRuntimeQt::Field> m_fields;
    QList<VexaRuntimeQt::FeatureType> m_types;
    QList<VexaRuntimeQt::FeatureTemplate> m_templates;
    QList<VexaRuntimeQt::LayerRelationship> m_relationships;

    QmlEnums::SelectFeaturesStatus m_selectStatus = QmlEnums::SelectFeaturesStatusReady;
    QmlEnums::QueryFeaturesStatus m_queryStatus = QmlEnums::QueryFeaturesStatusReady;
    QmlEnums::QueryRelatedRecordsStatus m_relatedStatus = QmlEnums::QueryRelatedRecordsStatusReady;
    std::shared_ptr<VexaRuntimeQt::FeatureSet> m_selectResult;
    std::shared_ptr<VexaRuntimeQt::FeatureSet> m_queryResult;
    std::shared_ptr<VexaRuntimeQt::RelatedRecordSet> m_relatedResult;
    VexaRuntimeQt::ServiceError m_selectError;
    VexaRuntimeQt::ServiceError m_queryError;
    VexaRuntimeQt::ServiceError m_relatedError;
};
