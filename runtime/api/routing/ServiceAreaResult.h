#pragma once

#include "routing/NAResult.h"

#include <QString>

namespace VexaRuntimeQt {

class Service_area_result_impl;

// What a service-area solve returns: the break polygons and lines, the
// facilities, barriers and messages.
class ServiceAreaResult : public NAResult
{
    Q_OBJECT

public:
    explicit ServiceAreaResult(QObject* parent = nullptr);
    ~ServiceAreaResult() override;

    FeatureSet* serviceAreaPolygons() const;
    FeatureSet* serviceAreaPolylines() const;
    FeatureSet* facilities() const;
    // "ServiceAreaResult [Facilities=<the facilities' text>]".
    QString toString() const;
    // A "/solveServiceArea" reply.
    void setJson(const QString& json);

private:
    Service_area_result_impl* impl() const;
};

} // namespace VexaRuntimeQt
