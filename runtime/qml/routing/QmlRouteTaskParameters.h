/*
 * Gives scripts the settings of a route solve as an abstract class: a subclass supplies the public
 * parameters through routeTaskParameters(), and the typed getters and setters are declared once
 * for its subclasses. Each writable property joins a getter and a setter to a change signal, which
 * script bindings follow. Settings can also arrive by name through applyValue().
 */
#pragma once

#include "routing/QmlNATaskParameters.h"

#include <QDateTime>

namespace VexaRuntimeQt {
class RouteTaskParameters;
} // namespace VexaRuntimeQt

// The settings of a route solve, online or on the device: stops, what comes
// back, stop order, time windows and the directions' options. Reads and
// writes follow the base's two modes.
class QmlRouteTaskParameters : public QmlNATaskParameters
{
    Q_OBJECT
    Q_PROPERTY(bool returnDirections READ returnDirections WRITE setReturnDirections NOTIFY returnDirectionsChanged)
    Q_PROPERTY(bool returnRoutes READ returnRoutes WRITE setReturnRoutes NOTIFY returnRoutesChanged)
    Q_PROPERTY(bool returnStops READ returnStops WRITE setReturnStops NOTIFY returnStopsChanged)
    Q_PROPERTY(bool ignoreInvalidLocations READ ignoreInvalidLocations WRITE setIgnoreInvalidLocations NOTIFY
            ignoreInvalidLocationsChanged)
    Q_PROPERTY(bool findBestSequence READ findBestSequence WRITE setFindBestSequence NOTIFY findBestSequenceChanged)
    Q_PROPERTY(bool preserveFirstStop READ preserveFirstStop WRITE setPreserveFirstStop NOTIFY preserveFirstStopChanged)
    Q_PROPERTY(bool preserveLastStop READ preserveLastStop WRITE setPreserveLastStop NOTIFY preserveLastStopChanged)
    Q_PROPERTY(bool useTimeWindows READ useTimeWindows WRITE setUseTimeWindows NOTIFY useTimeWindowsChanged)
    Q_PROPERTY(QmlNAFeatures* stops READ stops WRITE setStops NOTIFY stopsChanged)
    Q_PROPERTY(QDateTime startTime READ startTime WRITE setStartTime NOTIFY startTimeChanged)
    Q_PROPERTY(
        QString directionsLanguage READ directionsLanguage WRITE setDirectionsLanguage NOTIFY directionsLanguageChanged)
    Q_PROPERTY(QString directionsStyleName READ directionsStyleName WRITE setDirectionsStyleName NOTIFY
            directionsStyleNameChanged)
    Q_PROPERTY(QmlEnums::DirectionsLengthUnit directionsLengthUnit READ directionsLengthUnit WRITE
            setDirectionsLengthUnit NOTIFY directionsLengthUnitChanged)
    Q_PROPERTY(QString directionsLengthUnitString READ directionsLengthUnitString NOTIFY directionsLengthUnitChanged)
    Q_PROPERTY(QString directionsTimeAttributeName READ directionsTimeAttributeName WRITE setDirectionsTimeAttributeName
            NOTIFY directionsTimeAttributeNameChanged)

public:
    explicit QmlRouteTaskParameters(QObject* parent = nullptr);
    ~QmlRouteTaskParameters() override;

    VexaRuntimeQt::NATaskParameters* naTaskParameters() override;
    const VexaRuntimeQt::NATaskParameters* naTaskParameters() const override;
    // Pure virtual, as is the const overload below: a subclass that overrides only one of them
    // stays abstract and can't be created. Neither may be called from this class's constructor or
    // destructor, where the subclass part doesn't exist and a virtual call to a pure function is
    // undefined behaviour.
    virtual VexaRuntimeQt::RouteTaskParameters* routeTaskParameters() = 0;
    virtual const VexaRuntimeQt::RouteTaskParameters* routeTaskParameters() const = 0;
    void emitAllChanged() override;
    // The setting is picked by name at run time and its value comes as a QVariant, so the compiler
    // checks no types on this path, unlike in the typed setters below.
    void applyValue(const QString& name, const QVariant& value) override;

    bool returnDirections() const;
    void setReturnDirections(bool value);
    bool returnRoutes() const;
    void setReturnRoutes(bool value);
    bool returnStops() const;
    void setReturnStops(bool value);
    bool ignoreInvalidLocations() const;
    void setIgnoreInvalidLocations(bool value);
    bool findBestSequence() const;
    void setFindBestSequence(bool value);
    bool preserveFirstStop() const;
    void setPreserveFirstStop(bool value);
    bool preserveLastStop() const;
    void setPreserveLastStop(bool value);
    bool useTimeWindows() const;
    void setUseTimeWindows(bool value);
    QDateTime startTime() const;
    void setStartTime(const QDateTime& value);
    QString directionsLanguage() const;
    void setDirectionsLanguage(const QString& value);
    QString directionsStyleName() const;
    void setDirectionsStyleName(const QString& value);
    QmlEnums::DirectionsLengthUnit directionsLengthUnit() const;
    void setDirectionsLengthUnit(QmlEnums::DirectionsLengthUnit value);
    QString directionsTimeAttributeName() const;
    void setDirectionsTimeAttributeName(const QString& value);
    QmlNAFeatures* stops() const;
    void setStops(QmlNAFeatures* value);
    // Has no setter and no signal of its own: its property names directionsLengthUnitChanged, so
    // one emit refreshes bindings to both the enum value and its text.
    QString directionsLengthUnitString() const;

signals:
    // Each of these signals is the NOTIFY of a property above, so a rename must be made in both
    // places. They carry no value; a receiver reads the property again.
    void returnDirectionsChanged();
    void returnRoutesChanged();
    void returnStopsChanged();
    void stopsChanged();
    void ignoreInvalidLocationsChanged();
    void findBestSequenceChanged();
    void preserveFirstStopChanged();
    void preserveLastStopChanged();
    void useTimeWindowsChanged();
    void startTimeChanged();
    void directionsLanguageChanged();
    void directionsStyleNameChanged();
    void directionsLengthUnitChanged();
    void directionsTimeAttributeNameChanged();

private:
    // Takes the public features object, not the script wrapper that setStops() takes. Being
    // private, it can't be called from a subclass.
    void writeStops(VexaRuntimeQt::NAFeatures* features);
};
