#pragma once

#include "routing/RouteTask.h"

#include <QString>

namespace VexaRuntimeQt {

class UserCredentials;

// Routes solved by a routing service: the URL is a route layer of a
// network-analysis service.
class OnlineRouteTask : public RouteTask
{
    Q_OBJECT

public:
    OnlineRouteTask(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit OnlineRouteTask(const QString& url, QObject* parent = nullptr);
    explicit OnlineRouteTask(QObject* parent = nullptr);
    ~OnlineRouteTask() override;

    QString url() const;
};

} // namespace VexaRuntimeQt
