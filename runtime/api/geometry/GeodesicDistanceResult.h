#pragma once

#include "core/Impl_handle.h"

namespace VexaRuntimeQt {

class Geodesic_distance_result_impl;
class Unit;

// The geodesic distance between two points in a unit (metres when the unit
// is null) with the azimuths at both ends (degrees). A default result holds
// NaN everywhere and no unit. Read-only.
class GeodesicDistanceResult
{
public:
    GeodesicDistanceResult();
    // Keeps a clone of the unit: the caller's may go at any time.
    GeodesicDistanceResult(
        const double& distance, const Unit* unit, const double& azimuthFrom1To2, const double& azimuthFrom2To1);
    GeodesicDistanceResult(const GeodesicDistanceResult& other);
    GeodesicDistanceResult(GeodesicDistanceResult&& other) noexcept;
    GeodesicDistanceResult& operator=(const GeodesicDistanceResult& other);
    GeodesicDistanceResult& operator=(GeodesicDistanceResult&& other) noexcept;
    ~GeodesicDistanceResult();

    double distance() const;
    // Owned by the result; null for metres by default.
    Unit* unit() const;
    double azimuthFrom1To2() const;
    double azimuthFrom2To1() const;

private:
    Impl_handle<Geodesic_distance_result_impl> m_handle;
};

} // namespace VexaRuntimeQt
