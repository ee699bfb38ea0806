#pragma once

#include "core/QmlObject.h"

#include "geometry/Geometry.h"

#include <QVariantList>

class QmlAreaUnit;
class QmlEnvelope;
class QmlLinearUnit;
class QmlPoint;
class QmlPolygon;
class QmlProximity2DResult;
class QmlSpatialReference;
class QmlUnit;

// The base of the QML geometries: the properties every geometry has, and the
// geometry engine's operations with their input checks. A check that fails
// raises a parameter error and the operation answers its failure value;
// failures the engine detects are only in GeometryEngine.error.
class QmlGeometry : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QmlEnums::GeometryType geometryType READ geometryType NOTIFY geometryChanged)
    Q_PROPERTY(QString geometryTypeString READ geometryTypeString NOTIFY geometryChanged)
    Q_PROPERTY(int dimension READ dimension NOTIFY geometryChanged)
    Q_PROPERTY(bool hasZ READ hasZ NOTIFY hasZChanged)
    Q_PROPERTY(bool hasM READ hasM NOTIFY hasMChanged)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference WRITE setSpatialReference NOTIFY
            spatialReferenceChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)

public:
    explicit QmlGeometry(QObject* parent = nullptr);
    ~QmlGeometry() override;

    // The wrapped value; the base's is an empty geometry.
    virtual VexaRuntimeQt::Geometry& geometry();
    virtual const VexaRuntimeQt::Geometry& geometry() const;
    virtual bool hasZ() const;
    virtual bool hasM() const;

    QString toText() const override;
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;
    QVariantMap variantMap() const override;

    QmlEnums::GeometryType geometryType() const;
    QString geometryTypeString() const;
    int dimension() const;
    bool isValid() const;
    QmlSpatialReference* spatialReference() const;
    void setSpatialReference(QmlSpatialReference* spatialReference);
    // The property's work without the null case.
    void setSpatialReference(const VexaRuntimeQt::SpatialReference& spatialReference);

    Q_INVOKABLE QmlGeometry* clone() const;
    Q_INVOKABLE QmlEnvelope* queryEnvelope() const;
    Q_INVOKABLE double calculateArea2D() const;
    Q_INVOKABLE double calculateLength2D() const;
    Q_INVOKABLE double geodesicLength(QmlLinearUnit* linearUnit = nullptr);
    Q_INVOKABLE double geodesicArea(QmlAreaUnit* areaUnit = nullptr);
    Q_INVOKABLE QmlGeometry* normalizeCentralMeridianOfGeometry();
    Q_INVOKABLE QmlGeometry* project(QmlSpatialReference* spatialReference);
    Q_INVOKABLE QmlPolygon* buffer(double distance, QmlUnit* unit = nullptr);
    Q_INVOKABLE QmlGeometry* clip(QmlEnvelope* envelope);
    Q_INVOKABLE QmlGeometry* join(QmlGeometry* geometry);
    Q_INVOKABLE QmlGeometry* difference(QmlGeometry* subtractor);
    Q_INVOKABLE QmlGeometry* intersect(QmlGeometry* intersector);
    Q_INVOKABLE QmlGeometry* offset(double distance, QmlUnit* unit = nullptr);
    Q_INVOKABLE QmlGeometry* simplify();
    Q_INVOKABLE QmlGeometry* densify(double maxSegmentLength);
    Q_INVOKABLE QmlGeometry* geodesicDensify(double maxSegmentLength, QmlLinearUnit* linearUnit = nullptr);
    Q_INVOKABLE bool disjoint(QmlGeometry* geometry);
    Q_INVOKABLE bool contains(QmlGeometry* geometry);
    Q_INVOKABLE bool crosses(QmlGeometry* geometry);
    Q_INVOKABLE bool equals(QmlGeometry* geometry);
    Q_INVOKABLE bool touches(QmlGeometry* geometry);
    Q_INVOKABLE bool within(QmlGeometry* geometry);
    Q_INVOKABLE double distance(QmlGeometry* geometry);
    Q_INVOKABLE QmlProximity2DResult* nearestCoordinate(QmlPoint* inputPoint, bool testPolygonInterior);
    Q_INVOKABLE QmlProximity2DResult* nearestVertex(QmlPoint* inputPoint);
    Q_INVOKABLE QVariantList nearestVertices(QmlPoint* inputPoint, double searchRadius, int maxVertexCountToReturn);

    // A geometry from a QML geometry or a geometry JSON map; empty for
    // anything else.
    static VexaRuntimeQt::Geometry rtGeometry(const QVariant& value);
    static QVariantMap toVariantMap(const VexaRuntimeQt::Geometry& geometry);

    // Check A: passes unless both references are set and differ.
    bool checkSpatialReferences(const VexaRuntimeQt::SpatialReference& other, const QString& operation);
    // Check B: true (and an error raised) when the reference is empty.
    bool isSpatialReferenceEmpty(const VexaRuntimeQt::SpatialReference& spatialReference, const QString& operation);

signals:
    void geometryChanged();
    void hasZChanged();
    void hasMChanged();
    void spatialReferenceChanged();
    void validChanged();

protected:
    // Called after setJson replaced the value, before the signals.
    virtual void geometryReplaced();

private:
    // The two checks every operation with a second geometry runs.
    bool checkOther(const VexaRuntimeQt::Geometry& other, const QString& operation);
    bool relation(QmlGeometry* other, const QString& operation, bool nullAnswer,
        bool (*test)(const VexaRuntimeQt::Geometry&, const VexaRuntimeQt::Geometry&));

    VexaRuntimeQt::Geometry m_empty;
};
