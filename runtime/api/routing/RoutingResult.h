#pragma once

#include "routing/NAResult.h"
#include "routing/Route.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Routing_result_impl;

// What a route solve returns: the routes, the solved stops, barriers and
// messages.
class RoutingResult : public NAResult
{
    Q_OBJECT

public:
    explicit RoutingResult(QObject* parent = nullptr);
    // Adopts a ready implementation (made without parent).
    RoutingResult(Routing_result_impl* impl, QObject* parent);
    ~RoutingResult() override;

    QList<Route> routes() const;
    FeatureSet* stops() const;
    // A "/solve" reply.
    void fromJson(const QString& json);

    Routing_result_impl* get_routing_impl() const;
};

} // namespace VexaRuntimeQt
