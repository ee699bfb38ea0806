#include "portal/PortalPublishItem.h"

#include "portal/Portal_publish_item_impl.h"

namespace VexaRuntimeQt {

PortalPublishItem::PortalPublishItem(QObject* parent)
    : PortalTask(parent)
    , m_job(new Portal_publish_item_impl(this))
{
    // The job's last answer (its status, or the failure) becomes this
    // request's response, so readers of the response and of its error see
    // how the job ended.
    connect(m_job, &PortalTask::requestComplete, this, [this] {
        setResponseValue(m_job->responseValue());
        setResponseText(m_job->responseText());
        emit requestComplete();
    });
    relay_signal(m_job, &PortalTask::requestProgress, this, &PortalTask::requestProgress);
    connect(m_job, &PortalTask::requestError, this, [this](const ServiceError& error) { fail(error); });
}

void PortalPublishItem::publishItem(const PortalPublishItemParameters& parameters)
{
    m_job->publishItem(parameters);
}

QList<PortalServiceInfo> PortalPublishItem::services() const
{
    return m_job->services();
}

PortalStatus PortalPublishItem::status() const
{
    return m_job->status();
}

} // namespace VexaRuntimeQt
