#pragma once

#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "tasks/GPJobResource.h"
#include "tasks/GPMessage.h"
#include "tasks/GPParameter.h"
#include "tasks/GPServiceInfo.h"
#include "tasks/GPTaskInfo.h"

#include <QList>

namespace VexaRuntimeQt {

// The signal interface of a geoprocessing service client. Nothing in the
// system runs geoprocessing tools yet, so nothing emits these.
class Geoprocessor_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Geoprocessor_impl(QObject* parent = nullptr);
    ~Geoprocessor_impl() override;

signals:
    void GP_execute_complete(const QList<VexaRuntimeQt::GPParameter*>& params);
    void GP_service_info_complete(const VexaRuntimeQt::GPServiceInfo& serviceInfo);
    void GP_task_info_complete(const VexaRuntimeQt::GPTaskInfo& taskInfo);
    void GP_job_status_complete(const VexaRuntimeQt::GPJobResource& jobResource);
    void GP_result_complete(VexaRuntimeQt::GPParameter* result);
    void GP_submit_job_complete(const VexaRuntimeQt::GPJobResource& jobResource);
    void GP_submit_job_and_get_result_complete(
        const VexaRuntimeQt::GPJobResource& jobResource, const QList<VexaRuntimeQt::GPParameter*>& outParameters);
    void status_updated(const VexaRuntimeQt::GPJobResource& jobResource, const QList<VexaRuntimeQt::GPMessage>& messages);
    void GP_error(const VexaRuntimeQt::ServiceError& error);
};

} // namespace VexaRuntimeQt
