#pragma once

#include "core/QmlObject.h"

#include "features/SpatialFilter.h"

class QmlGeometry;

// A geometry and how the selected features must relate to it, held by value.
// A new filter reads a null geometry and the relationship Intersects.
class QmlSpatialFilter : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlGeometry* geometry READ geometry WRITE setGeometry NOTIFY geometryChanged)
    Q_PROPERTY(QmlEnums::SpatialRelationship spatialRelationship READ spatialRelationship WRITE setSpatialRelationship
                   NOTIFY spatialRelationshipChanged)
    Q_PROPERTY(QString spatialRelationshipString READ spatialRelationshipString NOTIFY spatialRelationshipChanged)

public:
    explicit QmlSpatialFilter(QObject* parent = nullptr);
    QmlSpatialFilter(const VexaRuntimeQt::SpatialFilter& filter, QObject* parent);
    ~QmlSpatialFilter() override;

    const VexaRuntimeQt::SpatialFilter& spatialFilter() const { return m_filter; }

    // A new wrapper of a copy on every read; null for the empty geometry.
    QmlGeometry* geometry() const;
    void setGeometry(QmlGeometry* geometry);
    QmlEnums::SpatialRelationship spatialRelationship() const;
    void setSpatialRelationship(QmlEnums::SpatialRelationship relationship);
    QString spatialRelationshipString() const;

signals:
    void geometryChanged();
    void spatialRelationshipChanged();

private:
    VexaRuntimeQt::SpatialFilter m_filter;
};
