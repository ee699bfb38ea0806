#pragma once

#include "core/Object.h"
#include "features/EditFieldsInfo.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/Field.h"
#include "features/LayerRelationship.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "geometry/Geometry.h"
#include "geometry/GeometryType.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class DrawingInfo;
class Feature_layer_info_impl;
class Renderer;
class TimeInfo;

// The description of one layer or table of a feature service. Owns its
// implementation as its Qt child; objects it returns by pointer (drawing
// info, renderer, time info) stay owned by it.
class FeatureLayerInfo : public Object
{
    Q_OBJECT

public:
    explicit FeatureLayerInfo(QObject* parent = nullptr);
    // Takes the implementation (made without parent) as its child.
    FeatureLayerInfo(Feature_layer_info_impl* impl, QObject* parent);
    ~FeatureLayerInfo() override;

    // A new information over a copy of this one's members.
    FeatureLayerInfo* clone(QObject* parent = nullptr) const;

    void setUrl(const QString& url);
    // Reads the layer description (lists replaced; "allowGeometryUpdates"
    // only when present).
    void setJson(const QString& json);
    // "FeatureLayerInfo [featureLayerId=…, name=…, url=…, type=…,
    // geometryType=…]": what tells one layer of a service from another.
    QString toString() const;

    int featureLayerId() const;
    QString name() const;
    QString url() const;
    QString type() const;
    QString definitionExpression() const;
    double minScale() const;
    double maxScale() const;
    bool defaultVisible() const;
    int parentLayerId() const;
    QList<int> subLayerIds() const;
    GeometryType geometryType() const;
    QString geometryTypeString() const;
    Geometry extent() const;
    QList<Field> fields() const;
    // The field of that name in lower case ("objectid" finds "OBJECTID");
    // an empty field when there is none.
    Field field(const QString& name) const;
    QString objectIdField() const;
    QString globalIdField() const;
    QString typeIdField() const;
    QString displayField() const;
    EditFieldsInfo editFieldsInfo() const;
    // The types in the order of their id texts.
    QList<FeatureType> subTypes() const;
    FeatureType featureType(const QString& typeId) const;
    QList<FeatureTemplate> templates() const;
    bool allowGeometryUpdates() const;
    bool isDataVersioned() const;
    bool supportsRollbackOnFailureParameter() const;
    bool supportsStatistics() const;
    bool supportsAdvancedQueries() const;
    bool hasAttachments() const;
    bool hasZ() const;
    bool hasM() const;
    bool isDefaultZEnabled() const;
    double defaultZ() const;
    QString capabilities() const;
    // The drawing info's renderer; null without one.
    Renderer* renderer() const;
    DrawingInfo* drawingInfo() const;
    QList<LayerRelationship> relationships() const;
    TimeInfo* timeInfo() const;
    OwnershipBasedAccessControlForFeatures ownershipBasedAccessControlForFeatures() const;

    // For the API's other packages.
    Feature_layer_info_impl* get_impl() const { return m_impl; }

private:
    Feature_layer_info_impl* m_impl;
};

} // namespace VexaRuntimeQt
