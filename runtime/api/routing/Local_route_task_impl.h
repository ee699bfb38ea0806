#pragma once

#include "routing/Route_task_impl.h"
#include "routing/routing_attribute_helpers.h"

#include <QFuture>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {
class Route_task;
struct Route_settings;
} // namespace Vexa_runtimecore::Network_analyst

namespace VexaRuntimeQt {

class LocalRouteTaskParameters;
class Local_route_task_parameters_impl;

// Routes solved on the device by the engine's route task over a mobile
// geodatabase's transportation network, on Qt's global pool. Each solve
// solves a copy of the parameters and their settings taken when it starts,
// on the caller's thread, so the caller may go on editing the parameters.
class Local_route_task_impl : public Route_task_impl
{
    Q_OBJECT

public:
    Local_route_task_impl(const QString& database, const QString& network, bool concurrent_solves,
        QObject* parent = nullptr);
    explicit Local_route_task_impl(QObject* parent = nullptr);
    // Cancels the running solves, waits for them and drops their results.
    ~Local_route_task_impl() override;

    bool is_initialized() const { return route_task_ != nullptr; }
    QString database() const { return database_; }
    QString network() const { return network_; }
    // The language and style whose directions document is loaded.
    QString directions_language_in_effect() const;
    QString directions_style_in_effect() const;
    // How many directions documents were read so far.
    int directions_documents_read() const { return documents_read_; }
    qint64 answers_sent() const { return answers_sent_; }

    RouteTaskParameters* default_parameters() override;
    NetworkDescription network_description() override;
    RoutingResult* solve_synchronously(RouteTaskParameters* parameters) override;
    void solve(RouteTaskParameters* parameters) override;

private:
    using Cancel_flag = std::shared_ptr<std::atomic<bool>>;
    using Settings = std::shared_ptr<Vexa_runtimecore::Network_analyst::Route_settings>;

    // One solve as it starts: the parameters' copy (with their settings'
    // copy) and how its totals convert.
    struct Prepared_solve
    {
        std::shared_ptr<LocalRouteTaskParameters> parameters;
        QStringList names;
        QList<double> factors;
    };

    // On the caller's thread: checks, directions document, attribute names
    // and the parameters' copy. False after a routing_error.
    bool prepare(RouteTaskParameters* parameters, Prepared_solve& solve);
    // The engine's solve and the result; null when cancelled or failed, a
    // failure's reason (the solver's messages) then in `reason`.
    RoutingResult* run(const Prepared_solve& solve, const std::atomic<bool>* cancel, QString& reason) const;
    void apply_directions_style(const Local_route_task_parameters_impl& parameters);
    Settings default_settings() const;
    Attribute_helper attribute_helper();
    void start(const Prepared_solve& solve, const Cancel_flag& cancel);

    const bool concurrent_solves_;
    const QString database_;
    const QString network_;
    std::shared_ptr<Vexa_runtimecore::Network_analyst::Route_task> route_task_;
    // Guards what follows, written from the caller's thread and read by
    // workers.
    mutable QMutex mutex_;
    NetworkDescription network_description_;
    QString language_in_effect_;
    QString style_in_effect_;
    std::atomic<int> documents_read_ { 0 };
    // Counted just before each answer is emitted.
    std::atomic<qint64> answers_sent_ { 0 };
    Attribute_helper attribute_helper_;
    // The running solves with their cancel flags.
    struct Running
    {
        QFuture<void> future;
        Cancel_flag cancel;
    };
    std::vector<Running> running_;
    QFuture<void> current_;
    Cancel_flag current_cancel_;
};

} // namespace VexaRuntimeQt
