/*
 * Declares the public, overridable face of the route settings, layered on NATaskParameters.
 * Callers work with this type, while the values live in the Route_task_parameters_impl given to
 * the constructor. Each getter and setter pair has a counterpart pair there, so a new setting has
 * to be added in both classes.
 */
#pragma once

#include "routing/NATaskParameters.h"

#include <QDateTime>
#include <QString>

namespace VexaRuntimeQt {

// A forward declaration is enough, as the header only uses pointers to it; code that includes this
// header doesn't depend on the implementation's.
class Route_task_parameters_impl;

// The settings of a route request: stops, what comes back, stop order, the
// start time and the directions' options. The online and the local route
// parameters give the operations their meaning through their
// implementations.
class RouteTaskParameters : public NATaskParameters
{
    Q_OBJECT

public:
    ~RouteTaskParameters() override;

    // Virtual like the other accessors; an override that bypasses the implementation should
    // replace getter and setter together, or the two will disagree.
    virtual NAFeatures* stops() const;
    virtual void setStops(NAFeatures* stops);
    virtual bool returnDirections() const;
    virtual void setReturnDirections(bool value);
    virtual bool returnRoutes() const;
    virtual void setReturnRoutes(bool value);
    virtual bool returnStops() const;
    virtual void setReturnStops(bool value);
    virtual bool ignoreInvalidLocations() const;
    virtual void setIgnoreInvalidLocations(bool value);
    virtual bool findBestSequence() const;
    virtual void setFindBestSequence(bool value);
    virtual bool preserveFirstStop() const;
    virtual void setPreserveFirstStop(bool value);
    virtual bool preserveLastStop() const;
    virtual void setPreserveLastStop(bool value);
    virtual bool useTimeWindows() const;
    virtual void setUseTimeWindows(bool value);
    virtual QDateTime startTime() const;
    virtual void setStartTime(const QDateTime& startTime);
    virtual QString directionsLanguage() const;
    virtual void setDirectionsLanguage(const QString& language);
    virtual QString directionsStyleName() const;
    virtual void setDirectionsStyleName(const QString& styleName);
    virtual DirectionsLengthUnit directionsLengthUnit() const;
    virtual void setDirectionsLengthUnit(DirectionsLengthUnit unit);
    virtual QString directionsTimeAttributeName() const;
    virtual void setDirectionsTimeAttributeName(const QString& name);

protected:
    // Protected, so outside code can't create bare route parameters; a subclass supplies the
    // matching implementation.
    RouteTaskParameters(Route_task_parameters_impl* impl, QObject* parent);

private:
    Route_task_parameters_impl* route_impl() const;
};

} // namespace VexaRuntimeQt
