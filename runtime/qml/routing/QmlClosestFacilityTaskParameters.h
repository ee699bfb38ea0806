#pragma once

#include "routing/QmlNAServiceTaskParameters.h"

#include "routing/ClosestFacilityTaskParameters.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// The settings of a closest-facility solve: facilities, incidents, how many
// facilities within which cutoff, travel direction and time of day. Its own
// setters write and signal only real changes.
class QmlClosestFacilityTaskParameters
    : public QmlNAServiceTaskParameters<QmlClosestFacilityTaskParameters, VexaRuntimeQt::ClosestFacilityTaskParameters>
{
    Q_OBJECT
    Q_PROPERTY(QmlNAFeatures* facilities READ facilities WRITE setFacilities NOTIFY facilitiesChanged)
    Q_PROPERTY(QmlNAFeatures* incidents READ incidents WRITE setIncidents NOTIFY incidentsChanged)
    Q_PROPERTY(bool returnDirections READ returnDirections WRITE setReturnDirections NOTIFY returnDirectionsChanged)
    Q_PROPERTY(
        QString directionsLanguage READ directionsLanguage WRITE setDirectionsLanguage NOTIFY directionsLanguageChanged)
    Q_PROPERTY(QmlEnums::DirectionsOutputType directionsOutputType READ directionsOutputType WRITE
            setDirectionsOutputType NOTIFY directionsOutputTypeChanged)
    Q_PROPERTY(QString directionsOutputTypeString READ directionsOutputTypeString NOTIFY directionsOutputTypeChanged)
    Q_PROPERTY(QString directionsStyleName READ directionsStyleName WRITE setDirectionsStyleName NOTIFY
            directionsStyleNameChanged)
    Q_PROPERTY(QmlEnums::DirectionsLengthUnit directionsLengthUnit READ directionsLengthUnit WRITE
            setDirectionsLengthUnit NOTIFY directionsLengthUnitChanged)
    Q_PROPERTY(QString directionsLengthUnitString READ directionsLengthUnitString NOTIFY directionsLengthUnitChanged)
    Q_PROPERTY(QString directionsTimeAttributeName READ directionsTimeAttributeName WRITE setDirectionsTimeAttributeName
            NOTIFY directionsTimeAttributeNameChanged)
    Q_PROPERTY(bool returnCFRoutes READ returnCFRoutes WRITE setReturnCFRoutes NOTIFY returnCFRoutesChanged)
    Q_PROPERTY(bool returnFacilities READ returnFacilities WRITE setReturnFacilities NOTIFY returnFacilitiesChanged)
    Q_PROPERTY(bool returnIncidents READ returnIncidents WRITE setReturnIncidents NOTIFY returnIncidentsChanged)
    Q_PROPERTY(double defaultCutoff READ defaultCutoff WRITE setDefaultCutoff NOTIFY defaultCutoffChanged)
    Q_PROPERTY(int defaultTargetFacilityCount READ defaultTargetFacilityCount WRITE setDefaultTargetFacilityCount NOTIFY
            defaultTargetFacilityCountChanged)
    Q_PROPERTY(QmlEnums::NATravelDirection travelDirection READ travelDirection WRITE setTravelDirection NOTIFY
            travelDirectionChanged)
    Q_PROPERTY(QString travelDirectionString READ travelDirectionString NOTIFY travelDirectionChanged)
    Q_PROPERTY(QString timeOfDay READ timeOfDay WRITE setTimeOfDay NOTIFY timeOfDayChanged)
    Q_PROPERTY(QmlEnums::NATimeOfDayUsage timeOfDayUsage READ timeOfDayUsage WRITE setTimeOfDayUsage NOTIFY
            timeOfDayUsageChanged)
    Q_PROPERTY(QString timeOfDayUsageString READ timeOfDayUsageString NOTIFY timeOfDayUsageChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlClosestFacilityTaskParameters(QObject* parent = nullptr);
    // Around public parameters (not owned).
    QmlClosestFacilityTaskParameters(VexaRuntimeQt::ClosestFacilityTaskParameters* parameters, QObject* parent);
    ~QmlClosestFacilityTaskParameters() override;

    VexaRuntimeQt::ClosestFacilityTaskParameters* closestFacilityTaskParameters() const { return m_parameters; }
    void emitAllChanged() override;

    QmlNAFeatures* incidents() const;
    void setIncidents(QmlNAFeatures* value);
    bool returnDirections() const;
    void setReturnDirections(bool value);
    QString directionsLanguage() const;
    void setDirectionsLanguage(const QString& value);
    QmlEnums::DirectionsOutputType directionsOutputType() const;
    void setDirectionsOutputType(QmlEnums::DirectionsOutputType value);
    QString directionsOutputTypeString() const;
    QString directionsStyleName() const;
    void setDirectionsStyleName(const QString& value);
    QmlEnums::DirectionsLengthUnit directionsLengthUnit() const;
    void setDirectionsLengthUnit(QmlEnums::DirectionsLengthUnit value);
    QString directionsLengthUnitString() const;
    QString directionsTimeAttributeName() const;
    void setDirectionsTimeAttributeName(const QString& value);
    bool returnCFRoutes() const;
    void setReturnCFRoutes(bool value);
    bool returnFacilities() const;
    void setReturnFacilities(bool value);
    bool returnIncidents() const;
    void setReturnIncidents(bool value);
    double defaultCutoff() const;
    void setDefaultCutoff(double value);
    int defaultTargetFacilityCount() const;
    void setDefaultTargetFacilityCount(int value);
    QmlEnums::NATimeOfDayUsage timeOfDayUsage() const;
    void setTimeOfDayUsage(QmlEnums::NATimeOfDayUsage value);
    QString timeOfDayUsageString() const;

signals:
    void facilitiesChanged();
    void incidentsChanged();
    void returnDirectionsChanged();
    void directionsLanguageChanged();
    void directionsOutputTypeChanged();
    void directionsStyleNameChanged();
    void directionsLengthUnitChanged();
    void directionsTimeAttributeNameChanged();
    void returnCFRoutesChanged();
    void returnFacilitiesChanged();
    void returnIncidentsChanged();
    void defaultCutoffChanged();
    void defaultTargetFacilityCountChanged();
    void travelDirectionChanged();
    void timeOfDayChanged();
    void timeOfDayUsageChanged();
};
