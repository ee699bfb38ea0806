#pragma once

#include "geometry/QmlGeodesicParameters.h"

#include "geometry/GeodesicSectorParameters.h"

// What a geodesic sector is built from: the shared geodesic properties plus
// the start direction and the arc's angle, which start NaN and signal only a
// change as the others do.
class QmlGeodesicSectorParameters : public QmlGeodesicParameters
{
    Q_OBJECT
    Q_PROPERTY(double startDirection READ startDirection WRITE setStartDirection NOTIFY startDirectionChanged)
    Q_PROPERTY(double sectorAngle READ sectorAngle WRITE setSectorAngle NOTIFY sectorAngleChanged)

public:
    explicit QmlGeodesicSectorParameters(QObject* parent = nullptr);
    QmlGeodesicSectorParameters(const VexaRuntimeQt::GeodesicSectorParameters& parameters, QObject* parent);
    ~QmlGeodesicSectorParameters() override;

    const VexaRuntimeQt::GeodesicSectorParameters& parameters() const { return m_parameters; }

    double startDirection() const;
    void setStartDirection(double startDirection);
    double sectorAngle() const;
    void setSectorAngle(double sectorAngle);

signals:
    void startDirectionChanged();
    void sectorAngleChanged();

protected:
    VexaRuntimeQt::GeodesicParameters& fields() override { return m_parameters; }
    const VexaRuntimeQt::GeodesicParameters& fields() const override { return m_parameters; }

private:
    VexaRuntimeQt::GeodesicSectorParameters m_parameters;
};
