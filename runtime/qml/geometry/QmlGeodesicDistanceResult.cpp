/*
 * Hands a stored geodesic distance result to QML, reading each number straight from the copy taken
 * at construction; nothing here writes to that copy afterwards, which lets the properties be
 * CONSTANT.
 */
#include "geometry/QmlGeodesicDistanceResult.h"

#include "geometry/QmlUnit.h"
#include "geometry/QmlUnitFactory.h"

QmlGeodesicDistanceResult::QmlGeodesicDistanceResult(QObject* parent)
    : QmlObject(parent)
{ }

QmlGeodesicDistanceResult::QmlGeodesicDistanceResult(
    const VexaRuntimeQt::GeodesicDistanceResult& result, QObject* parent)
    : QmlObject(parent)
    , m_result(result)
{ }

QmlGeodesicDistanceResult::~QmlGeodesicDistanceResult() = default;

double QmlGeodesicDistanceResult::distance() const
{
    return m_result.distance();
}

QmlUnit* QmlGeodesicDistanceResult::unit() const
{
    // With a null parent the unit is not tied to this result's lifetime.
    return QmlUnitFactory::create(m_result.unit(), nullptr);
}

double QmlGeodesicDistanceResult::azimuthFrom1To2() const
{
    return m_result.azimuthFrom1To2();
}

double QmlGeodesicDistanceResult::azimuthFrom2To1() const
{
    return m_result.azimuthFrom2To1();
}

#include "moc_QmlGeodesicDistanceResult.cpp"
