#pragma once

#include "geometry/QmlGeometry.h"

#include "geometry/Point.h"

#include <QPointF>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

class QmlGeodesicDistanceResult;

// A point with x, y and optional z and m. Its own geometryChanged (not the
// base's, and not connected to objectChanged) notifies the compound
// properties; the coordinate setters compare first, and a NaN never equals.
class QmlPoint : public QmlGeometry
{
    Q_OBJECT
    Q_PROPERTY(double x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(double y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(double z READ z WRITE setZ NOTIFY zChanged)
    Q_PROPERTY(double m READ m WRITE setM NOTIFY mChanged)
    Q_PROPERTY(QPointF point READ qpoint WRITE setQPoint NOTIFY geometryChanged)
    Q_PROPERTY(QVector2D vector2D READ vector2D WRITE setVector2D NOTIFY geometryChanged)
    Q_PROPERTY(QVector3D vector3D READ vector3D WRITE setVector3D NOTIFY geometryChanged)
    Q_PROPERTY(QVector4D vector4D READ vector4D WRITE setVector4D NOTIFY geometryChanged)

public:
    explicit QmlPoint(QObject* parent = nullptr);
    QmlPoint(const VexaRuntimeQt::Point& point, QObject* parent);
    ~QmlPoint() override;

    VexaRuntimeQt::Geometry& geometry() override { return m_point; }
    const VexaRuntimeQt::Geometry& geometry() const override { return m_point; }
    bool hasZ() const override;
    bool hasM() const override;
    QString toText() const override;

    const VexaRuntimeQt::Point& pointValue() const { return m_point; }

    double x() const;
    double y() const;
    double z() const;
    double m() const;
    void setX(double x);
    void setY(double y);
    void setZ(double z);
    void setM(double m);
    QPointF qpoint() const;
    void setQPoint(const QPointF& point);
    QVector2D vector2D() const;
    void setVector2D(const QVector2D& vector);
    QVector3D vector3D() const;
    void setVector3D(const QVector3D& vector);
    QVector4D vector4D() const;
    void setVector4D(const QVector4D& vector);

    Q_INVOKABLE void setXY(double x, double y);
    Q_INVOKABLE void setXYZ(double x, double y, double z);
    Q_INVOKABLE void setXYZM(double x, double y, double z, double m);
    Q_INVOKABLE QmlPoint* project(QmlSpatialReference* spatialReference);
    Q_INVOKABLE QmlGeodesicDistanceResult* geodesicDistance(QmlPoint* point, QmlUnit* unit = nullptr);
    Q_INVOKABLE QmlGeometry* geodesicMove(double distance, double degrees, QmlLinearUnit* unit = nullptr);
    Q_INVOKABLE QString toDecimalDegrees(int numberOfDigits) const;
    Q_INVOKABLE QString toDegreesDecimalMinutes(int numberOfDigits) const;
    Q_INVOKABLE QString toDegreesMinutesSeconds(int numberOfDigits) const;
    Q_INVOKABLE QString toGars() const;
    Q_INVOKABLE QString toGeoref(int numberOfDigits, bool roundToNearestWholeNumber) const;
    Q_INVOKABLE QString toMgrs(QmlEnums::MgrsConversionMode conversionMode, int numberOfDigits,
        bool roundToNearestWholeNumber, bool addSpaces) const;
    Q_INVOKABLE QString toUsng(int numberOfDigits, bool roundToNearestWholeNumber, bool addSpaces) const;
    Q_INVOKABLE QString toUtm(QmlEnums::UtmConversionMode conversionMode, bool addSpaces) const;

    // The point of a QML point or of a point JSON map; empty for anything
    // else.
    static VexaRuntimeQt::Point rtPoint(const QVariant& value);

signals:
    void xChanged();
    void yChanged();
    void zChanged();
    void mChanged();
    void geometryChanged();

private:
    void setXYZMValues(double x, double y, double z, double m);

    VexaRuntimeQt::Point m_point;
};

// A new script-owned point of the value, as the geometries hand out their
// vertices and corners.
QmlPoint* newScriptOwnedPoint(const VexaRuntimeQt::Point& point);
