#pragma once

#include "routing/RouteTaskParameters.h"

namespace VexaRuntimeQt {

// The parameters of a route solved on the device: they live in the local
// solver's route settings (attached by the task).
class LocalRouteTaskParameters : public RouteTaskParameters
{
    Q_OBJECT

public:
    explicit LocalRouteTaskParameters(QObject* parent = nullptr);
    ~LocalRouteTaskParameters() override;
};

} // namespace VexaRuntimeQt
