#pragma once

#include "routing/RouteTask.h"

#include <QString>

namespace VexaRuntimeQt {

// Routes solved on the device over the transportation network `network` of
// the mobile geodatabase at `database`. A newer solve cancels the running
// one unless the task was made for concurrent solves.
class LocalRouteTask : public RouteTask
{
    Q_OBJECT

public:
    LocalRouteTask(const QString& database, const QString& network, bool concurrentSolves, QObject* parent = nullptr);
    explicit LocalRouteTask(QObject* parent = nullptr);
    ~LocalRouteTask() override;

    bool isValid() const;
    QString database() const;
    QString network() const;
    // The answers (completions and errors) sent so far, counted as each is
    // sent. Read before a solve, it tells the answers of earlier solves,
    // which may still be on their way, from those of later ones.
    qint64 answersSent() const;
};

} // namespace VexaRuntimeQt
