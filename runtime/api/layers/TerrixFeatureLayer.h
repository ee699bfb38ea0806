/*
 * Presents a feature layer to the application as a Qt object: settings and getters are plain
 * calls, while work that needs the service is started by a void method and answered by a signal.
 * Each request family has its own complete and error signals, so a caller connects to both before
 * it starts a request. A layer begins from a service URL, from a definition with a feature set, or
 * from neither. The state itself belongs to the implementation object that feature_implementation
 * returns.
 */
#pragma once

#include "data/EditCapabilities.h"
#include "layers/GraphicsLayer.h"
#include "layers/QueryMode.h"

#include "core/ServiceError.h"
#include "data/AttachmentInfo.h"
#include "features/EditFieldsInfo.h"
#include "features/EditInfo.h"
#include "features/FeatureEditResult.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/Field.h"
#include "features/LayerRelationship.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "features/Query.h"
#include "geometry/GeometryType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

namespace VexaRuntimeQt {

// Used here only through pointers, so declarations are enough; code that looks inside one of them
// must include its header.
class DynamicLayerInfo;
class FeatureSet;
class Geometry;
class Graphic;
class RelatedRecordSet;
class Terrix_feature_layer_impl;
class TimeExtent;
class TimeInfo;
class UserCredentials;

// The features of one feature service layer (or of a feature collection)
// drawn as graphics, fetched by its operation mode, queried and selected in
// the background. Results arrive on the layer's thread; the receiver of a
// completion signal owns the feature set it carries.
class TerrixFeatureLayer : public GraphicsLayer
{
    Q_OBJECT

public:
    // NaN is the default offset and compares unequal to every number, itself included, so a test
    // for it needs qIsNaN and not ==.
    TerrixFeatureLayer(const QString& url, UserCredentials* credentials = nullptr,
        RenderingMode renderingMode = RenderingModeDynamic, bool useAdvancedSymbology = false,
        double maxAllowableOffset = std::numeric_limits<double>::quiet_NaN(), QObject* parent = nullptr);
    // A feature collection: the caller keeps its set.
    TerrixFeatureLayer(const QString& layerDefinition, FeatureSet* featureCollection,
        QueryMode mode = QueryModeSnapshot, QObject* parent = nullptr);
    explicit TerrixFeatureLayer(QObject* parent = nullptr);
    ~TerrixFeatureLayer() override;

    // False for empty JSON and a group layer description.
    bool initializeFromLayerDefinition(const QString& json, const RenderingMode& renderingMode);

    // Returns nothing: the answer comes as queryFeaturesComplete or queryFeaturesError.
    void queryFeatures(const Query& query);
    void selectFeatures(const Query& query, const SelectionMethod& method);
    // Object ids are 64-bit, as the service's are.
    void queryRelatedRecords(
        const QList<qint64>& objectIds, int relationshipId, const QStringList& outFields, bool returnGeometry);
    // Visibility; sends nothing unless a snapshot reloads.
    bool refresh();
    bool requery();
    void clearSelection();
    void clearFeatures();
    int addSelectedGraphic(Graphic* graphic);
    // The list is returned by value, so adding to it or removing from it does not change the
    // selection.
    QList<Graphic*> selectedFeatures() const;
    // With the default null parent no QObject is named to own the new graphic.
    Graphic* createFeatureWithTemplate(
        const FeatureTemplate& featureTemplate, const Geometry& geometry, QObject* parent = nullptr) const;
    Graphic* createFeatureWithType(const FeatureType& type, const Geometry& geometry, QObject* parent = nullptr) const;
    EditCapabilities editCapabilities(Graphic* graphic) const;
    EditFieldsInfo editFieldsInfo() const;
    EditInfo editInfo(Graphic* graphic, ActionType action) const;

    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);
    QStringList outFields() const;
    void setOutFields(const QStringList& fields);
    double maxAllowableOffset() const;
    void setMaxAllowableOffset(double offset);
    int bufferFactor() const;
    void setBufferFactor(int factor);
    TimeExtent* timeInterval() const;
    void setTimeInterval(TimeExtent* interval);
    QueryMode operationMode() const;
    void setOperationMode(QueryMode mode);
    bool useAdvancedSymbology() const;
    // Throws Exception once the layer is initialised.
    void setUseAdvancedSymbology(bool use);
    // Throws Exception unless the layer is uninitialised.
    void setDynamicLayerInfo(DynamicLayerInfo* info);

    // From here to ownershipBasedAccessControlForFeatures the values have getters only; this class
    // declares no setter for them.
    bool isEditable() const;
    bool isTable() const;
    bool isTimeAware() const;
    QString capabilities() const;
    QString displayField() const;
    QString objectIdField() const;
    QString typeIdField() const;
    GeometryType geometryType() const;
    QList<Field> fields() const;
    QList<FeatureType> types() const;
    QList<FeatureTemplate> templates() const;
    QList<LayerRelationship> relationships() const;
    bool hasM() const;
    double defaultZ() const;
    bool isDefaultZEnabled() const;
    bool isAllowGeometryUpdates() const;
    TimeInfo* timeInfo() const;
    // Unlike timeInterval, which the application sets, this one can only be read here.
    TimeExtent* timeExtent() const;
    OwnershipBasedAccessControlForFeatures ownershipBasedAccessControlForFeatures() const;

    // For the API's other packages.
    Terrix_feature_layer_impl* feature_implementation() const;

signals:
    // Argument types carry their namespace because moc records them as written, and string-based
    // connects and queued delivery look them up by that text.
    void addAttachmentComplete(VexaRuntimeQt::FeatureEditResult result);
    void addAttachmentError(const VexaRuntimeQt::ServiceError& error);
    // A nested container of a custom type: a queued connection can copy it only once the whole
    // type is registered with Qt's meta-type system.
    void applyEditsComplete(QVector<QList<VexaRuntimeQt::FeatureEditResult>> results);
    void applyEditsError(const VexaRuntimeQt::ServiceError& error);
    void deleteAttachmentsComplete(QList<VexaRuntimeQt::FeatureEditResult> results);
    void deleteAttachmentsError(const VexaRuntimeQt::ServiceError& error);
    void queryAttachmentInfosComplete(QList<VexaRuntimeQt::AttachmentInfo> infos);
    void queryAttachmentInfosError(const VexaRuntimeQt::ServiceError& error);
    // Every connected slot gets the same pointer. With two receivers only one may take ownership,
    // and with none nobody deletes the set.
    void queryFeaturesComplete(VexaRuntimeQt::FeatureSet* featureSet);
    void queryFeaturesError(const VexaRuntimeQt::ServiceError& error);
    void queryRelatedRecordsComplete(VexaRuntimeQt::RelatedRecordSet* relatedRecordSet);
    void queryRelatedRecordsError(const VexaRuntimeQt::ServiceError& error);
    // Differs from the next signal by a single letter and carries the same argument type, so
    // connecting to the wrong one still compiles.
    void selectFeatureComplete(VexaRuntimeQt::FeatureSet* featureSet);
    void selectFeaturesComplete(VexaRuntimeQt::FeatureSet* featureSet);
    void selectFeaturesError(const VexaRuntimeQt::ServiceError& error);
    // Passed by value where the other errors use a const reference; Qt normalises both to the same
    // signature, so string-based connects treat them alike.
    void featureLayerError(VexaRuntimeQt::ServiceError error);

private:
    void connect_impl();
};

} // namespace VexaRuntimeQt
