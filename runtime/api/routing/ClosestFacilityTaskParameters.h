/*
 * Declares the settings of a closest-facility solve as a thin layer over an implementation object
 * kept by the NATaskParameters base. Typical use is to load the service's defaults with setJson,
 * adjust single settings, and let json give the request's parameters.
 */
#pragma once

#include "routing/NATaskParameters.h"

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// A forward declaration is enough because impl() is defined in the source file; its downcast needs
// the full type, so it cannot move inline here.
class Closest_facility_task_parameters_impl;

// The parameters of a closest-facility solve: for each incident the nearest
// facilities, at most a count and within a cutoff.
class ClosestFacilityTaskParameters : public NATaskParameters
{
    Q_OBJECT

public:
    explicit ClosestFacilityTaskParameters(QObject* parent = nullptr);
    ~ClosestFacilityTaskParameters() override;

    NAFeatures* facilities() const;
    // Takes a plain pointer and does not become the Qt parent, so the caller still has to settle
    // who deletes the features.
    void setFacilities(NAFeatures* facilities);
    NAFeatures* incidents() const;
    void setIncidents(NAFeatures* incidents);
    bool returnDirections() const;
    void setReturnDirections(bool value);
    QString directionsLanguage() const;
    void setDirectionsLanguage(const QString& language);
    DirectionsOutputType directionsOutputType() const;
    void setDirectionsOutputType(DirectionsOutputType type);
    QString directionsStyleName() const;
    void setDirectionsStyleName(const QString& styleName);
    DirectionsLengthUnit directionsLengthUnit() const;
    void setDirectionsLengthUnit(DirectionsLengthUnit unit);
    QString directionsTimeAttributeName() const;
    void setDirectionsTimeAttributeName(const QString& name);
    bool returnCFRoutes() const;
    void setReturnCFRoutes(bool value);
    bool returnFacilities() const;
    void setReturnFacilities(bool value);
    bool returnIncidents() const;
    void setReturnIncidents(bool value);
    double defaultCutoff() const;
    // A bare number without a unit.
    void setDefaultCutoff(double cutoff);
    int defaultTargetFacilityCount() const;
    void setDefaultTargetFacilityCount(int count);
    NATravelDirection travelDirection() const;
    void setTravelDirection(NATravelDirection direction);
    qint64 timeOfDay() const;
    // Also a bare number; timeOfDayUsage is a separate setting.
    void setTimeOfDay(qint64 timeOfDay);
    NATimeOfDayUsage timeOfDayUsage() const;
    void setTimeOfDayUsage(NATimeOfDayUsage usage);

    // The request's REST parameters by key.
    QVariantMap json() const;
    // Fills the settings from the service layer's description of its
    // defaults.
    void setJson(const QString& json);

private:
    // Private, so code outside the class reaches the settings through the accessors above or the
    // base's get_impl, where that is accessible.
    Closest_facility_task_parameters_impl* impl() const;
};

} // namespace VexaRuntimeQt
