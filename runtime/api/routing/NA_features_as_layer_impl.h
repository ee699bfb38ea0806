#pragma once

#include "features/SpatialFilter.h"
#include "routing/NA_features_impl.h"

#include <QString>

namespace VexaRuntimeQt {

// A solve's input as a layer of the routing service, narrowed by a where
// clause and a spatial filter.
class NA_features_as_layer_impl : public NA_features_impl
{
    Q_OBJECT

public:
    explicit NA_features_as_layer_impl(QObject* parent = nullptr);
    ~NA_features_as_layer_impl() override;

    // {"type":"layer"} with "layerName" and "where" when not empty,
    // "geometry" and "spatialRel" when the filter has a geometry that writes
    // (both or neither), "doNotLocateOnRestrictedElements" only when set.
    QString to_json() const override;

    QString layer_name;
    QString where;
    SpatialFilter spatial_filter;
    bool do_not_locate_on_restricted_elements = false;
};

} // namespace VexaRuntimeQt
