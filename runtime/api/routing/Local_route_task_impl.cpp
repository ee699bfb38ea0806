/*
 * Solves routes on the device over a transportation network opened at construction. A solve is
 * prepared on the calling thread, where attribute names are resolved and the parameters copied,
 * then runs on a pool thread and answers by signal; solve_synchronously takes the same steps in
 * place and returns the result. The mutex covers the kept description, the attribute helper, the
 * directions language and style in effect, and the list of running solves. The answer count goes
 * up before each answer is emitted, so a receiver finds its own answer already counted.
 */
#include "routing/engine_route_task.h"

#include "routing/Local_route_task_impl.h"

#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "core/load_failure_log.h"
#include "map/runtime_start_up.h"
#include "query/online_task.h"
#include "routing/AttributeParameter.h"
#include "routing/AttributeUnits.h"
#include "routing/CostAttribute.h"
#include "routing/LocalRouteTaskParameters.h"
#include "routing/Local_route_task_parameters_impl.h"
#include "routing/Network_description.h"
#include "routing/RestrictionAttribute.h"
#include "routing/RoutingResult.h"
#include "routing/Routing_result_impl.h"
#include "routing/SolveCondition.h"
#include "routing/routing_resources.h"
#include "vocabulary/directions_lists.h"
#include "vocabulary/routing_messages.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>

namespace VexaRuntimeQt {

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;
namespace Gdb = Vexa_runtimecore::Geodatabase;

ServiceError routing_failure(QLatin1String message, const QString& details = QString())
{
    return ServiceError(-1, QString(message), details);
}

// What the solver found wrong, as the result's messages would name it (the
// stops by their names), or the solver's own text.
QString failure_reason(const Na::Network_analyst_exception& error, RouteTaskParameters* parameters)
{
    QStringList texts;
    for (const Na::Network_analyst_exception::Problem& problem : error.problems()) {
        // Kinds 0 to 33 pass through and any other becomes 34: kind 12 stays 12, while 40 and -1
        // both give 34.
        SolveCondition condition(problem.kind >= 0 && problem.kind <= 33 ? problem.kind : 34);
        condition.setDetails(QList<int>(problem.indices.begin(), problem.indices.end()));
        texts += condition.messagesForCondition(parameters);
    }
    // Empty texts would leave stray spaces in the joined line.
    texts.removeAll(QString());
    return texts.isEmpty() ? QString::fromUtf8(error.what()) : texts.join(QLatin1String(" "));
}

// The type tells which member holds the value. A boolean becomes "1" or "0", a real gets at most
// six significant digits (0.1234567 gives "0.123457"), and an unlisted type gives an empty string.
QString parameter_text(const Gdb::Attribute_value& value)
{
    switch (value.type) {
    case Gdb::Attribute_value::boolean:
        return QString::number(value.value.as_bool ? 1 : 0);
    case Gdb::Attribute_value::integer:
        return QString::number(value.value.as_int, 'g', 6);
    case Gdb::Attribute_value::single:
        return QString::number(double(value.value.as_float), 'g', 6);
    case Gdb::Attribute_value::real:
        return QString::number(value.value.as_double, 'g', 6);
    default:
        return QString();
    }
}

QList<AttributeParameter> parameters_of(const std::vector<Na::Network_attribute_description::Parameter>& parameters)
{
    QList<AttributeParameter> list;
    for (const auto& parameter : parameters)
        list.append(AttributeParameter(QString::fromStdString(parameter.name), parameter_text(parameter.value)));
    return list;
}

} // namespace

Local_route_task_impl::Local_route_task_impl(
    const QString& database, const QString& network, bool concurrent_solves, QObject* parent)
    : Route_task_impl(parent)
    , concurrent_solves_(concurrent_solves)
    , database_(database)
    , network_(network)
    , current_cancel_(std::make_shared<std::atomic<bool>>(false))
{
    runtime_start_up();
    register_routing_resources();
    // Not initialized when the network cannot be opened: every solve
    // reports it.
    if (!guarded(
            [&] {
                // The task is assigned only after both the database and the network in it have
                // opened.
                const auto opened = Gdb::Database::open(database.toStdString());
                route_task_
                    = std::make_shared<Na::Route_task>(Gdb::open_transportation_network(opened, network.toStdString()));
            },
            [&](const char*) {
                // A task still being given its database and network (QML
                // sets them one at a time) has nothing to say yet.
                if (database.isEmpty() || network.isEmpty())
                    return;
                log_load_failure(QStringLiteral("A local route task"),
                    QStringLiteral("The network \"%1\" of %2 cannot be opened: %3")
                        .arg(network, QFileInfo(database).absoluteFilePath(), failure_text()));
            }))
        route_task_.reset();
}

