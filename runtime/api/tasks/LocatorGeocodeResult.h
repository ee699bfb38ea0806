#pragma once

#include "core/Object.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Locator_geocode_result_impl;

// One candidate place of a geocode or a find: its address (or name), score,
// extent, location and attributes. The locators make it without Qt parent;
// the receiver of the signal that carries it owns it.
class LocatorGeocodeResult : public Object
{
    Q_OBJECT

public:
    explicit LocatorGeocodeResult(QObject* parent = nullptr);
    ~LocatorGeocodeResult() override;

    QString address() const;
    void setAddress(const QString& address);
    // 0 until one is given.
    int score() const;
    void setScore(int score);
    Envelope extent() const;
    void setExtent(const Envelope& extent);
    // Texts by name: the candidate's values are kept as text, whatever
    // type the setter was given.
    QVariantMap attributes() const;
    void setAttributes(const QVariantMap& attributes);
    Point location() const;
    void setLocation(const Point& location);
    SpatialReference spatialReference() const;
    // Stores it; a set one marks coordinates that have none and projects
    // those in another.
    void setSpatialReference(const SpatialReference& spatialReference);

    // A candidate ("address", "location", "score", "attributes", "extent")
    // or a find location ("name", "feature" with its "Score" attribute);
    // "spatialReference" is stored, nothing projected.
    void fromJson(const QString& json);
    QString toString() const;

    Locator_geocode_result_impl* get_impl() const { return m_impl; }

private:
    Locator_geocode_result_impl* m_impl;
};

} // namespace VexaRuntimeQt
