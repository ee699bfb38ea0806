/*
 * Solves routes by sending requests to a service and turning the replies into RoutingResult
 * objects. The service's description is fetched when first needed and feeds the default parameters
 * as well as the attribute helper, from which solve_request takes attribute names and unit
 * factors. The blocking and the signal-driven solve share solve_request, solve_url and read_reply
 * and differ in how the reply arrives. solve_request has to run before read_reply, because it
 * leaves behind the names and factors by which the reply is converted.
 */
#include "routing/Online_route_task_impl.h"

#include "map/runtime_start_up.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "routing/AttributeUnits.h"
#include "routing/Network_description.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/RoutingResult.h"
#include "routing/Routing_result_impl.h"
#include "vocabulary/routing_messages.h"

namespace VexaRuntimeQt {

// Null credentials are replaced by a new UserCredentials owned by this object, so that
// watch_credentials() has something to connect to. Credentials passed in are not reparented here.
Online_route_task_impl::Online_route_task_impl(const QString& url, UserCredentials* credentials, QObject* parent)
    : Route_task_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
{
    runtime_start_up();
    watch_credentials();
}

Online_route_task_impl::Online_route_task_impl(const QString& url, QObject* parent)
    : Online_route_task_impl(url, nullptr, parent)
{ }

Online_route_task_impl::Online_route_task_impl(QObject* parent)
    : Route_task_impl(parent)
    , credentials_(new UserCredentials(this))
{
    watch_credentials();
}

Online_route_task_impl::~Online_route_task_impl()
{
    // The manager is created without a parent, so nothing else would delete it; the pointer is
    // still null if no request was ever made.
    delete manager_;
}

Network_manager& Online_route_task_impl::manager()
{
    if (!manager_) {
        manager_ = new Network_manager;
        manager_->initialize();
    }
    return *manager_;
}

void Online_route_task_impl::watch_credentials()
{
    connect(credentials_, &UserCredentials::credentialsChanged, this, [this]() {
        // All three caches go together, since each derives from the one before: with the text
        // alone cleared, network_description() would still return its parsed copy and
        // solve_request() would keep using the old helper.
        description_reply_.clear();
        network_description_ = NetworkDescription();
        attribute_helper_.reset();
    });
}

QString Online_route_task_impl::description_reply()
{
    // Empty text means "not read yet", which is why a failure is not remembered and the next call
    // asks the service again.
    if (!description_reply_.isEmpty())
        return description_reply_;
    const QString reply = fetch_service_reply(manager(), QUrl(url_, QUrl::TolerantMode), credentials_);
    const ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty()) {
        emit routing_error(error);
        return QString();
    }
    description_reply_ = reply;
    return reply;
}

NetworkDescription Online_route_task_impl::network_description()
{
    // If the parsed description comes out empty, the next call parses the kept text again but
    // sends no new request.
    if (!network_description_.isEmpty())
        return network_description_;
    const QString reply = description_reply();
    if (reply.isEmpty())
        return NetworkDescription();
    NetworkDescription description;
    description.fromJson(reply);
    network_description_ = description;
    return network_description_;
}

RouteTaskParameters* Online_route_task_impl::default_parameters()
{
    // One object for the task's life, not one per call: each call of a
    // script's property read would otherwise leave another child here. One
    // a caller took as its own (another parent) is replaced.
    if (defaults_ && defaults_->parent() == this)
        return defaults_;
    const QString reply = description_reply();
    if (reply.isEmpty())
        return nullptr;
    // Also reached after a caller deleted the earlier object, because the QPointer then reads
    // null. The text is shared with network_description(), so whichever runs first makes the
    // request for both.
    defaults_ = new OnlineRouteTaskParameters(this);
    defaults_->setJson(reply);
    return defaults_;
}

