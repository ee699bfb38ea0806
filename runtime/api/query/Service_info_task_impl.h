#pragma once

#include "core/Future_synchronizer.h"
#include "network/Running_requests.h"
#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "features/FeatureServiceInfo.h"
#include "map/MapServiceInfo.h"

#include <QString>

namespace VexaRuntimeQt {

class UserCredentials;

// The work of a ServiceInfoTask: a map service's page, or a feature
// service's page and then each of its layers' pages, one after the other,
// on Qt's global pool. Its destruction waits for the running fetches.
class Service_info_task_impl : public Object_impl
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own, as its child.
    Service_info_task_impl(const QString& url, UserCredentials* credentials, QObject* parent);
    explicit Service_info_task_impl(QObject* parent);
    ~Service_info_task_impl() override;

    UserCredentials* credentials() const { return credentials_; }

    void fetch_feature_service_info();
    void fetch_map_service_info();

    // The workers.
    void read_feature_service_info();
    void read_map_service_info();

signals:
    void feature_service_info_complete(const VexaRuntimeQt::FeatureServiceInfo& info);
    void map_service_info_complete(const VexaRuntimeQt::MapServiceInfo& info);
    void feature_service_info_error(const VexaRuntimeQt::ServiceError& error);
    void map_service_info_error(const VexaRuntimeQt::ServiceError& error);

private:
    const QString url_;
    UserCredentials* credentials_;
    Running_requests requests_;
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
