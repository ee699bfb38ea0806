#pragma once

#include "routing/NAResult.h"
#include "routing/Route.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Closest_facility_result_impl;

// What a closest-facility solve returns: routes from incidents to their
// facilities, the facilities and incidents, barriers and messages.
class ClosestFacilityResult : public NAResult
{
    Q_OBJECT

public:
    explicit ClosestFacilityResult(QObject* parent = nullptr);
    ~ClosestFacilityResult() override;

    QList<Route> routes() const;
    FeatureSet* facilities() const;
    FeatureSet* incidents() const;
    // "ClosestFacilityResult [Facilities=<the facilities' text>]".
    QString toString() const;
    // A "/solveClosestFacility" reply.
    void setJson(const QString& json);

    Closest_facility_result_impl* get_closest_facility_impl() const;
};

} // namespace VexaRuntimeQt
