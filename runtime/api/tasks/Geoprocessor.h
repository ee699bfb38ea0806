#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "tasks/GPJobResource.h"
#include "tasks/GPMessage.h"
#include "tasks/GPParameter.h"
#include "tasks/GPServiceInfo.h"
#include "tasks/GPTaskInfo.h"

#include <QList>

namespace VexaRuntimeQt {

class Geoprocessor_impl;

// The signal interface of a geoprocessing service client; it runs no tools
// yet, so nothing emits these.
class Geoprocessor : public Object
{
    Q_OBJECT

public:
    explicit Geoprocessor(QObject* parent = nullptr);
    ~Geoprocessor() override;

signals:
    void gpExecuteComplete(const QList<VexaRuntimeQt::GPParameter*>& params);
    void gpServiceInfoComplete(const VexaRuntimeQt::GPServiceInfo& serviceInfo);
    void gpTaskInfoComplete(const VexaRuntimeQt::GPTaskInfo& taskInfo);
    void gpJobStatusComplete(const VexaRuntimeQt::GPJobResource& jobResource);
    void gpResultComplete(VexaRuntimeQt::GPParameter* result);
    void gpSubmitJobComplete(const VexaRuntimeQt::GPJobResource& jobResource);
    void gpSubmitJobAndGetResultComplete(
        const VexaRuntimeQt::GPJobResource& jobResource, const QList<VexaRuntimeQt::GPParameter*>& outParameters);
    void statusUpdated(const VexaRuntimeQt::GPJobResource& jobResource, const QList<VexaRuntimeQt::GPMessage>& messages);
    void gpError(const VexaRuntimeQt::ServiceError& error);

private:
    Geoprocessor_impl* m_impl;
};

} // namespace VexaRuntimeQt
