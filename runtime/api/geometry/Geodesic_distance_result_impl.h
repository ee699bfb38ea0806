#pragma once

#include "core/Object_impl.h"
#include "core/Shared_impl.h"

#include <limits>

namespace VexaRuntimeQt {

class Unit;

// The fields of a GeodesicDistanceResult. The unit is a clone of the one the
// producer named, this object's own, so the result never points at a unit
// its producer has since deleted.
class Geodesic_distance_result_impl : public Object_impl, public Shared_impl
{
    Q_OBJECT

public:
    Geodesic_distance_result_impl();
    Geodesic_distance_result_impl(double distance, const Unit* unit, double azimuth_1_to_2, double azimuth_2_to_1);
    ~Geodesic_distance_result_impl() override;

    Geodesic_distance_result_impl* clone() const;

    double distance() const { return distance_; }
    Unit* unit() const { return unit_; }
    double azimuth_1_to_2() const { return azimuth_1_to_2_; }
    double azimuth_2_to_1() const { return azimuth_2_to_1_; }

private:
    double distance_ = std::numeric_limits<double>::quiet_NaN();
    Unit* unit_ = nullptr;
    double azimuth_1_to_2_ = std::numeric_limits<double>::quiet_NaN();
    double azimuth_2_to_1_ = std::numeric_limits<double>::quiet_NaN();
};

} // namespace VexaRuntimeQt
