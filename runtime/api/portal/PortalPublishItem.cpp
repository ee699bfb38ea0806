#include "portal/PortalPublishItem.h"

#include "portal/Portal_publish_item_impl.h"

namespace VexaRuntimeQt {

PortalPublishItem::PortalPublishItem(QObject* parent)
    : PortalTask(parent)
    , m_job(new Portal_publish_item_impl(this))
{
    relay_signal(m_job, &PortalTask::requestComplete, this, &PortalTask::requestComplete);
    relay_signal(m_job, &PortalTask::requestProgress, this, &PortalTask::requestProgress);
    relay_signal(m_job, &PortalTask::requestError, this, &PortalTask::requestError);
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