// Opens no network, so prepare refuses a solve on such a task with the not-initialized message.
Local_route_task_impl::Local_route_task_impl(QObject* parent)
    : Route_task_impl(parent)
    , concurrent_solves_(false)
    , current_cancel_(std::make_shared<std::atomic<bool>>(false))
{
    runtime_start_up();
}

Local_route_task_impl::~Local_route_task_impl()
{
    // A long solve would otherwise hold the caller here until it ends.
    std::vector<Running> running;
    {
        // The list is taken out under the lock but waited for without it, so a slot that a
        // worker's signal calls directly can still query this task.
        const QMutexLocker lock(&mutex_);
        running.swap(running_);
    }
    // All flags are raised before the first wait, so the solves wind down together and not one
    // after another.
    for (Running& solve : running)
        solve.cancel->store(true);
    // The workers use this object through their captured pointer, so it must not go before the
    // last of them has ended.
    for (Running& solve : running)
        solve.future.waitForFinished();
}

QString Local_route_task_impl::directions_language_in_effect() const
{
    const QMutexLocker lock(&mutex_);
    return language_in_effect_;
}

QString Local_route_task_impl::directions_style_in_effect() const
{
    const QMutexLocker lock(&mutex_);
    return style_in_effect_;
}

NetworkDescription Local_route_task_impl::network_description()
{
    const QMutexLocker lock(&mutex_);
    // A description already filled is returned as it is, and without a network it stays empty. The
    // lock is held to the end, so two threads cannot both build it.
    if (!network_description_.isEmpty() || !route_task_)
        return network_description_;
    const Na::Network_attribute_description network = route_task_->describe_network_attributes();
    auto description = std::make_shared<Network_description>();
    description->set_name(QString::fromStdString(network.network_name));
    QList<RestrictionAttribute> restrictions;
    for (const auto& attribute : network.restriction_attributes)
        restrictions.append(RestrictionAttribute(QString::fromStdString(attribute.name),
            QString::fromStdString(attribute.restriction_usage_parameter_name), parameters_of(attribute.parameters)));
    QList<CostAttribute> costs;
    // The solver's unit codes are translated here, because CostAttribute keeps whatever code it is
    // given.
    for (const auto& attribute : network.cost_attributes)
        costs.append(CostAttribute(QString::fromStdString(attribute.name),
            attribute_units_from_solver_units(attribute.units), parameters_of(attribute.parameters)));
    description->set_restriction_attributes(restrictions);
    description->set_cost_attributes(costs);
    description->set_supported_directions_languages(directions_languages());
    description->set_supported_directions_styles(directions_style_names());
    network_description_ = NetworkDescription(description);
    return network_description_;
}

// Made on first use and kept; make_attribute_helper writes it through its last argument. Without a
// network the helper returned is unset.
Attribute_helper Local_route_task_impl::attribute_helper()
{
    const QMutexLocker lock(&mutex_);
    if (!attribute_helper_ && route_task_)
        make_attribute_helper(*route_task_, attribute_helper_);
    return attribute_helper_;
}

// Uses the route task without a check, so callers first make sure that it exists, as
// default_parameters and prepare do. Each call makes a new settings object.
Local_route_task_impl::Settings Local_route_task_impl::default_settings() const
{
    auto settings = std::make_shared<Na::Route_settings>(route_task_->make_default_settings());
    settings->directions_language = "en";
    // first() needs a list with at least one style name.
    settings->directions_style_name = directions_style_names().first().toStdString();
    return settings;
}

