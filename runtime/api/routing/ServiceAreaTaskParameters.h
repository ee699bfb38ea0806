#pragma once

#include "routing/NATaskParameters.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Service_area_task_parameters_impl;

// The parameters of a service-area solve: the areas and lines reachable
// from each facility within its breaks. The switches stay unsent until set.
class ServiceAreaTaskParameters : public NATaskParameters
{
    Q_OBJECT

public:
    explicit ServiceAreaTaskParameters(QObject* parent = nullptr);
    ~ServiceAreaTaskParameters() override;

    NAFeatures* facilities() const;
    void setFacilities(NAFeatures* facilities);
    QList<double> defaultBreaks() const;
    void setDefaultBreaks(const QList<double>& breaks);
    QStringList excludeSourcesFromPolygons() const;
    void setExcludeSourcesFromPolygons(const QStringList& sources);
    bool mergeSimilarPolygonRanges() const;
    void setMergeSimilarPolygonRanges(bool value);
    NAOutputPolygon outputPolygons() const;
    void setOutputPolygons(NAOutputPolygon polygons);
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
    double trimPolygonDistance() const;
    void setTrimPolygonDistance(double distance);
    VexaUnit trimPolygonDistanceUnits() const;
    void setTrimPolygonDistanceUnits(VexaUnit units);
    bool isReturnFacilities() const;
    void setReturnFacilities(bool value);
    qint64 timeOfDay() const;
    void setTimeOfDay(qint64 timeOfDay);
    NATravelDirection travelDirection() const;
    void setTravelDirection(NATravelDirection direction);

    // The request's REST parameters by key.
    QVariantMap json() const;
    // Fills the settings from the service layer's description of its
    // defaults.
    void setJson(const QString& json);

private:
    Service_area_task_parameters_impl* impl() const;
};

} // namespace VexaRuntimeQt
