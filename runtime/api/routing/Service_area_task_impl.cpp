#include "routing/Service_area_task_impl.h"

#include "map/runtime_start_up.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "routing/ServiceAreaResult.h"
#include "routing/ServiceAreaTaskParameters.h"
#include "vocabulary/routing_messages.h"

namespace VexaRuntimeQt {

Service_area_task_impl::Service_area_task_impl(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
{
    runtime_start_up();
}

Service_area_task_impl::Service_area_task_impl(const QString& url, QObject* parent)
    : Service_area_task_impl(url, nullptr, parent)
{ }

Service_area_task_impl::Service_area_task_impl(QObject* parent)
    : Object_impl(parent)
    , credentials_(new UserCredentials(this))
{ }

Service_area_task_impl::~Service_area_task_impl()
{
    delete manager_;
}

Network_manager& Service_area_task_impl::manager()
{
    if (!manager_) {
        manager_ = new Network_manager;
        manager_->initialize();
    }
    return *manager_;
}

ServiceAreaTaskParameters* Service_area_task_impl::default_parameters()
{
    // One object for the task's life, not one per call: each call of a
    // script's property read would otherwise leave another child here. One
    // a caller took as its own (another parent) is replaced.
    if (!defaults_ || defaults_->parent() != this) {
        defaults_ = new ServiceAreaTaskParameters(this);
        defaults_read_ = false;
    }
    if (defaults_read_)
        return defaults_;
    const QString reply = fetch_service_reply(manager(), QUrl(url_, QUrl::TolerantMode), credentials_);
    if (online_task_reply_error(reply).isEmpty()) {
        defaults_->setJson(reply);
        defaults_read_ = true;
    }
    return defaults_;
}

void Service_area_task_impl::solve(ServiceAreaTaskParameters* parameters)
{
    if (!parameters) {
        emit service_area_task_error(ServiceError(-1, QString(no_service_area_parameters_message), QString()));
        return;
    }
    Network_manager& network = manager();
    disconnect(&network, &Network_manager::signal_connect_response, this,
        &Service_area_task_impl::on_finished_service_area_task);
    connect(&network, &Network_manager::signal_connect_response, this,
        &Service_area_task_impl::on_finished_service_area_task);
    const QUrl url
        = url_with_rest_parameters(QUrl(url_ + QStringLiteral("/solveServiceArea"), QUrl::TolerantMode), parameters->json());
    network.start_connect_message(Connect_message(0, url, credentials_, 1, QByteArray(), QString()));
}

void Service_area_task_impl::on_finished_service_area_task(const Connect_message& reply)
{
    const QString text = QString::fromUtf8(reply.response);
    const ServiceError error = online_task_reply_error(text);
    if (!error.isEmpty()) {
        emit service_area_task_error(error);
        return;
    }
    auto* result = new ServiceAreaResult(nullptr);
    result->setJson(text);
    emit service_area_task_complete(result);
}

} // namespace VexaRuntimeQt
