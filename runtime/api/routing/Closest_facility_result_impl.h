#pragma once

#include "routing/NA_result_impl.h"

namespace VexaRuntimeQt {

class Closest_facility_result_impl : public NA_result_impl
{
    Q_OBJECT

public:
    explicit Closest_facility_result_impl(QObject* parent = nullptr);
    ~Closest_facility_result_impl() override;

    // A "/solveClosestFacility" reply: routes as in a route reply, the
    // facilities, incidents, barriers and every "messages" element.
    void from_json(const QString& json);
    void convert_units(const QString& time_attribute, const QString& length_attribute, double time_factor,
        double miles_factor, double kilometres_factor);

    QList<Route> routes() const { return routes_; }
    FeatureSet* facilities() const { return facilities_; }
    FeatureSet* incidents() const { return incidents_; }

private:
    QList<Route> routes_;
    FeatureSet* facilities_ = nullptr;
    FeatureSet* incidents_ = nullptr;
};

} // namespace VexaRuntimeQt
