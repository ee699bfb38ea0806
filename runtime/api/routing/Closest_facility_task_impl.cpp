#include "routing/Closest_facility_task_impl.h"

#include "map/runtime_start_up.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "routing/AttributeUnits.h"
#include "routing/ClosestFacilityResult.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/Closest_facility_result_impl.h"
#include "routing/Network_description.h"
#include "vocabulary/routing_messages.h"

#include <QMutexLocker>

namespace VexaRuntimeQt {

Closest_facility_task_impl::Closest_facility_task_impl(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
{
    runtime_start_up();
    watch_credentials();
}

Closest_facility_task_impl::Closest_facility_task_impl(QObject* parent)
    : Object_impl(parent)
    , credentials_(new UserCredentials(this))
{
    watch_credentials();
}

Closest_facility_task_impl::~Closest_facility_task_impl()
{
    // A request on the wire would hold the wait for as long as its server takes.
    requests_.abort_all();
    futures_.wait_for_finished();
}

QString Closest_facility_task_impl::fetch(const QUrl& url)
{
    // A manager of the calling thread for this request alone, deleted here:
    // a pool thread runs no event loop that a later deletion would need.
    Network_manager* manager = requests_.start();
    const QString reply = fetch_service_reply(*manager, url, credentials_);
    requests_.finish(manager);
    return reply;
}

void Closest_facility_task_impl::watch_credentials()
{
    // Credentials that change make the description be read again.
    connect(credentials_, &UserCredentials::credentialsChanged, this, [this]() {
        const QMutexLocker lock(&mutex_);
        description_reply_.clear();
        network_description_ = NetworkDescription();
        attribute_helper_.reset();
    });
}

QString Closest_facility_task_impl::description_reply(ServiceError& error)
{
    if (!description_reply_.isEmpty())
        return description_reply_;
    const QString reply = fetch(QUrl(url_, QUrl::TolerantMode));
    error = online_task_reply_error(reply);
    if (!error.isEmpty())
        return QString();
    description_reply_ = reply;
    return reply;
}

ClosestFacilityTaskParameters* Closest_facility_task_impl::default_parameters()
{
    // One object for the task's life, not one per call: each call of a
    // script's property read would otherwise leave another child here. One
    // a caller took as its own (another parent) is replaced.
    if (defaults_ && defaults_->parent() == this)
        return defaults_;
    ServiceError error;
    QString reply;
    {
        const QMutexLocker lock(&mutex_);
        reply = description_reply(error);
    }
    if (reply.isEmpty()) {
        emit closest_facility_task_error(error);
        return nullptr;
    }
    defaults_ = new ClosestFacilityTaskParameters(this);
    defaults_->setJson(reply);
    return defaults_;
}

void Closest_facility_task_impl::solve(ClosestFacilityTaskParameters* parameters)
{
    run_online_task(
        futures_, [this, parameters]() { run_solve(parameters, true); },
        [this](const ServiceError& error) { emit closest_facility_task_error(error); });
}

Attribute_helper Closest_facility_task_impl::attribute_helper()
{
    const QMutexLocker lock(&mutex_);
    if (attribute_helper_)
        return attribute_helper_;
    if (network_description_.isEmpty()) {
        // A reply that is an error gives an empty description, asked for
        // again by the next solve.
        ServiceError error;
        NetworkDescription description;
        description.fromJson(description_reply(error));
        network_description_ = description;
    }
    QStringList names;
    QStringList units;
    for (const CostAttribute& attribute : network_description_.costAttributes()) {
        names.append(attribute.name());
        units.append(attribute_units_to_rest_string(attribute.units()));
    }
    const Network_description& impl = *network_description_.get_impl();
    make_attribute_helper(names, units, impl.impedance_name(), impl.accumulate_names(),
        impl.directions_time_attribute_name(), attribute_helper_);
    return attribute_helper_;
}

ClosestFacilityResult* Closest_facility_task_impl::run_solve(ClosestFacilityTaskParameters* parameters, bool emit_signals)
{
    if (!parameters) {
        emit closest_facility_task_error(ServiceError(-1, QString(no_closest_facility_parameters_message), QString()));
        return nullptr;
    }
    // This solve's own names and factors.
    QStringList names { QString(), QString(), QString() };
    QList<double> factors { 1.0, 1.0, 1.0 };
    const QStringList accumulate = resolve_attribute_names(attribute_helper(), parameters->impedanceAttributeName(),
        parameters->accumulateAttributeNames(), names, factors);
    // Into the request only: the caller's parameters stay as it left them.
    QVariantMap request = parameters->json();
    if (!names.at(0).isEmpty() && !accumulate.isEmpty())
        put_resolved_attribute_names(request, names.at(0), accumulate);
    const QUrl url
        = url_with_rest_parameters(QUrl(url_ + QStringLiteral("/solveClosestFacility"), QUrl::TolerantMode), request);
    const QString reply = fetch(url);
    const ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty()) {
        emit closest_facility_task_error(error);
        return nullptr;
    }
    auto* result = new ClosestFacilityResult(nullptr);
    result->setJson(reply);
    result->get_closest_facility_impl()->convert_units(names.at(1), names.at(2), factors.at(0), factors.at(1), factors.at(2));
    if (emit_signals) {
        hand_over_result(result, this, true);
        emit closest_facility_task_complete(result);
    }
    return result;
}

} // namespace VexaRuntimeQt