// Makes a new object on each call, a child of this task. Without a network it returns null and
// emits no error, unlike a solve.
RouteTaskParameters* Local_route_task_impl::default_parameters()
{
    if (!route_task_)
        return nullptr;
    auto* parameters = new LocalRouteTaskParameters(this);
    static_cast<Local_route_task_parameters_impl*>(parameters->get_impl())->set_route_settings(default_settings());
    // Called for its side effect of filling the kept description; the returned value is not
    // needed.
    network_description();
    return parameters;
}

// Gives the engine the directions document for the requested language and style. The document
// belongs to the route task and not to one solve: it stays until a later request changes it.
void Local_route_task_impl::apply_directions_style(const Local_route_task_parameters_impl& parameters)
{
    if (!parameters.return_directions())
        return;
    const QString style = parameters.directions_style_name();
    const QString language = match_directions_language(parameters.directions_language());
    // An unknown language or style is not an error here: the document in effect stays and the
    // solve goes on.
    if (language.isEmpty() || !directions_style_names().contains(style, Qt::CaseInsensitive))
        return;
    const QMutexLocker lock(&mutex_);
    // The same language and style as last time need no second read of the file; documents_read_
    // counts the reads that do happen.
    if (!language_in_effect_.isEmpty() && !style_in_effect_.isEmpty() && language_in_effect_ == language
        && style_in_effect_ == style)
        return;
    QFile file(directions_language_resource(style, language));
    // Returning before the two names are stored means that the next solve tries the file again.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QByteArray document = file.readAll();
    ++documents_read_;
    // The engine keeps the document it had when it refuses this one.
    guarded([&] { route_task_->set_directions_language(document.toStdString()); }, report_nothing);
    language_in_effect_ = language;
    style_in_effect_ = style;
}

// Does the work that touches the caller's parameters, on the caller's thread. A false return means
// that one error has already been emitted, so callers just stop.
bool Local_route_task_impl::prepare(RouteTaskParameters* parameters, Prepared_solve& solve)
{
    if (!route_task_) {
        ++answers_sent_;
        emit routing_error(routing_failure(local_task_not_initialized_message));
        return false;
    }
    if (!parameters) {
        ++answers_sent_;
        emit routing_error(routing_failure(no_routing_parameters_message));
        return false;
    }
    // Null for parameters of another kind, so each use below tests it first.
    auto* local = qobject_cast<Local_route_task_parameters_impl*>(parameters->get_impl());
    // Attached first, so that what was set before reaches the settings and
    // the directions document follows it.
    if (local && !local->route_settings())
        local->set_route_settings(default_settings());
    if (local)
        apply_directions_style(*local);
    // The names stand for impedance, time and length in that order, the factors for time, miles
    // and kilometres. Both lists need three entries, since run reads them by index.
    solve.names = QStringList { QString(), QString(), QString() };
    solve.factors = QList<double> { 1.0, 1.0, 1.0 };
    const QStringList accumulate = resolve_attribute_names(attribute_helper(), parameters->impedanceAttributeName(),
        parameters->accumulateAttributeNames(), solve.names, solve.factors);
    // Written back only when both an impedance and accumulated attributes were resolved. It
    // changes the caller's own parameters, and it comes before the copy so that the copy carries
    // the resolved names.
    if (!solve.names.at(0).isEmpty() && !accumulate.isEmpty()) {
        parameters->setImpedanceAttributeName(solve.names.at(0));
        parameters->setAccumulateAttributeNames(accumulate);
        parameters->setDirectionsTimeAttributeName(solve.names.at(1));
    }
    if (!local) {
        ++answers_sent_;
        emit routing_error(routing_failure(unknown_routing_error_message));
        return false;
    }
    // From here on the solve reads this copy and not the caller's object.
    solve.parameters.reset(local->solve_copy());
    // Read and deleted on the worker: no thread's events may reach it.
    solve.parameters->moveToThread(nullptr);
    return true;
}

