/*
 * Declares the script-side settings of a service-area solve over a template base that is given
 * both this class and the public parameters type. The accessors for facilities, time of day,
 * travel direction and JSON are inherited; the rest are declared here. All the change signals
 * belong to this class, since a class template can't carry Q_OBJECT. QmlServiceAreaTask takes the
 * public object out through serviceAreaTaskParameters() when a solve starts.
 */
#pragma once

#include "routing/QmlNAServiceTaskParameters.h"

#include "routing/ServiceAreaTaskParameters.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// The settings of a service-area solve: facilities, breaks, the shape and
// overlap of the polygons and lines, time of day and travel direction. Its
// own setters write and signal only real changes; the switches compare
// with their three-state value, so that false can be set on an unset one
// and reach the service.
class QmlServiceAreaTaskParameters
    : public QmlNAServiceTaskParameters<QmlServiceAreaTaskParameters, VexaRuntimeQt::ServiceAreaTaskParameters>
{
    Q_OBJECT
    Q_PROPERTY(QmlNAFeatures* facilities READ facilities WRITE setFacilities NOTIFY facilitiesChanged)
    Q_PROPERTY(QList<double> defaultBreaks READ defaultBreaks WRITE setDefaultBreaks NOTIFY defaultBreaksChanged)
    Q_PROPERTY(QStringList excludeSourcesFromPolygons READ excludeSourcesFromPolygons WRITE
            setExcludeSourcesFromPolygons NOTIFY excludeSourcesFromPolygonsChanged)
    Q_PROPERTY(bool mergeSimilarPolygonRanges READ mergeSimilarPolygonRanges WRITE setMergeSimilarPolygonRanges NOTIFY
            mergeSimilarPolygonRangesChanged)
    Q_PROPERTY(QmlEnums::NAOutputPolygon outputPolygons READ outputPolygons WRITE setOutputPolygons NOTIFY
            outputPolygonsChanged)
    Q_PROPERTY(QString outputPolygonsString READ outputPolygonsString NOTIFY outputPolygonsChanged)
    Q_PROPERTY(bool overlapLines READ overlapLines WRITE setOverlapLines NOTIFY overlapLinesChanged)
    Q_PROPERTY(bool overlapPolygons READ overlapPolygons WRITE setOverlapPolygons NOTIFY overlapPolygonsChanged)
    Q_PROPERTY(
        bool splitLinesAtBreaks READ splitLinesAtBreaks WRITE setSplitLinesAtBreaks NOTIFY splitLinesAtBreaksChanged)
    Q_PROPERTY(bool splitPolygonsAtBreaks READ splitPolygonsAtBreaks WRITE setSplitPolygonsAtBreaks NOTIFY
            splitPolygonsAtBreaksChanged)
    Q_PROPERTY(bool trimOuterPolygon READ trimOuterPolygon WRITE setTrimOuterPolygon NOTIFY trimOuterPolygonChanged)
    Q_PROPERTY(double trimPolygonDistance READ trimPolygonDistance WRITE setTrimPolygonDistance NOTIFY
            trimPolygonDistanceChanged)
    Q_PROPERTY(QmlEnums::VexaUnit trimPolygonDistanceUnits READ trimPolygonDistanceUnits WRITE
            setTrimPolygonDistanceUnits NOTIFY trimPolygonDistanceUnitsChanged)
    Q_PROPERTY(QString trimPolygonDistanceUnitsString READ trimPolygonDistanceUnitsString NOTIFY
            trimPolygonDistanceUnitsChanged)
    Q_PROPERTY(
        bool isReturnFacilities READ isReturnFacilities WRITE setReturnFacilities NOTIFY isReturnFacilitiesChanged)
    Q_PROPERTY(QString timeOfDay READ timeOfDay WRITE setTimeOfDay NOTIFY timeOfDayChanged)
    Q_PROPERTY(QmlEnums::NATravelDirection travelDirection READ travelDirection WRITE setTravelDirection NOTIFY
            travelDirectionChanged)
    Q_PROPERTY(QString travelDirectionString READ travelDirectionString NOTIFY travelDirectionChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // Takes no public parameters, so the template base alone decides what m_parameters holds
    // afterwards. The members here test the pointer before each use.
    explicit QmlServiceAreaTaskParameters(QObject* parent = nullptr);
    // Around public parameters (not owned).
    QmlServiceAreaTaskParameters(VexaRuntimeQt::ServiceAreaTaskParameters* parameters, QObject* parent);
    // Deleting the wrapper must leave wrapped public parameters alive, as they belong to someone
    // else.
    ~QmlServiceAreaTaskParameters() override;

    // Gives out the bare pointer, which may be null, so callers check it as
    // QmlServiceAreaTask::solve() does. Changes made directly through it bypass the setters and
    // send no signal from them; emitAllChanged() can then bring the bindings up to date.
    VexaRuntimeQt::ServiceAreaTaskParameters* serviceAreaTaskParameters() const { return m_parameters; }
    void emitAllChanged() override;

    QList<double> defaultBreaks() const;
    void setDefaultBreaks(const QList<double>& value);
    QStringList excludeSourcesFromPolygons() const;
    void setExcludeSourcesFromPolygons(const QStringList& value);
    // This getter can't tell an unset switch from one set to false, as both must fit into a bool.
    // The setter therefore looks at the stored number instead, and so do the overlap, split and
    // outer-trim switches.
    bool mergeSimilarPolygonRanges() const;
    void setMergeSimilarPolygonRanges(bool value);
    QmlEnums::NAOutputPolygon outputPolygons() const;
    void setOutputPolygons(QmlEnums::NAOutputPolygon value);
    // Text for the current enum value, read-only for scripts. It is refreshed by
    // outputPolygonsChanged, so a change to the enum must keep sending that signal.
    QString outputPolygonsString() const;
    bool overlapLines() const;
    void setOverlapLines(bool value);
    bool overlapPolygons() const;
    void setOverlapPolygons(bool value);
    bool splitLinesAtBreaks() const;
    void setSplitLinesAtBreaks(bool value);
    bool splitPolygonsAtBreaks() const;
    void setSplitPolygonsAtBreaks(bool value);
    bool trimOuterPolygon() const;
    void setTrimOuterPolygon(bool value);
    // The number has no unit of its own; it is to be read together with trimPolygonDistanceUnits.
    // NaN stands for "no public object".
    double trimPolygonDistance() const;
    void setTrimPolygonDistance(double value);
    QmlEnums::VexaUnit trimPolygonDistanceUnits() const;
    void setTrimPolygonDistanceUnits(QmlEnums::VexaUnit value);
    QString trimPolygonDistanceUnitsString() const;
    bool isReturnFacilities() const;
    // The setter drops the "is" that the property, getter and signal carry. In scripts the
    // property is isReturnFacilities and its handler onIsReturnFacilitiesChanged.
    void setReturnFacilities(bool value);

signals:
    // No setter for facilities is declared here, yet the signal must be: the NOTIFY entry above
    // names it. The same holds for timeOfDayChanged and travelDirectionChanged, and
    // emitAllChanged() sends all three.
    void facilitiesChanged();
    void defaultBreaksChanged();
    void excludeSourcesFromPolygonsChanged();
    void mergeSimilarPolygonRangesChanged();
    void outputPolygonsChanged();
    void overlapLinesChanged();
    void overlapPolygonsChanged();
    void splitLinesAtBreaksChanged();
    void splitPolygonsAtBreaksChanged();
    void trimOuterPolygonChanged();
    void trimPolygonDistanceChanged();
    // Notifies for two properties, the unit and its text, so bindings to either one are evaluated
    // again after a single emit.
    void trimPolygonDistanceUnitsChanged();
    void isReturnFacilitiesChanged();
    void timeOfDayChanged();
    void travelDirectionChanged();
};
