#include "query/Service_info_task_impl.h"

#include "features/FeatureLayerInfo.h"
#include "features/Feature_layer_info_impl.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/service_layer_ids.h"

#include <QUrl>

namespace VexaRuntimeQt {

Service_info_task_impl::Service_info_task_impl(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
{ }

Service_info_task_impl::Service_info_task_impl(QObject* parent)
    : Object_impl(parent)
    , credentials_(new UserCredentials(this))
{ }

Service_info_task_impl::~Service_info_task_impl()
{
    // A request on the wire would hold the wait for as long as its server takes.
    requests_.abort_all();
    futures_.wait_for_finished();
}

void Service_info_task_impl::fetch_feature_service_info()
{
    run_online_task(
        futures_, [this]() { read_feature_service_info(); },
        [this](const ServiceError& error) { emit feature_service_info_error(error); });
}

void Service_info_task_impl::fetch_map_service_info()
{
    run_online_task(
        futures_, [this]() { read_map_service_info(); },
        [this](const ServiceError& error) { emit map_service_info_error(error); });
}

void Service_info_task_impl::read_map_service_info()
{
    Network_manager* manager = requests_.start();
    const QString reply = fetch_service_reply(*manager, QUrl(url_, QUrl::TolerantMode), credentials_);
    requests_.finish(manager);
    const ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty()) {
        emit map_service_info_error(error);
        return;
    }
    emit map_service_info_complete(MapServiceInfo::fromJson(reply, url_));
}

void Service_info_task_impl::read_feature_service_info()
{
    Network_manager* manager = requests_.start();
    const QString reply = fetch_service_reply(*manager, QUrl(url_, QUrl::TolerantMode), credentials_);
    ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty()) {
        requests_.finish(manager);
        emit feature_service_info_error(error);
        return;
    }
    FeatureServiceInfo info;
    info.fromJson(reply, url_);
    bool has_layers = false;
    const QList<int> ids = service_layer_ids(reply, has_layers);
    if (!has_layers) {
        requests_.finish(manager);
        emit feature_service_info_complete(info);
        return;
    }

    // One page after the other through the same manager; the first failure
    // ends the fetch and drops what was read.
    QList<FeatureLayerInfo*> layers;
    for (const int id : ids) {
        const QString layer_url = QStringLiteral("%1/%2").arg(url_, QString::number(id));
        const QString layer_reply = fetch_service_reply(*manager, QUrl(layer_url, QUrl::TolerantMode), credentials_);
        error = online_task_reply_error(layer_reply);
        if (!error.isEmpty()) {
            qDeleteAll(layers);
            requests_.finish(manager);
            emit feature_service_info_error(error);
            return;
        }
        auto* layer = new FeatureLayerInfo(nullptr);
        layer->get_impl()->read_json(layer_reply, layer_url);
        layers.append(layer);
    }
    requests_.finish(manager);
    info.setLayerInfos(layers);
    emit feature_service_info_complete(info);
}

} // namespace VexaRuntimeQt