// Solves and builds the result, on a worker or on the caller's thread. Null stands for a failure
// or a cancelled solve; start tells them apart by the flag, not by the reason.
RoutingResult* Local_route_task_impl::run(
    const Prepared_solve& solve, const std::atomic<bool>* cancel, QString& reason) const
{
    // The solver's refusals in the words of the parameters they concern.
    const auto refused = [&](const char* what) {
        // The plain text is set first and replaced only when the failure is a
        // Network_analyst_exception, which can list its problems.
        reason = QString::fromUtf8(what);
        read_failure<Na::Network_analyst_exception>([&](const Na::Network_analyst_exception& error) {
            reason = failure_reason(error, solve.parameters.get());
        });
    };
    return guarded_or(
        static_cast<RoutingResult*>(nullptr),
        [&]() -> RoutingResult* {
            // A reference into the copied parameters, which must therefore live until the result
            // is built.
            Na::Route_settings& settings
                = *static_cast<Local_route_task_parameters_impl*>(solve.parameters->get_impl())->route_settings();
            const Na::Solved_route route = route_task_->solve(settings, cancel);
            // The flag may have been raised while the solver was finishing; building a result
            // would be wasted, since start deletes it.
            if (cancel && cancel->load())
                return nullptr;
            auto* impl = new Routing_result_impl(route, solve.parameters.get(), settings);
            impl->convert_units(
                solve.names.at(1), solve.names.at(2), solve.factors.at(0), solve.factors.at(1), solve.factors.at(2));
            // Made without a parent because this may be a worker thread, and a QObject cannot have
            // a parent that lives in another thread.
            return new RoutingResult(impl, nullptr);
        },
        refused);
}

// Blocks until the route is solved and leaves the result, which has no parent, to the caller.
// Success emits no signal and does not raise the answer count.
RoutingResult* Local_route_task_impl::solve_synchronously(RouteTaskParameters* parameters)
{
    Prepared_solve solve;
    if (!prepare(parameters, solve))
        return nullptr;
    // Nothing raises this flag, so a null result below can only mean a failure.
    const std::atomic<bool> never(false);
    QString reason;
    RoutingResult* result = run(solve, &never, reason);
    if (!result) {
        ++answers_sent_;
        emit routing_error(routing_failure(unknown_routing_error_message, reason));
    }
    return result;
}

void Local_route_task_impl::start(const Prepared_solve& solve, const Cancel_flag& cancel)
{
    // The prepared solve and the flag are captured by value, because the worker may still need
    // them after solve() has returned.
    const QFuture<void> future = QtConcurrent::run(QThreadPool::globalInstance(), [this, solve, cancel] {
        QString reason;
        RoutingResult* result = run(solve, cancel.get(), reason);
        // Read again after run, as the flag may have been raised since run looked at it. Deleting
        // a null result does nothing.
        if (cancel->load()) {
            // Cancelled by a newer solve or by the task's end: nothing to tell.
            delete result;
            return;
        }
        if (result) {
            // Handed over before the signal, so a receiver does not get a result still tied to the
            // pool thread.
            hand_over_result(result, this, true);
            ++answers_sent_;
            emit solve_task_complete(result);
        } else {
            ++answers_sent_;
            emit routing_error(routing_failure(unknown_routing_error_message, reason));
        }
    });
    const QMutexLocker lock(&mutex_);
    // Finished solves are dropped at each start, so the list does not grow with every solve made;
    // the others stay for the destructor to cancel and wait for.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                       [](const Running& solve) { return solve.future.isFinished(); }),
        running_.end());
    running_.push_back({ future, cancel });
    if (!concurrent_solves_)
        current_ = future;
}

void Local_route_task_impl::solve(RouteTaskParameters* parameters)
{
    Prepared_solve prepared;
    // Without concurrent solves, the running one is told to stop and waited for, which blocks the
    // caller. A new flag must follow, since the old one stays raised and would cancel the next
    // solve at once. After a solve that ended by itself the flag is still false and is used again.
    if (!concurrent_solves_ && current_.isRunning()) {
        current_cancel_->store(true);
        current_.waitForFinished();
        current_cancel_ = std::make_shared<std::atomic<bool>>(false);
    }
    if (!prepare(parameters, prepared))
        return;
    // A concurrent solve gets a flag of its own, so a newer solve does not cancel it and only the
    // destructor does.
    start(prepared, concurrent_solves_ ? std::make_shared<std::atomic<bool>>(false) : current_cancel_);
}

} // namespace VexaRuntimeQt
