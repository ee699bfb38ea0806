#pragma once

#include "core/QmlObject.h"

#include "geometry/GeodesicParameters.h"

class QmlLinearUnit;
class QmlPoint;

// The properties geodesic ellipse and sector parameters share: centre,
// semi-axes, the first axis's direction, the longest segment, the output type
// and the unit of the lengths, over the public value a subclass holds. The
// doubles start NaN and signal only a change (a NaN always changes); the
// centre and unit are stored and signalled without comparing, and read back
// as new copies.
class QmlGeodesicParameters : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlPoint* center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(double semiAxis1Length READ semiAxis1Length WRITE setSemiAxis1Length NOTIFY semiAxis1LengthChanged)
    Q_PROPERTY(double semiAxis2Length READ semiAxis2Length WRITE setSemiAxis2Length NOTIFY semiAxis2LengthChanged)
    Q_PROPERTY(double axisDirection READ axisDirection WRITE setAxisDirection NOTIFY axisDirectionChanged)
    Q_PROPERTY(double maxSegmentLength READ maxSegmentLength WRITE setMaxSegmentLength NOTIFY maxSegmentLengthChanged)
    Q_PROPERTY(QmlEnums::GeometryType geometryType READ geometryType WRITE setGeometryType NOTIFY geometryTypeChanged)
    Q_PROPERTY(QmlLinearUnit* unit READ unit WRITE setUnit NOTIFY unitChanged)

public:
    ~QmlGeodesicParameters() override;

    QmlPoint* center() const;
    void setCenter(QmlPoint* center);
    double semiAxis1Length() const;
    void setSemiAxis1Length(double semiAxis1Length);
    double semiAxis2Length() const;
    void setSemiAxis2Length(double semiAxis2Length);
    double axisDirection() const;
    void setAxisDirection(double axisDirection);
    double maxSegmentLength() const;
    void setMaxSegmentLength(double maxSegmentLength);
    QmlEnums::GeometryType geometryType() const;
    void setGeometryType(QmlEnums::GeometryType geometryType);
    QmlLinearUnit* unit() const;
    void setUnit(QmlLinearUnit* unit);

signals:
    void centerChanged();
    void semiAxis1LengthChanged();
    void semiAxis2LengthChanged();
    void axisDirectionChanged();
    void maxSegmentLengthChanged();
    void geometryTypeChanged();
    void unitChanged();

protected:
    explicit QmlGeodesicParameters(QObject* parent);

    // The value the subclass holds.
    virtual VexaRuntimeQt::GeodesicParameters& fields() = 0;
    virtual const VexaRuntimeQt::GeodesicParameters& fields() const = 0;
    // What one made in QML starts with: NaN lengths and direction, a polygon
    // and metres.
    void setDefaults();
};