QVariantMap Online_route_task_impl::solve_request(const OnlineRouteTaskParameters& parameters)
{
    // The helper depends on the service and not on the parameters, so it is built once and lasts
    // until the credentials change.
    if (!attribute_helper_) {
        const NetworkDescription description = network_description();
        // Parallel lists: entry i of both describes the same cost attribute, so they must be
        // filled together.
        QStringList names;
        QStringList units;
        for (const CostAttribute& attribute : description.costAttributes()) {
            names.append(attribute.name());
            units.append(attribute_units_to_rest_string(attribute.units()));
        }
        const Network_description& impl = *description.get_impl();
        make_attribute_helper(names, units, impl.impedance_name(), impl.accumulate_names(),
            impl.directions_time_attribute_name(), attribute_helper_);
    }
    QVariantMap request = parameters.json();
    // Runs for every solve, as impedance and accumulations can differ between parameter objects.
    // It also updates attribute_names_ and unit_factors_, which read_reply() uses later.
    const QStringList accumulate = resolve_attribute_names(attribute_helper_, parameters.impedanceAttributeName(),
        parameters.accumulateAttributeNames(), attribute_names_, unit_factors_);
    // Without a resolved impedance or any accumulation, the request goes out with the names the
    // parameters gave. Otherwise the resolved names replace them, and an empty time attribute
    // removes its key, so that a name set in the parameters is not sent.
    if (!attribute_names_.at(0).isEmpty() && !accumulate.isEmpty()) {
        put_resolved_attribute_names(request, attribute_names_.at(0), accumulate);
        if (attribute_names_.at(1).isEmpty())
            request.remove(QStringLiteral("directionsTimeAttributeName"));
        else
            request.insert(QStringLiteral("directionsTimeAttributeName"), attribute_names_.at(1));
    }
    return request;
}

QUrl Online_route_task_impl::solve_url(const QVariantMap& request) const
{
    return url_with_rest_parameters(QUrl(url_ + QStringLiteral("/solve"), QUrl::TolerantMode), request);
}

RoutingResult* Online_route_task_impl::read_reply(const QString& reply, ServiceError& error) const
{
    error = online_task_reply_error(reply);
    if (!error.isEmpty())
        return nullptr;
    // Created without a parent and not deleted here: it belongs to the caller of the blocking
    // solve or to the receiver of solve_task_complete.
    auto* result = new RoutingResult(nullptr);
    result->fromJson(reply);
    // Must follow fromJson(), which supplies the values to convert. The factors are minutes, miles
    // and kilometres per unit, so a time attribute in hours goes with a first factor of 60.
    result->get_routing_impl()->convert_units(attribute_names_.at(1), attribute_names_.at(2), unit_factors_.at(0),
        unit_factors_.at(1), unit_factors_.at(2));
    return result;
}

void Online_route_task_impl::solve(RouteTaskParameters* parameters)
{
    if (!parameters) {
        emit routing_error(ServiceError(-1, QString(no_solve_parameters_message), QString()));
        return;
    }
    auto* online = qobject_cast<OnlineRouteTaskParameters*>(parameters);
    if (!online) {
        emit routing_error(ServiceError(-1, QString(route_parameters_error_message), QString()));
        return;
    }
    const QVariantMap request = solve_request(*online);
    Network_manager& network = manager();
    // Dropping the connection first keeps it single. Otherwise a second solve would connect the
    // slot twice, and one reply would emit solve_task_complete twice.
    disconnect(&network, &Network_manager::signal_connect_response, this, &Online_route_task_impl::on_finished_solve_task);
    connect(&network, &Network_manager::signal_connect_response, this, &Online_route_task_impl::on_finished_solve_task);
    network.start_connect_message(Connect_message(0, solve_url(request), credentials_, 1, QByteArray(), QString()));
}

void Online_route_task_impl::on_finished_solve_task(const Connect_message& reply)
{
    ServiceError error;
    // read_reply() returns null just when it has filled the error, so a reply leads to one of the
    // two signals and not both.
    RoutingResult* result = read_reply(QString::fromUtf8(reply.response), error);
    if (result)
        emit solve_task_complete(result);
    else
        emit routing_error(error);
}

RoutingResult* Online_route_task_impl::solve_synchronously(RouteTaskParameters* parameters)
{
    if (!parameters) {
        emit routing_error(ServiceError(-1, QString(no_solve_parameters_message), QString()));
        return nullptr;
    }
    // Parameters of another class are reported as the background solve
    // reports them, not answered with a silent null.
    auto* online = qobject_cast<OnlineRouteTaskParameters*>(parameters);
    if (!online) {
        emit routing_error(ServiceError(-1, QString(route_parameters_error_message), QString()));
        return nullptr;
    }
    // The first solve can take two requests, one for the description inside solve_request() and
    // then the solve itself.
    const QString reply = fetch_service_reply(manager(), solve_url(solve_request(*online)), credentials_);
    ServiceError error;
    RoutingResult* result = read_reply(reply, error);
    if (!result)
        emit routing_error(error);
    return result;
}

} // namespace VexaRuntimeQt
