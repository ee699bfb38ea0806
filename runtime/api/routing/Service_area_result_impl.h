#pragma once

#include "routing/NA_result_impl.h"

namespace VexaRuntimeQt {

class Service_area_result_impl : public NA_result_impl
{
    Q_OBJECT

public:
    explicit Service_area_result_impl(QObject* parent = nullptr);
    ~Service_area_result_impl() override;

    // A "/solveServiceArea" reply: the break polygons and lines, the
    // facilities, barriers and every "messages" element.
    void from_json(const QString& json);

    FeatureSet* service_area_polygons() const { return polygons_; }
    FeatureSet* service_area_polylines() const { return polylines_; }
    FeatureSet* facilities() const { return facilities_; }

private:
    FeatureSet* polygons_ = nullptr;
    FeatureSet* polylines_ = nullptr;
    FeatureSet* facilities_ = nullptr;
};

} // namespace VexaRuntimeQt
