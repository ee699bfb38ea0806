#pragma once

#include "core/QmlObject.h"

#include "geometry/GeodesicDistanceResult.h"

class QmlUnit;

// A point's geodesic distance to another with the azimuths at both ends.
// Read-only; one a script declares reads NaN and no unit.
class QmlGeodesicDistanceResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(double distance READ distance CONSTANT)
    Q_PROPERTY(QmlUnit* unit READ unit CONSTANT)
    Q_PROPERTY(double azimuthFrom1To2 READ azimuthFrom1To2 CONSTANT)
    Q_PROPERTY(double azimuthFrom2To1 READ azimuthFrom2To1 CONSTANT)

public:
    explicit QmlGeodesicDistanceResult(QObject* parent = nullptr);
    QmlGeodesicDistanceResult(const VexaRuntimeQt::GeodesicDistanceResult& result, QObject* parent);
    ~QmlGeodesicDistanceResult() override;

    double distance() const;
    // A new unit on every read; null without one.
    QmlUnit* unit() const;
    double azimuthFrom1To2() const;
    double azimuthFrom2To1() const;

private:
    VexaRuntimeQt::GeodesicDistanceResult m_result;
};
