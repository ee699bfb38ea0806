/*
 * Carries the outcome of a geodesic distance calculation as a value, with the numbers and the unit
 * kept in an implementation object behind a handle. Both constructors create that object. The
 * getters still test the handle, and answer NaN or a null unit when it holds nothing, just as a
 * default result does.
 */
#include "geometry/GeodesicDistanceResult.h"

#include "core/not_a_number.h"
#include "geometry/Geodesic_distance_result_impl.h"

#include <limits>

namespace VexaRuntimeQt {

GeodesicDistanceResult::GeodesicDistanceResult()
    : m_handle(new Geodesic_distance_result_impl)
{ }

GeodesicDistanceResult::GeodesicDistanceResult(
    const double& distance, const Unit* unit, const double& azimuthFrom1To2, const double& azimuthFrom2To1)
    : m_handle(new Geodesic_distance_result_impl(distance, unit, azimuthFrom1To2, azimuthFrom2To1))
{ }

GeodesicDistanceResult::GeodesicDistanceResult(const GeodesicDistanceResult& other) = default;
GeodesicDistanceResult::GeodesicDistanceResult(GeodesicDistanceResult&& other) noexcept = default;
GeodesicDistanceResult& GeodesicDistanceResult::operator=(const GeodesicDistanceResult& other) = default;
GeodesicDistanceResult& GeodesicDistanceResult::operator=(GeodesicDistanceResult&& other) noexcept = default;
GeodesicDistanceResult::~GeodesicDistanceResult() = default;

double GeodesicDistanceResult::distance() const
{
    return m_handle.get() ? m_handle->distance() : not_a_number;
}

// The caller must not delete the pointer or use it after the result is gone. Null alone does not
// tell an empty result from one in metres; distance() being NaN does.
Unit* GeodesicDistanceResult::unit() const
{
    return m_handle.get() ? m_handle->unit() : nullptr;
}

double GeodesicDistanceResult::azimuthFrom1To2() const
{
    return m_handle.get() ? m_handle->azimuth_1_to_2() : not_a_number;
}

double GeodesicDistanceResult::azimuthFrom2To1() const
{
    return m_handle.get() ? m_handle->azimuth_2_to_1() : not_a_number;
}

} // namespace VexaRuntimeQt
