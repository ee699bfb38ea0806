#pragma once

#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

struct Locator_find_parameters_impl;

// The request of a find: the text, how many places at most (10), a country,
// a search extent, a location with a distance around it, the output
// spatial reference and fields. Copies are deep.
class LocatorFindParameters
{
public:
    LocatorFindParameters();
    LocatorFindParameters(const LocatorFindParameters& other);
    LocatorFindParameters& operator=(const LocatorFindParameters& other);
    ~LocatorFindParameters();

    QString text() const;
    void setText(const QString& text);
    int maxLocations() const;
    void setMaxLocations(int maxLocations);
    QString sourceCountry() const;
    void setSourceCountry(const QString& sourceCountry);
    Envelope searchExtent() const;
    void setSearchExtent(const Envelope& searchExtent);
    // NaN when not set.
    double distance() const;
    void setDistance(double distance);
    Point location() const;
    void setLocation(const Point& location);
    SpatialReference outSR() const;
    void setOutSR(const SpatialReference& outSR);
    QStringList outFields() const;
    void setOutFields(const QStringList& outFields);

    // Nothing set but perhaps maxLocations.
    bool isEmpty() const;
    // The REST items of a find; empty when only one of location and
    // distance is given.
    QVariantMap toParameterMap() const;
    QString toString() const;

private:
    std::shared_ptr<Locator_find_parameters_impl> m_impl;
};

} // namespace VexaRuntimeQt
