#include "query/online_task.h"

#include "core/json_to_variant.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

void register_service_error_type()
{
    register_task_type<ServiceError>("VexaRuntimeQt::ServiceError");
}

Network_manager* new_network_manager()
{
    auto* manager = new Network_manager;
    manager->initialize();
    return manager;
}

void release_network_manager(Network_manager* manager)
{
    if (manager)
        manager->deleteLater();
}

QString fetch_service_reply(Network_manager& manager, const QUrl& url, UserCredentials* credentials)
{
    const Connect_message message(0, url, credentials, 1, QByteArray(), QString());
    return QString::fromUtf8(manager.execute_connect_message(message));
}

ServiceError online_task_reply_error(const QString& reply)
{
    ServiceError error;
    error.fromJson(reply);
    if (!error.isEmpty())
        return error;
    QVariantMap object;
    if (!json_to_variant_map(object, reply))
        return ServiceError(-1, QStringLiteral("The service did not return a JSON object."), QStringLiteral(""));
    return error;
}

} // namespace VexaRuntimeQt
