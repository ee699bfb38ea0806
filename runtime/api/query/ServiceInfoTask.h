#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "features/FeatureServiceInfo.h"
#include "map/MapServiceInfo.h"

#include <QMetaType>
#include <QString>

namespace VexaRuntimeQt {

class Service_info_task_impl;
class UserCredentials;

// Reads a service's description from its URL (no path appended): a map
// service's page, or a feature service's page with the page of every layer
// (requested one after the other). The results travel as values. Destroying
// the task waits for its running fetches.
class ServiceInfoTask : public Object
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own.
    ServiceInfoTask(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit ServiceInfoTask(QObject* parent = nullptr);
    ~ServiceInfoTask() override;

    UserCredentials* credentials() const;

    // featureServiceInfoComplete with every layer's information, or the
    // first failure's featureServiceInfoError.
    void fetchFeatureServiceInfo();
    // mapServiceInfoComplete or mapServiceInfoError.
    void fetchMapServiceInfo();

signals:
    void featureServiceInfoComplete(const VexaRuntimeQt::FeatureServiceInfo& info);
    void mapServiceInfoComplete(const VexaRuntimeQt::MapServiceInfo& info);
    void featureServiceInfoError(const VexaRuntimeQt::ServiceError& error);
    void mapServiceInfoError(const VexaRuntimeQt::ServiceError& error);

private:
    void connect_impl();

    Service_info_task_impl* m_impl;
};

} // namespace VexaRuntimeQt

// Carried by the task's queued signals.
Q_DECLARE_METATYPE(VexaRuntimeQt::MapServiceInfo)
